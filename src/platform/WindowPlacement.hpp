#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivela {

// Where the window was when the player last left it, kept as `window.json`
// in the profile folder and restored at the next start: its position and
// size in the desktop's points while windowed, the display it was on, and
// whether it was full screen (leaving full screen gives the windowed place
// back).
struct WindowPlacement {
    static constexpr std::string_view STORE_NAME = "window";
    static constexpr int MIN_SIDE = 160;
    static constexpr int MAX_SIDE = 16384;
    // Of the window, this much must lie on one display to be reachable: a
    // title bar's grip.
    static constexpr int MIN_VISIBLE = 64;

    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    int display = 0;
    bool fullscreen = false;

    // None for a record that is not a placement: damaged, a side out of range.
    static std::optional<WindowPlacement> parse(std::string_view text);
    std::string toText() const;
    // Whether the window would be reachable on one of these displays.
    bool onAny(const std::vector<Rect>& displays) const;

    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace tivela
