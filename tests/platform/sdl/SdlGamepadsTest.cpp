/*
 * Drives the real SdlPlatform with virtual pads and checks the events the game would receive. A
 * test hands an InputEvent to a SdlVirtualPad, SDL carries it, and platform->frame() delivers the
 * result to the sink as an InputEvent again. A pad must be plugged in first, and each change is
 * followed by one frame, so that a frame can be expected to hold exactly one event.
 */
#include "platform/sdl/SdlGamepads.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlVirtualPad.hpp"

namespace tivela {
namespace {

using Type = InputEvent::Type;
using In = InputEvent;

// Keeps the events in the order they arrive; frame() empties the list before each frame.
class PadEventsSink final : public InputSink {
public:
    void onInput(const InputEvent& event) override { events.push_back(event); }
    std::vector<InputEvent> events;
};

// The window on the offscreen driver, pads that exist only in SDL: the
// whole way from SDL's game controllers to the game's pad events, no pad needed.
class SdlGamepadsTest : public testing::Test {
protected:
    void SetUp() override {
        // Drivers are chosen before the platform opens, as SDL picks them when its subsystems
        // start.
        test::useVideoDriver("offscreen");
        test::useDiskAudio(folder.path() / "sound.raw");
        SdlPlatform::Options options;
        options.width = 640;
        options.height = 360;
        options.mute = true;
        options.profileDir = folder.path() / "profile";
        std::string error;
        platform = SdlPlatform::open(options, error);
        ASSERT_TRUE(platform) << error;
        platform->setInputSink(&sink);
    }
    // The events of one frame.
    std::vector<InputEvent> frame() {
        // Clearing first leaves only this frame's events, and the returned copy stays valid when
        // the next frame clears the sink.
        sink.events.clear();
        EXPECT_TRUE(platform->frame());
        return sink.events;
    }
    // The pad's number in the game, once SDL has told of it.
    std::int32_t plugIn(SdlVirtualPad& pad) {
        // EXPECT is used because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns one. For the same reason an empty list is caught by
        // hand, with -1 as the number.
        EXPECT_TRUE(pad.plugIn()) << pad.error();
        const std::vector<InputEvent> events = frame();
        EXPECT_EQ(events.size(), 1u);
        if (events.empty()) return -1;
        EXPECT_EQ(events[0].type, Type::PAD_ADDED);
        return events[0].pad;
    }
    // The pad number is left at its default, since the SdlVirtualPad it is applied to decides
    // which pad acts. Tests compare the number that comes back with the one from plugIn.
    static InputEvent padEvent(Type type, std::int32_t control, double value = 0) {
        InputEvent e;
        e.type = type;
        e.control = control;
        e.value = value;
        return e;
    }

    // Members are destroyed in reverse order, so the platform goes before the sink it holds and
    // the folder its profile lies in. Keep it declared last.
    test::ScratchFolder folder;
    PadEventsSink sink;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlGamepadsTest, EveryButtonAndAxisOfTheLayoutReachesTheGame) {
    SdlVirtualPad pad;
    const std::int32_t id = plugIn(pad);
    EXPECT_EQ(platform->gamepads().open(), 1u);
    for (std::int32_t b = 0; b < In::PAD_BUTTONS; ++b) {
        SCOPED_TRACE("button " + std::to_string(b));
        // Each button is released before the next is pressed, so no held button can mix its events
        // into a later step.
        for (Type type : {Type::PAD_DOWN, Type::PAD_UP}) {
            ASSERT_TRUE(pad.apply(padEvent(type, b)));
            const std::vector<InputEvent> events = frame();
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].type, type);
            EXPECT_EQ(events[0].control, b);
            EXPECT_EQ(events[0].pad, id);
        }
    }
    struct Case {
        std::int32_t axis;
        double value;
    };
    // The order matters: each value differs from the one its axis held before, because SDL reports
    // only changes and one event is expected per step. The left trigger's 0, for example, is an
    // event only because 1 came before it. Sticks run from -1 to 1, triggers from 0 to 1.
    const Case cases[] = {{In::PAD_LEFT_X, -1},         {In::PAD_LEFT_X, 1},          {In::PAD_LEFT_Y, -0.5},
                          {In::PAD_RIGHT_X, 0.25},      {In::PAD_RIGHT_Y, 1},         {In::PAD_LEFT_TRIGGER, 1},
                          {In::PAD_LEFT_TRIGGER, 0},    {In::PAD_RIGHT_TRIGGER, 0.5}, {In::PAD_RIGHT_TRIGGER, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("axis " + std::to_string(c.axis) + " to " + std::to_string(c.value));
        ASSERT_TRUE(pad.apply(padEvent(Type::PAD_AXIS, c.axis, c.value)));
        const std::vector<InputEvent> events = frame();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, Type::PAD_AXIS);
        EXPECT_EQ(events[0].control, c.axis);
        // SDL holds an axis as a 16-bit integer, so 0.25 of 32767 is 8191.75 and must be rounded.
        // One step is about 0.00003, well within the tolerance.
        EXPECT_NEAR(events[0].value, c.value, 0.001);
        EXPECT_EQ(events[0].pad, id);
    }
}

// Pads come and go while the game runs; each keeps its own number, and the
// one pulled out is told by its number.
TEST_F(SdlGamepadsTest, PadsArePluggedInAndPulledOutWhileTheGameRuns) {
    SdlVirtualPad first;
    SdlVirtualPad second;
    const std::int32_t one = plugIn(first);
    const std::int32_t two = plugIn(second);
    EXPECT_NE(one, two);
    EXPECT_EQ(platform->gamepads().open(), 2u);

    // The button stays held while the other pad is pulled out, so its release further down shows
    // that the removal left this pad's state alone.
    ASSERT_TRUE(second.apply(padEvent(Type::PAD_DOWN, In::PAD_A)));
    std::vector<InputEvent> events = frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].pad, two);

    first.pullOut();
    events = frame();
    // A single event also means that the removal is told once and nothing is sent for the pad that
    // stays.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::PAD_REMOVED);
    EXPECT_EQ(events[0].pad, one);
    EXPECT_EQ(platform->gamepads().open(), 1u);

    ASSERT_TRUE(second.apply(padEvent(Type::PAD_UP, In::PAD_A)));
    events = frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::PAD_UP);
    EXPECT_EQ(events[0].pad, two) << "the other pad still plays";
    // apply reports failure here instead of queueing the press, so no event waits for the next
    // frame.
    EXPECT_FALSE(first.apply(padEvent(Type::PAD_DOWN, In::PAD_A))) << "a pad pulled out presses nothing";

    // A PAD_ADDED event given to apply plugs the same pad object in again. The number belongs to
    // the connection, not to the object, so the old one must not come back.
    ASSERT_TRUE(first.apply(padEvent(Type::PAD_ADDED, 0)));
    events = frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::PAD_ADDED);
    EXPECT_NE(events[0].pad, one) << "plugged in again: a new number";
}

}  // namespace
}  // namespace tivela
