/*
 * Feeds gamepad events into PadControls and compares what comes out at the other end, written down
 * as short strings by a recording sink. In a run the pad becomes two fingers, one to jump and one
 * for the grip, plus the back key; in the menus it becomes keys. Which of the two applies is asked
 * through a callback given to the static setRun(), so that must be set before events are fed.
 * Presses are remembered with what they produced, so releases, a change of pad or an unplugged pad
 * can undo them properly.
 */
#include "tools/PadControls.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/Root.hpp"

namespace tivela {
namespace {

using Type = InputEvent::Type;
using In = InputEvent;

// What the pad's controls hand on, as one line each: "begin 1001 600 360", "key down 13".
struct PadRecordingSink final : InputSink {
    std::vector<std::string> seen;
    void onInput(const InputEvent& e) override {
        const auto point = [&e](const char* what) {
            // Positions are rounded to whole pixels for the text only; the controls keep the
            // fraction, which shows when several swipes add up.
            return std::string(what) + ' ' + std::to_string(e.touchId) + ' ' + std::to_string(std::lround(e.x)) +
                   ' ' + std::to_string(std::lround(e.y));
        };
        switch (e.type) {
            case Type::TOUCH_BEGIN: seen.push_back(point("begin")); break;
            case Type::TOUCH_MOVE: seen.push_back(point("move")); break;
            case Type::TOUCH_END: seen.push_back(point("end")); break;
            case Type::KEY_DOWN: seen.push_back("key down " + std::to_string(e.key)); break;
            case Type::KEY_UP: seen.push_back("key up " + std::to_string(e.key)); break;
            // A pad event that got through untranslated would show up as this line and break the
            // comparison.
            default: seen.push_back("pad event"); break;
        }
    }
};

InputEvent button(Type type, std::int32_t control, std::int32_t pad = 0) {
    InputEvent e;
    e.type = type;
    e.control = control;
    e.pad = pad;
    return e;
}
InputEvent down(std::int32_t control, std::int32_t pad = 0) { return button(Type::PAD_DOWN, control, pad); }
InputEvent up(std::int32_t control, std::int32_t pad = 0) { return button(Type::PAD_UP, control, pad); }
InputEvent axis(std::int32_t control, double value, std::int32_t pad = 0) {
    InputEvent e = button(Type::PAD_AXIS, control, pad);
    e.value = value;
    return e;
}
InputEvent removed(std::int32_t pad) {
    InputEvent e;
    e.type = Type::PAD_REMOVED;
    e.pad = pad;
    return e;
}

// Writes a key line the way the sink does, so expected values can use the key constants.
std::string key(const char* what, std::int32_t code) { return std::string("key ") + what + ' ' + std::to_string(code); }

// On an 800 x 600 screen at 96 dpi: the jump finger presses at 600 360, the
// grip's at 200 360, and a flick moves the jump finger 1 cm (38 pixels).
class PadControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root::WIDTH = 800;
        Root::HEIGHT = 600;
        Root::DPI = 96;
        inRun(true);
    }
    void TearDown() override {
        // The callbacks capture this fixture and setRun() is static, so they have to go before the
        // fixture does.
        PadControls::setRun({});
        Root::WIDTH = formerWidth;
        Root::HEIGHT = formerHeight;
        Root::DPI = formerDpi;
    }
    void inRun(bool takesPad) {
        runTakesPad = takesPad;
        // The first callback says whether the run takes the pad, the second is told when the
        // player's pad is lost. The first reads the member at the time of the call.
        PadControls::setRun({[this] { return runTakesPad; }, [this] { ++lost; }});
    }
    std::vector<std::string> feed(const std::vector<InputEvent>& events) {
        // The record is emptied first, so the result holds only what these events caused, while
        // the pad keeps its held buttons from one call to the next.
        sink.seen.clear();
        for (const InputEvent& e : events) pad.onInput(e);
        return sink.seen;
    }

    // Declared before the pad, which is built on it and must be destroyed first.
    PadRecordingSink sink;
    PadControls pad{sink};
    bool runTakesPad = true;
    int lost = 0;
    unsigned formerWidth = Root::WIDTH;
    unsigned formerHeight = Root::HEIGHT;
    double formerDpi = Root::DPI;
};

const std::string JUMP_BEGIN = "begin 1001 600 360";
const std::string JUMP_END = "end 1001 600 360";
const std::string GRIP_BEGIN = "begin 1002 200 360";
const std::string GRIP_END = "end 1002 200 360";

// Each button and axis, in a run and in the menus, and what reaches the game.
TEST_F(PadControlsTest, EachControlMakesItsTouchOrKey) {
    struct Case {
        const char* name;
        bool run;
        std::vector<InputEvent> events;
        std::vector<std::string> expected;
    };
    // Triggers press and let go at different values: 0.7 presses but 0.5 does not, 0.1 lets go but
    // 0.4 does not. A swipe is 96 / 2.54 = 37.8 pixels, so two to the left end at 600 - 75.6 =
    // 524.4. In the slanting flick neither half is enough alone; together they reach 0.71, and
    // each direction gets 37.8 x 0.71 = 26.7 pixels, hence 573 and 387. A positive stick Y points
    // down.
    const Case cases[] = {
        {"A holds the jump finger", true, {down(In::PAD_A), up(In::PAD_A)}, {JUMP_BEGIN, JUMP_END}},
        {"the right trigger holds it too",
         true,
         {axis(In::PAD_RIGHT_TRIGGER, 0.7), axis(In::PAD_RIGHT_TRIGGER, 1), axis(In::PAD_RIGHT_TRIGGER, 0.1)},
         {JUMP_BEGIN, JUMP_END}},
        {"a trigger between the lines neither presses nor lets go",
         true,
         {axis(In::PAD_RIGHT_TRIGGER, 0.5), axis(In::PAD_RIGHT_TRIGGER, 0.9), axis(In::PAD_RIGHT_TRIGGER, 0.4)},
         {JUMP_BEGIN}},
        {"A and the trigger are one finger, lifted by the last",
         true,
         {down(In::PAD_A), axis(In::PAD_RIGHT_TRIGGER, 1), up(In::PAD_A), axis(In::PAD_RIGHT_TRIGGER, 0)},
         {JUMP_BEGIN, JUMP_END}},
        {"X fires the grip", true, {down(In::PAD_X), up(In::PAD_X)}, {GRIP_BEGIN, GRIP_END}},
        {"the left trigger fires it too",
         true,
         {axis(In::PAD_LEFT_TRIGGER, 1), axis(In::PAD_LEFT_TRIGGER, 0)},
         {GRIP_BEGIN, GRIP_END}},
        {"Start is the back key", true, {down(In::PAD_START), up(In::PAD_START)},
         {key("down", In::KEY_BACK), key("up", In::KEY_BACK)}},
        {"Back is the back key", true, {down(In::PAD_BACK)}, {key("down", In::KEY_BACK)}},
        {"the d-pad while jumping swipes the jump finger",
         true,
         {down(In::PAD_A), down(In::PAD_DPAD_RIGHT), up(In::PAD_DPAD_RIGHT), down(In::PAD_DPAD_UP)},
         {JUMP_BEGIN, "move 1001 638 360", "move 1001 638 322"}},
        {"the stick flicked while jumping swipes, once per flick",
         true,
         {down(In::PAD_A), axis(In::PAD_LEFT_X, -0.8), axis(In::PAD_LEFT_X, -1), axis(In::PAD_LEFT_X, 0),
          axis(In::PAD_LEFT_X, -0.7)},
         {JUMP_BEGIN, "move 1001 562 360", "move 1001 524 360"}},
        {"a slanting flick swipes slanting",
         true,
         {down(In::PAD_A), axis(In::PAD_LEFT_X, -0.5), axis(In::PAD_LEFT_Y, 0.5)},
         {JUMP_BEGIN, "move 1001 573 387"}},
        {"a flick without the jump does nothing", true, {down(In::PAD_DPAD_LEFT), axis(In::PAD_LEFT_Y, -1)}, {}},
        {"B, Y, the shoulders and the right stick do nothing in a run",
         true,
         {down(In::PAD_B), down(In::PAD_Y), down(In::PAD_LEFT_SHOULDER), down(In::PAD_RIGHT_SHOULDER),
          axis(In::PAD_RIGHT_X, 1)},
         {}},
        {"A is Enter in the menus", false, {down(In::PAD_A), up(In::PAD_A)},
         {key("down", In::KEY_ENTER), key("up", In::KEY_ENTER)}},
        {"Start is Enter", false, {down(In::PAD_START)}, {key("down", In::KEY_ENTER)}},
        {"B is Escape", false, {down(In::PAD_B), up(In::PAD_B)},
         {key("down", In::KEY_BACK), key("up", In::KEY_BACK)}},
        {"Back is Escape", false, {down(In::PAD_BACK)}, {key("down", In::KEY_BACK)}},
        {"the d-pad is the arrows",
         false,
         {down(In::PAD_DPAD_LEFT), down(In::PAD_DPAD_RIGHT), down(In::PAD_DPAD_UP), down(In::PAD_DPAD_DOWN)},
         {key("down", In::KEY_LEFT), key("down", In::KEY_RIGHT), key("down", In::KEY_UP),
          key("down", In::KEY_DOWN)}},
        {"the stick is an arrow per flick, its stronger way",
         false,
         {axis(In::PAD_LEFT_Y, 0.9), axis(In::PAD_LEFT_X, 0.5), axis(In::PAD_LEFT_Y, 0.1),
          axis(In::PAD_LEFT_X, 0.1), axis(In::PAD_LEFT_X, -0.9)},
         {key("down", In::KEY_DOWN), key("up", In::KEY_DOWN), key("down", In::KEY_LEFT)}},
        {"X and the triggers do nothing in the menus",
         false,
         {down(In::PAD_X), axis(In::PAD_LEFT_TRIGGER, 1), axis(In::PAD_RIGHT_TRIGGER, 1)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink and new controls for every case, as some cases end with a button still held
        // that would otherwise leak into the next.
        PadRecordingSink fresh;
        PadControls controls{fresh};
        inRun(c.run);
        for (const InputEvent& e : c.events) controls.onInput(e);
        EXPECT_EQ(fresh.seen, c.expected);
    }
}

// Touches, mouse and keys of the platform pass through as they came.
TEST_F(PadControlsTest, OtherInputPassesThrough) {
    InputEvent touch{Type::TOUCH_BEGIN, 3, 10, 20};
    InputEvent enter;
    enter.type = Type::KEY_DOWN;
    enter.key = In::KEY_ENTER;
    EXPECT_EQ(feed({touch, enter}), (std::vector<std::string>{"begin 3 10 20", key("down", In::KEY_ENTER)}));
}

// A press lets go of what it did, though the run started or paused in between:
// A on "play" is no jump let go in the run, a jump held into the pause screen
// lifts its finger there.
TEST_F(PadControlsTest, AReleaseUndoesItsOwnPress) {
    inRun(false);
    EXPECT_EQ(feed({down(In::PAD_A)}), std::vector<std::string>{key("down", In::KEY_ENTER)});
    inRun(true);
    // The press gave Enter down, so the release gives Enter up even though a run is on now, and no
    // finger is lifted that was not put down.
    EXPECT_EQ(feed({up(In::PAD_A)}), std::vector<std::string>{key("up", In::KEY_ENTER)});
    EXPECT_EQ(feed({down(In::PAD_A)}), std::vector<std::string>{JUMP_BEGIN});
    inRun(false);
    // With the run paused, the new press already follows the menu's rules and becomes an arrow
    // key, while letting go of A still ends the jump begun earlier.
    EXPECT_EQ(feed({down(In::PAD_DPAD_DOWN), up(In::PAD_A)}),
              (std::vector<std::string>{key("down", In::KEY_DOWN), JUMP_END}));
}

// The last pad pressed is the player's: another pad's press lets go of what
// the first held; the first's late releases and a resting stick's jitter are nobody's.
TEST_F(PadControlsTest, TheLastPadPressedIsThePlayers) {
    // A stick at 0.1 on pad 2 is too little to make it the player's pad, so pad 1 keeps its jump.
    EXPECT_EQ(feed({down(In::PAD_A, 1), axis(In::PAD_LEFT_X, 0.1, 2)}), std::vector<std::string>{JUMP_BEGIN});
    // The end of the old pad's jump comes before the new pad's grip, so the game does not see
    // fingers of two pads at once.
    EXPECT_EQ(feed({down(In::PAD_X, 2)}), (std::vector<std::string>{JUMP_END, GRIP_BEGIN}));
    // Pad 1's late release produces nothing, since its finger has already been lifted; the single
    // line comes from pad 2's own press.
    EXPECT_EQ(feed({up(In::PAD_A, 1), down(In::PAD_A, 2)}), std::vector<std::string>{JUMP_BEGIN});
}

// Pulling out the player's pad tells the run, then lifts its fingers; another pad's going changes nothing.
TEST_F(PadControlsTest, PullingOutThePlayersPadTellsTheRun) {
    feed({down(In::PAD_A, 1), axis(In::PAD_LEFT_TRIGGER, 1, 1)});
    EXPECT_EQ(feed({removed(2)}), std::vector<std::string>{});
    EXPECT_EQ(lost, 0);
    // Both held controls are let go, the jump finger first, and the run is told once however many
    // controls were held.
    EXPECT_EQ(feed({removed(1)}), (std::vector<std::string>{JUMP_END, GRIP_END}));
    EXPECT_EQ(lost, 1);
    // The pad was forgotten at its removal, so neither a late release nor a second removal has an
    // effect, and the counter stays at 1.
    EXPECT_EQ(feed({up(In::PAD_A, 1), removed(1)}), std::vector<std::string>{}) << "gone: nothing more of it";
    EXPECT_EQ(lost, 1);
    // With both callbacks empty the pad follows the menu's rules: B gives the back key down, and
    // pulling the pad out still sends the matching key up.
    PadControls::setRun({});
    feed({down(In::PAD_B, 3)});
    EXPECT_EQ(feed({removed(3)}), std::vector<std::string>{key("up", In::KEY_BACK)}) << "no run to tell";
}

}  // namespace
}  // namespace tivela
