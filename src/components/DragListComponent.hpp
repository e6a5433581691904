#pragma once

#include <memory>

namespace tivela {

class DisplayObject;
class DisplayObjectContainer;
class PointerEvent;

// Makes a wide container of buttons scroll sideways page by page: dragged or
// flicked, it snaps to whole pages, taps still reach the buttons, and two
// pulsing arrows, living inside the list, show when there is more to the left
// or right. One list at a time: the shop, the egg opener and the start boosts
// take turns.
//
// The pointer's travel is measured in whole stage pixels and meets the page
// width, which is in the parent's units: the screens that use the list are
// unscaled, where the two agree.
class DragListComponent {
public:
    // Listens for presses on the list's parent; `width` is the page width in the parent's units.
    static void create(const std::shared_ptr<DisplayObjectContainer>& list, int width);
    static void destroy();
    // Back to the first page, the list emptied, the arrows gone.
    static void reset();
    // One page towards the start or the end.
    static void slideLeft();
    static void slideRight();
    // Places and shows the arrows for the current page.
    static void showArrows();
    static double x();
    static void setX(double v);
    // Rests on the page at that position (0 or below, clamped to the pages there are):
    // at once, or easing there as a turn does.
    static void showPage(double page, bool slide);

    // The page the list rests at, 0 or below.
    static double currentX();
    static const std::shared_ptr<DisplayObject>& leftArrow();
    static const std::shared_ptr<DisplayObject>& rightArrow();

private:
    static void onDown(PointerEvent* e);
    static void onMove(PointerEvent* e);
    static void onUp(PointerEvent* e);
    static void follow(bool on);
    static void slideTo(double x);
    static void afterSlide();
    static void hideArrows();
    static void pulse(const std::shared_ptr<DisplayObject>& arrow, double across);
    static double lastPage();
};

}  // namespace tivela
