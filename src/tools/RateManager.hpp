#pragma once

#include <memory>
#include <string_view>

#include "display/DisplayObject.hpp"

namespace tivela {

// The rating prompt: after every fifth level it asks the player, at the next
// visit of the menu, to rate the game in the store; never again once this
// version is rated. A declined prompt is not saved: a new start forgets it.
class RateManager {
public:
    static constexpr int EVERY_LEVELS = 5;
    static constexpr double HEIGHT = 0.6;  // of the screen
    // The panel's name on the display root; its close button is `closeBtn`.
    static constexpr std::string_view NAME = "ratesPanel";
    // The panel's buttons, released together when it closes.
    static constexpr std::string_view LIST = "tmp";

    static void init();
    // After each level-up.
    static void update();
    // At the end of the menu's start-up: the panel, when a prompt is due.
    static void show();

    static bool due() { return _active; }
    static bool shown() { return _panel != nullptr; }
    // The panel and the due prompt forgotten (a new game in the same process: tests).
    static void reset();

private:
    static void closeClicked();
    static void rate();
    static void closePanel();

    static inline bool _active = false;
    static inline std::shared_ptr<DisplayObject> _panel;
};

}  // namespace tivela
