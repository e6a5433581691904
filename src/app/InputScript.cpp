/*
 * Turns the text of a scripted player into input events and hands them out tick by tick. `load`
 * reads a file and passes its text to `parse`, which splits each line into words, takes the tick
 * itself and leaves the rest to `readEvent` and, for the pad, `readPad`. These readers answer an
 * empty string for success or the text of the problem, and the callers put the line and the file
 * in front of it. Because `parse` refuses ticks that go backwards, `send` needs just one cursor,
 * `_next`, moving forward through the lines.
 */
#include "app/InputScript.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "base/FromChars.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace tivela {

namespace {

using Type = InputEvent::Type;

// Lookups go from name to code, so two names may share a code, as `escape` and `back` do. `x` uses
// its character code.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 11> KEYS{{
    {"space", InputEvent::KEY_SPACE},
    {"control", InputEvent::KEY_CONTROL},
    {"left", InputEvent::KEY_LEFT},
    {"up", InputEvent::KEY_UP},
    {"right", InputEvent::KEY_RIGHT},
    {"down", InputEvent::KEY_DOWN},
    {"p", InputEvent::KEY_P},
    {"x", 'x'},
    {"enter", InputEvent::KEY_ENTER},
    {"escape", InputEvent::KEY_BACK},
    {"back", InputEvent::KEY_BACK},
}};

// The pad's buttons and axes by the names SDL's pad layouts give them.
constexpr std::array<std::string_view, InputEvent::PAD_BUTTONS> PAD_BUTTONS{
    "a",        "b",          "x",    "y",      "back",   "start",  "leftshoulder",
    "rightshoulder", "leftstick", "rightstick", "dpup", "dpdown", "dpleft", "dpright",
};
// The index of a name becomes the event's `control`, here and in the button table, so the order
// must follow InputEvent's numbering.
constexpr std::array<std::string_view, InputEvent::PAD_AXES> PAD_AXES{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

constexpr const char* OFF_SCREEN = "x and y are fractions of the screen, 0 to 1";

// The line's words, up to a `#`.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // With no `#`, find answers npos and substr keeps the whole line. A `#` cuts even inside a
    // word: `a#b` leaves `a`.
    line = line.substr(0, line.find('#'));
    // The words are views into the caller's text and hold only while that text lives.
    std::vector<std::string_view> words;
    // `\r` counts as a blank, so a line ending in CR LF gives the same words as one ending in LF.
    constexpr std::string_view SPACE = " \t\r";
    for (std::size_t at = line.find_first_not_of(SPACE); at != std::string_view::npos;
         at = line.find_first_not_of(SPACE, at)) {
        // The last word has no blank after it: find answers npos, and min turns that into the
        // line's length.
        const std::size_t end = std::min(line.find_first_of(SPACE, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be a number: `12a` stops at the `a` and is refused. After false, `out` must
// not be used.
template <class N>
bool number(std::string_view text, N& out) {
    if (text.empty()) return false;
    const auto [end, ec] = fromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A fraction of the screen, 0 to 1.
bool fraction(std::string_view text, double& out) { return number(text, out) && out >= 0 && out <= 1; }

// The names of `all`, comma-separated, for an error's line.
template <class All, class NameOf>
std::string listOf(const All& all, NameOf nameOf) {
    std::string names;
    for (const auto& entry : all) names += (names.empty() ? "" : ", ") + std::string(nameOf(entry));
    return names;
}

std::string keyNames() {
    return listOf(KEYS, [](const auto& k) { return k.first; });
}

template <std::size_t N>
std::string padNames(const std::array<std::string_view, N>& names) {
    return listOf(names, [](std::string_view n) { return n; });
}

// The index of `name` in `names`, or -1.
template <std::size_t N>
std::int32_t indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<std::int32_t>(i);
    return -1;
}

// `w` still holds the tick at 0 and `pad` at 1, so the action is at 2. On an error `e` may be half
// filled; `parse` then drops it.
std::string readPad(const std::vector<std::string_view>& w, InputEvent& e) {
    const std::string_view action = w.size() > 2 ? w[2] : "";
    if (action == "plug" || action == "unplug") {
        if (w.size() != 3) return "a pad line is '<tick> pad " + std::string(action) + "'";
        e.type = action == "plug" ? Type::PAD_ADDED : Type::PAD_REMOVED;
        return {};
    }
    if (action == "down" || action == "up") {
        // Four words counting the tick, as in `12 pad down a`. The count is checked before w[3] is
        // read, and an extra word is an error too.
        if (w.size() != 4) return "a pad line is '<tick> pad " + std::string(action) + " <button>'";
        e.type = action == "down" ? Type::PAD_DOWN : Type::PAD_UP;
        e.control = indexOf(PAD_BUTTONS, w[3]);
        if (e.control < 0) return "unknown pad button '" + std::string(w[3]) + "' (" + padNames(PAD_BUTTONS) + ")";
        return {};
    }
    if (action == "move") {
        if (w.size() != 5) return "a pad line is '<tick> pad move <axis> <value>'";
        e.type = Type::PAD_AXIS;
        e.control = indexOf(PAD_AXES, w[3]);
        if (e.control < 0) return "unknown pad axis '" + std::string(w[3]) + "' (" + padNames(PAD_AXES) + ")";
        const bool trigger = e.control == InputEvent::PAD_LEFT_TRIGGER || e.control == InputEvent::PAD_RIGHT_TRIGGER;
        // The lower bound depends on the axis: -0.5 is good for `leftx` but refused for
        // `lefttrigger`.
        if (!number(w[4], e.value) || e.value < (trigger ? 0 : -1) || e.value > 1)
            return trigger ? "a trigger goes from 0 to 1" : "a stick goes from -1 to 1";
        return {};
    }
    return "a pad does 'down', 'up', 'move', 'plug' or 'unplug'";
}

// Reads one line's event (the tick already taken) or answers what is wrong
// with it. `mouseHeld` is the mouse button as the lines so far left it.
std::string readEvent(const std::vector<std::string_view>& w, InputEvent& e, bool& mouseHeld) {
    const std::string_view device = w.size() > 1 ? w[1] : "";
    const std::string_view action = w.size() > 2 ? w[2] : "";
    if (device == "touch") {
        // The action is settled before the words are counted, so the message about the count can
        // name it.
        if (action == "begin") e.type = Type::TOUCH_BEGIN;
        else if (action == "move") e.type = Type::TOUCH_MOVE;
        else if (action == "end") e.type = Type::TOUCH_END;
        else return "a touch is 'begin', 'move' or 'end'";
        if (w.size() != 6) return "a touch line is '<tick> touch " + std::string(action) + " <id> <x> <y>'";
        if (!number(w[3], e.touchId) || e.touchId < 1)
            return "a touch id is a whole number, 1 or more (0 is the mouse)";
        if (!fraction(w[4], e.x) || !fraction(w[5], e.y)) return OFF_SCREEN;
        return {};
    }
    if (device == "mouse") {
        if (action == "move") e.type = Type::TOUCH_MOVE;
        else if (action == "down") e.type = Type::TOUCH_BEGIN;
        else if (action == "up") e.type = Type::TOUCH_END;
        else return "the mouse does 'move', 'down' or 'up'";
        if (w.size() != 5) return "a mouse line is '<tick> mouse " + std::string(action) + " <x> <y>'";
        if (!fraction(w[3], e.x) || !fraction(w[4], e.y)) return OFF_SCREEN;
        // The held state must be updated before `pressed` is worked out from it. For move, down,
        // move, up, move, `pressed` comes out false, true, true, true, false.
        if (e.type == Type::TOUCH_BEGIN) mouseHeld = true;
        if (e.type == Type::TOUCH_END) mouseHeld = false;
        // A move with no button held only hovers.
        e.pressed = e.type != Type::TOUCH_MOVE || mouseHeld;
        e.touchId = 0;
        return {};
    }
    if (device == "key") {
        if (action == "down") e.type = Type::KEY_DOWN;
        else if (action == "up") e.type = Type::KEY_UP;
        else return "a key goes 'down' or 'up'";
        if (w.size() != 4) return "a key line is '<tick> key " + std::string(action) + " <name>'";
        // A name missing from the table leaves `e.key` as it was in the fresh Line from `parse`,
        // which the check below reads as unknown.
        for (const auto& [name, code] : KEYS)
            if (name == w[3]) e.key = code;
        if (e.key == InputEvent::KEY_NONE)
            return "unknown key '" + std::string(w[3]) + "' (" + keyNames() + ")";
        return {};
    }
    if (device == "pad") return readPad(w, e);
    return "an event is 'touch', 'mouse', 'key' or 'pad'";
}

}  // namespace

// Positions and values are compared exactly, with no tolerance. A field added to InputEvent counts
// here only once it is added by hand.
bool InputScript::Line::operator==(const Line& other) const {
    const InputEvent& a = event;
    const InputEvent& b = other.event;
    return tick == other.tick && a.type == b.type && a.touchId == b.touchId && a.x == b.x && a.y == b.y &&
           a.key == b.key && a.pressed == b.pressed && a.pad == b.pad && a.control == b.control &&
           a.value == b.value;
}

// The first bad line ends the reading and empties the script, so the caller gets all the events or
// an error, not a part. Empty text gives an empty script and no error.
InputScript::Result InputScript::parse(std::string_view text) {
    Result r;
    bool mouseHeld = false;
    // Counts blank and comment lines too, so errors match an editor's numbering. It hides the
    // function `number`, hence the `tivela::` below.
    long long number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::vector<std::string_view> words = wordsOf(text.substr(0, end));
        // Removing more than the text holds is undefined, hence the min: `5 pad plug` with no
        // newline has end 10 and size 10, so 10 is removed, not 11. The words stay valid, as only
        // the view moves.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (words.empty()) continue;

        Line line;
        std::string problem;
        // Equal ticks pass, so several events can share a tick and keep the file's order. After a
        // line at tick 10, tick 10 is accepted and 9 refused.
        if (!tivela::number(words[0], line.tick) || line.tick < 0)
            problem = "a line starts with its tick, a whole number, 0 or more";
        else if (!r.script._lines.empty() && line.tick < r.script._lines.back().tick)
            problem = "tick " + std::string(words[0]) +
                      " comes before the tick of the line above: lines go in tick order";
        else
            problem = readEvent(words, line.event, mouseHeld);
        if (!problem.empty()) {
            r.error = "line " + std::to_string(number) + ": " + problem;
            r.script = {};
            return r;
        }
        r.script._lines.push_back(line);
    }
    return r;
}

InputScript::Result InputScript::load(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code keeps this from throwing. A missing file is no folder, so it falls through to
    // the failed open below.
    if (std::filesystem::is_directory(file, ec)) return {{}, "the script " + file.string() + " is a folder, not a file"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, "cannot read the script " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // A NUL byte would end the line early for the reader: no text holds one.
    if (const auto nul = content.find('\0'); nul != std::string::npos) {
        const auto line = std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1;
        return {{}, "the script " + file.string() + ", line " + std::to_string(line) + ": a NUL byte is no text"};
    }
    // `content` need only last through this call, because the events keep no view of it.
    Result r = parse(content);
    if (!r.error.empty()) r.error = "the script " + file.string() + ", " + r.error;
    return r;
}

// Shares the cursor with `send`, so an event handed over by one is not repeated by the other.
void InputScript::queue(long long tick, HeadlessPlatform& platform, int width, int height) {
    send(tick, [&platform](const InputEvent& e) { platform.queueInput(e); }, width, height);
}

// Late events are caught up: with lines at ticks 3, 5 and 9, a call for tick 6 hands over the
// first two and leaves the cursor on the third. The cursor does not go back, so an earlier tick
// then hands over nothing.
void InputScript::send(long long tick, const std::function<void(const InputEvent&)>& to, int width, int height) {
    for (; _next < _lines.size() && _lines[_next].tick <= tick; ++_next) {
        // A copy is scaled, so the stored line keeps its fractions: x 0.5 on a width of 800 goes
        // out as 400.
        InputEvent e = _lines[_next].event;
        e.x *= width;
        e.y *= height;
        to(e);
    }
}

// Looks at the whole script, including events already handed over.
bool InputScript::usesPad() const {
    return std::any_of(_lines.begin(), _lines.end(), [](const Line& l) { return isPadEvent(l.event); });
}

// A new pad event type must be added here, or it counts as not the pad's.
bool InputScript::isPadEvent(const InputEvent& e) {
    switch (e.type) {
        case Type::PAD_DOWN:
        case Type::PAD_UP:
        case Type::PAD_AXIS:
        case Type::PAD_ADDED:
        case Type::PAD_REMOVED: return true;
        default: return false;
    }
}

// The last line has the highest tick because `parse` keeps them in order. Events already handed
// over still count.
std::optional<long long> InputScript::lastTick() const {
    if (_lines.empty()) return std::nullopt;
    return _lines.back().tick;
}

}  // namespace tivela
