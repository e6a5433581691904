#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputEvent.hpp"

namespace tivela {

class HeadlessPlatform;

// A scripted player (`--script FILE`): timed touches, mouse moves, keys and
// a game pad's presses, one event a line, in tick order (docs/script.md).
// The events of tick N reach the platform before frame N, so the game reads
// them exactly as it reads a player's.
class InputScript {
public:
    struct Line {
        long long tick = 0;
        // x and y as fractions of the screen; `queue` turns them into pixels.
        InputEvent event;
        bool operator==(const Line& other) const;
    };
    struct Result;

    // The error names the line ("line 4: ...").
    static Result parse(std::string_view text);
    // The error names the file too.
    static Result load(const std::filesystem::path& file);

    // Hands the platform every event due by `tick` not handed yet, in pixels
    // of a screen of width x height. Tick 0 is drawn before any input is read:
    // its events reach the game with tick 1.
    void queue(long long tick, HeadlessPlatform& platform, int width, int height);
    // The same, each event handed to `to` (the window's: the pad's to a pad SDL plays).
    void send(long long tick, const std::function<void(const InputEvent&)>& to, int width, int height);
    // Whether any line is the pad's.
    bool usesPad() const;
    static bool isPadEvent(const InputEvent& event);

    const std::vector<Line>& lines() const { return _lines; }
    // The tick of the last event, or none for a script of comments only.
    std::optional<long long> lastTick() const;

private:
    std::vector<Line> _lines;
    std::size_t _next = 0;
};

struct InputScript::Result {
    InputScript script;
    std::string error;  // empty when every line was good
};

}  // namespace tivela
