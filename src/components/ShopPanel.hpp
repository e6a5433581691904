#pragma once

#include <memory>
#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

class DisplayObject;
class MovieClip;
class Sprite;
class TextField;

// The shop's panel as the egg opener and the start boosts put it on the
// stage: its counters as bitmap-font texts, clipped to its own drawing,
// fitted to the left of the screen, sliding in from the right; a drag list
// inside its frame; pictures fitted into a button's picture box.
class ShopPanel {
public:
    static constexpr double WIDTH = 0.82;   // of the screen width
    static constexpr double HEIGHT = 0.96;  // of the screen height, at most
    static constexpr double LEFT = 0.01;    // of the screen width
    static constexpr double IN_SECONDS = 0.5;
    static constexpr double LIST_IN_SECONDS = 0.4;
    static constexpr double LIST_IN_DELAY = 0.2;
    static constexpr double LIST_FROM_LEFT = 150;  // panel units
    // The drag list's page: the frame's width less its margins.
    static constexpr double PAGE_MARGIN = 100;
    // The two-row grid of shop buttons, in panel units.
    static constexpr double GRID_LEFT = 66, GRID_TOP = 134, COLUMN_GAP = 35, ROW_GAP = 20;

    // The panel on the stage, placed and counting; null when the art is missing.
    static std::shared_ptr<MovieClip> make();
    // Cubes, seeds and the O2 level on the panel's counters.
    static void showCounters(const MovieClip& panel);
    // Fades the panel in from one screen width to the right, after `delay`; then `arrived`.
    static void slideIn(const std::shared_ptr<MovieClip>& panel, double delay, const Callback& arrived);
    // Out to the left, fading; then `gone`.
    static void slideOut(const std::shared_ptr<DisplayObject>& object, double seconds, const Callback& gone = {});
    // A list container in the panel, scrolled by the drag list, the frame on top.
    static std::shared_ptr<Sprite> makeList(MovieClip& panel);
    // The list's entrance from the left.
    static void slideListIn(const std::shared_ptr<Sprite>& list);

    // A picture scaled into the button's 180 × 180 picture box and added to its icon.
    static void fitPicture(MovieClip& button, const std::shared_ptr<DisplayObject>& picture, bool large);
    // A button's label shrunk to the smallest text size when it is wider than the button.
    static void fitLabel(TextField& label);
    // A button's text field or part by name; null when absent.
    template <class T>
    static std::shared_ptr<T> part(const DisplayObject& parent, std::string_view name);
};

}  // namespace tivela

#include "display/DisplayObjectContainer.hpp"

namespace tivela {

template <class T>
std::shared_ptr<T> ShopPanel::part(const DisplayObject& parent, std::string_view name) {
    const DisplayObjectContainer* container = parent.asContainer();
    return container ? std::dynamic_pointer_cast<T>(container->getChildByName(name)) : nullptr;
}

}  // namespace tivela
