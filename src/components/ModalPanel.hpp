#pragma once

#include <memory>
#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

class Button;
class MovieClip;

// What every modal panel does (short of cubes, the continue offer, the
// rating prompt): the screen darkens, the panel comes in on the stage at
// 60 % of the screen height, its buttons make the list "tmp", and closing
// lifts the dark and releases them with the panel. One at a time:
//
//   if (!ModalPanel::open(panel, "closeBtn")) return;   // another is open
//   auto ok = ModalPanel::button("okBtn", onOk);         // more buttons
//   ...                                                 // parts removed
//   ModalPanel::enter();                                 // centred, in it comes
class ModalPanel {
public:
    static constexpr std::string_view LIST = "tmp";
    static constexpr double HEIGHT = 0.6;  // of the screen height
    static constexpr double PANEL_IN = 0.3;
    static constexpr double CLOSE_IN = 0.4;
    static constexpr double CLOSE_DELAY = 0.7;

    // Darkens the screen, puts the panel on the stage with its close button
    // hidden (it closes the panel) and scales it; false, doing nothing, while
    // another panel is open.
    static bool open(std::shared_ptr<MovieClip> panel, std::string_view closeName);
    // A part of the open panel as a button of the list; null when it has none.
    static std::shared_ptr<Button> button(std::string_view name, const Callback& onClick);
    // Centred, the close button shown; the panel slides in from the right as
    // it fades in, the close button grows after it; the texts become bitmaps.
    static void enter();
    // The dark lifted, the list killed, the panel released.
    static void close();

    static bool isOpen() { return static_cast<bool>(_panel); }
    static const std::shared_ptr<MovieClip>& panel() { return _panel; }
    // The open panel's close button (a panel may give it a handler of its own), or null.
    static const std::shared_ptr<Button>& closeButton() { return _closeBtn; }

private:
    static void closeClicked();

    static inline std::shared_ptr<MovieClip> _panel;
    static inline std::shared_ptr<Button> _closeBtn;
};

}  // namespace tivela
