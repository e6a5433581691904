/*
 * Checks the text format for scripted input from its parsing to its delivery. The parser turns
 * text into tick-stamped events or into an error that names the line, and the loader puts the path
 * of the script in front of that error. The tests go on to a headless run, which gives up with
 * status 2 on a bad script, and to the queue, which scales fractions to pixels and hands events to
 * a platform. On each tick, queue() has to come before the platform's frame(), which passes the
 * waiting events to the input sink.
 */
#include "app/InputScript.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/HeadlessRunner.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

using Type = InputEvent::Type;

// Builds the expected event for a touch or mouse line. The pressed flag defaults to true and stays
// so even for TOUCH_END; the expectations pass false only for mouse moves made while the button is
// up.
InputEvent touch(Type type, int id, double x, double y, bool pressed = true) {
    InputEvent e;
    e.type = type;
    e.touchId = id;
    e.x = x;
    e.y = y;
    e.pressed = pressed;
    return e;
}

// Key events leave the touch fields at the defaults of InputEvent, so a parser that filled them in
// for a key line could break the comparison.
InputEvent key(Type type, std::int32_t code) {
    InputEvent e;
    e.type = type;
    e.key = code;
    return e;
}

// Covers the looser side of the format too: a blank line, leading spaces, a tab between fields, a
// trailing comment, a carriage return before the newline and a last line without a newline.
// Several events may share a tick, and they keep the order in which they were written.
TEST(InputScript, ReadsEveryKindOfLine) {
    const auto r = InputScript::parse(
        "# a jump, a grip and a swipe\n"
        "\n"
        "3 touch begin 1 0.75 0.5\n"
        "  4\ttouch move 1 0.8 0.25   # trailing comment\n"
        "4 touch end 1 1 0\n"
        "10 mouse move 0.5 0.5\n"
        "11 mouse down 0.25 0.5\n"
        "12 mouse move 0.3 0.5\n"
        "13 mouse up 0.3 0.5\n"
        "14 mouse move 0.4 0.5\r\n"
        "20 key down space\n"
        "21 key up control\n"
        "22 key down left\n"
        "22 key down up\n"
        "22 key down right\n"
        "22 key down down\n"
        "23 key down p\n"
        "23 key down x\n"
        "23 key down enter\n"
        "24 key down escape\n"
        "24 key up back");
    // A parse error would also leave the list of lines empty, so this stops first and shows the
    // message instead of a long list mismatch.
    ASSERT_EQ(r.error, "");
    const std::vector<InputScript::Line> expected = {
        {3, touch(Type::TOUCH_BEGIN, 1, 0.75, 0.5)},
        {4, touch(Type::TOUCH_MOVE, 1, 0.8, 0.25)},
        {4, touch(Type::TOUCH_END, 1, 1, 0)},
        // The mouse is touch point 0; it moves pressed only while its button is held.
        {10, touch(Type::TOUCH_MOVE, 0, 0.5, 0.5, false)},
        {11, touch(Type::TOUCH_BEGIN, 0, 0.25, 0.5)},
        {12, touch(Type::TOUCH_MOVE, 0, 0.3, 0.5)},
        {13, touch(Type::TOUCH_END, 0, 0.3, 0.5)},
        {14, touch(Type::TOUCH_MOVE, 0, 0.4, 0.5, false)},
        {20, key(Type::KEY_DOWN, InputEvent::KEY_SPACE)},
        {21, key(Type::KEY_UP, InputEvent::KEY_CONTROL)},
        {22, key(Type::KEY_DOWN, InputEvent::KEY_LEFT)},
        {22, key(Type::KEY_DOWN, InputEvent::KEY_UP)},
        {22, key(Type::KEY_DOWN, InputEvent::KEY_RIGHT)},
        {22, key(Type::KEY_DOWN, InputEvent::KEY_DOWN)},
        {23, key(Type::KEY_DOWN, InputEvent::KEY_P)},
        {23, key(Type::KEY_DOWN, 'x')},
        {23, key(Type::KEY_DOWN, InputEvent::KEY_ENTER)},
        {24, key(Type::KEY_DOWN, InputEvent::KEY_BACK)},
        {24, key(Type::KEY_UP, InputEvent::KEY_BACK)},
    };
    EXPECT_EQ(r.script.lines(), expected);
    EXPECT_EQ(r.script.lastTick(), 24);
}

// The control and value stay 0 for plugging and unplugging, which name no button or axis, and the
// value stays 0 for buttons as well.
InputEvent padEvent(Type type, std::int32_t control = 0, double value = 0) {
    InputEvent e;
    e.type = type;
    e.control = control;
    e.value = value;
    return e;
}

TEST(InputScript, ReadsThePadsLines) {
    const auto r = InputScript::parse(
        "1 pad plug\n"
        "2 pad down a\n"
        "3 pad up dpright\n"
        "4 pad move leftx -1\n"
        "4 pad move lefty 0.25\n"
        "5 pad move righttrigger 1\n"
        "6 pad down start\n"
        "7 pad unplug\n");
    ASSERT_EQ(r.error, "");
    const std::vector<InputScript::Line> expected = {
        {1, padEvent(Type::PAD_ADDED)},
        {2, padEvent(Type::PAD_DOWN, InputEvent::PAD_A)},
        {3, padEvent(Type::PAD_UP, InputEvent::PAD_DPAD_RIGHT)},
        {4, padEvent(Type::PAD_AXIS, InputEvent::PAD_LEFT_X, -1)},
        {4, padEvent(Type::PAD_AXIS, InputEvent::PAD_LEFT_Y, 0.25)},
        {5, padEvent(Type::PAD_AXIS, InputEvent::PAD_RIGHT_TRIGGER, 1)},
        {6, padEvent(Type::PAD_DOWN, InputEvent::PAD_START)},
        {7, padEvent(Type::PAD_REMOVED)},
    };
    EXPECT_EQ(r.script.lines(), expected);
    // A single pad line is enough to need the pad, while a script of keys alone must not ask for
    // one.
    EXPECT_TRUE(r.script.usesPad());
    EXPECT_FALSE(InputScript::parse("1 key down p\n").script.usesPad());
}

TEST(InputScript, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        // Only the start is compared, so the rest of a message, such as the list of known keys,
        // can grow without touching these cases.
        const char* error;  // the start of the message
    };
    // Extra fields are refused as well as absent ones, key names are case-sensitive, and touch id
    // 0 is refused because the mouse uses it. The nan case matters because NaN compares false with
    // both bounds, so a check for "below 0 or above 1" would let it through. With 0.5px, a number
    // followed by leftover text must not count as a number.
    const Case cases[] = {
        {"x touch begin 1 0.5 0.5", "line 1: a line starts with its tick"},
        {"-1 touch begin 1 0.5 0.5", "line 1: a line starts with its tick"},
        {"1.5 key down p", "line 1: a line starts with its tick"},
        {"# fine\n\n3 tap 0.5 0.5", "line 3: an event is"},
        {"3", "line 1: an event is"},
        {"3 touch press 1 0.5 0.5", "line 1: a touch is"},
        {"3 touch begin 1 0.5", "line 1: a touch line is"},
        {"3 touch begin 1 0.5 0.5 0.5", "line 1: a touch line is"},
        {"3 touch begin 0 0.5 0.5", "line 1: a touch id is"},
        {"3 touch begin one 0.5 0.5", "line 1: a touch id is"},
        {"3 touch begin 1 1.5 0.5", "line 1: x and y are fractions"},
        {"3 touch begin 1 0.5 -0.1", "line 1: x and y are fractions"},
        {"3 touch begin 1 nan 0.5", "line 1: x and y are fractions"},
        {"3 touch begin 1 0.5 0.5px", "line 1: x and y are fractions"},
        {"3 mouse click 0.5 0.5", "line 1: the mouse does"},
        {"3 mouse down 0.5", "line 1: a mouse line is"},
        {"3 key press p", "line 1: a key goes"},
        {"3 key down", "line 1: a key line is"},
        {"1 key down p\n2 key down tab", "line 2: unknown key 'tab' (space, control,"},
        {"1 key down P", "line 1: unknown key 'P'"},
        {"5 key down p\n4 key up p", "line 2: tick 4 comes before"},
        {"3 pad press a", "line 1: a pad does"},
        {"3 pad down", "line 1: a pad line is '<tick> pad down <button>'"},
        {"3 pad down guide", "line 1: unknown pad button 'guide' (a, b, x, y, back, start,"},
        {"3 pad move leftx", "line 1: a pad line is '<tick> pad move <axis> <value>'"},
        {"3 pad move lefttwist 1", "line 1: unknown pad axis 'lefttwist' (leftx,"},
        {"3 pad move leftx -1.5", "line 1: a stick goes from -1 to 1"},
        {"3 pad move lefttrigger -0.5", "line 1: a trigger goes from 0 to 1"},
        {"3 pad move righttrigger full", "line 1: a trigger goes from 0 to 1"},
        {"3 pad unplug now", "line 1: a pad line is '<tick> pad unplug'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = InputScript::parse(c.text);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test that yields 0 on success.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        // Parsing is all or nothing: in the case with the unknown key 'tab' the first line is
        // valid, yet it must not survive the error on the second.
        EXPECT_TRUE(r.script.lines().empty());
    }
}

TEST(InputScript, CommentsAloneMakeAnEmptyScript) {
    const auto r = InputScript::parse("# nothing yet\n\n   \n");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.script.lines().empty());
    // With no event there is no last tick, and the result tests false.
    EXPECT_FALSE(r.script.lastTick());
}

TEST(InputScript, LoadNamesTheFile) {
    const test::ScratchFolder scratch{"tivela-input-script"};
    const auto& folder = scratch.path();
    const auto file = folder / "bad.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load() opens the file.
    std::ofstream(file) << "1 key down p\n2 key sideways p\n";
    const auto bad = InputScript::load(file);
    EXPECT_EQ(bad.error, "the script " + file.string() + ", line 2: a key goes 'down' or 'up'");
    EXPECT_NE(InputScript::load(folder / "missing.txt").error, "");
    EXPECT_EQ(InputScript::load(folder).error, "the script " + folder.string() + " is a folder, not a file");
    const auto nul = folder / "nul.txt";
    // The explicit length keeps the NUL, where a plain C string would end. The first line takes 13
    // characters, "2 key up" 8, the NUL 1 and " p" 2, which makes 24 and leaves out the final
    // newline.
    std::ofstream(nul, std::ios::binary) << std::string("1 key down p\n2 key up\0 p\n", 24);
    EXPECT_EQ(InputScript::load(nul).error, "the script " + nul.string() + ", line 2: a NUL byte is no text");
}

// The example of docs/script.md is shipped as a file (the README plays it): the two stay one.
TEST(InputScript, TheDocumentedExampleIsTheShippedScript) {
    const std::filesystem::path source(TIVELA_SOURCE_DIR);
    const std::string docs = test::contentOf(source / "docs/script.md");
    const std::string fence = "```\n";
    // The inner search finds the closing fence of the last code block, and the outer one, starting
    // just before it, finds the opening fence. The example must therefore stay the last block of
    // the page, and its opening fence must carry no language name, since the pattern wants a
    // newline right after the backticks.
    const auto open = docs.rfind(fence, docs.rfind(fence) - 1);
    ASSERT_NE(open, std::string::npos);
    // With fences at 100 and 150, the text starts at 104 and is 46 characters long, so it ends
    // right before the closing fence and keeps its last newline.
    const std::string example = docs.substr(open + fence.size(), docs.rfind(fence) - open - fence.size());
    const std::filesystem::path file = source / "tests/fixtures/scripts/jump-and-grip.txt";
    EXPECT_EQ(test::contentOf(file), example);
    const auto loaded = InputScript::load(file);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.script.lastTick(), 470);
}

// The program stops before the game starts, with the line on stderr.
TEST(InputScript, ABadScriptStopsTheRunWithStatus2) {
    const test::ScratchFolder scratch{"tivela-input-script-run"};
    const auto& folder = scratch.path();
    CommandLine options;
    options.headless = true;
    options.script = folder / "bad.txt";
    std::ofstream(*options.script) << "# fine\n10 touch begin 1 0.5 0.5\n11 touch lift 1 0.5 0.5\n";
    ::testing::internal::CaptureStderr();
    // The status comes back as a return value, so the test process lives on to read the captured
    // stderr.
    EXPECT_EQ(HeadlessRunner::run(options), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("line 3: a touch is"), std::string::npos);
    EXPECT_EQ(CommandLine::parse({"--script", "s.txt"}).error, "") << "the window plays scripts too";
    std::filesystem::remove_all(folder);
}

// The events of a tick reach the platform by the frame of that tick, in
// pixels; tick 0's wait for tick 1, the first frame that reads input.
TEST(InputScript, QueuesEachTicksEventsInPixelsBeforeItsFrame) {
    // The tick 0 line checks the wait for the first frame, and the two lines on tick 2 check that
    // one frame can deliver several events in order.
    auto r = InputScript::parse("0 touch begin 1 0.5 0.25\n2 touch move 1 0.75 1\n2 touch end 1 0.75 1\n");
    ASSERT_EQ(r.error, "");
    HeadlessPlatform platform({});
    struct Recorder : InputSink {
        void onInput(const InputEvent& e) override { seen.push_back(e); }
        std::vector<InputEvent> seen;
    } recorder;
    platform.setInputSink(&recorder);
    std::vector<std::size_t> countAfterFrame;
    for (long long tick = 1; tick <= 3; ++tick) {
        // Queued ahead of the frame, the events arrive within it; the other way round, each would
        // be seen one frame late.
        r.script.queue(tick, platform, 1000, 600);
        platform.frame();
        countAfterFrame.push_back(recorder.seen.size());
    }
    // The first frame delivers the event of tick 0 and the second both events of tick 2. The third
    // adds nothing, which shows that events already sent are not sent again.
    EXPECT_EQ(countAfterFrame, (std::vector<std::size_t>{1, 3, 3}));
    ASSERT_EQ(recorder.seen.size(), 3u);
    // On a 1000 by 600 screen, 0.5 across gives 500 and 0.25 down gives 150; the later 0.75 and 1
    // give 750 and 600.
    EXPECT_EQ(recorder.seen[0].x, 500);
    EXPECT_EQ(recorder.seen[0].y, 150);
    EXPECT_EQ(recorder.seen[2].type, Type::TOUCH_END);
    EXPECT_EQ(recorder.seen[2].x, 750);
    EXPECT_EQ(recorder.seen[2].y, 600);
    // The recorder is declared after the platform and so destroyed before it; detaching it keeps
    // the platform from holding a pointer to a dead sink.
    platform.setInputSink(nullptr);
}

}  // namespace
}  // namespace tivela
