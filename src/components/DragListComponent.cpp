/*
 * Turns the pages of one list at a time, whose whole state sits in a single static List. A press
 * on the parent starts follow(), onMove() drags the list or takes a quick move as a flick, and
 * onUp() picks the page to rest at. slideTo() eases there, and afterSlide() then gives back input
 * and arrows. create() has to come first: until then the slides, reset() and showPage() find no
 * list and do nothing.
 */
#include "components/DragListComponent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "base/Callback.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/PointerEvent.hpp"
#include "tools/Ease.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration arrowArt{"DragListArrowAsset"};

constexpr int MIN_CHILDREN = 7;
constexpr double DEAD_ZONE_CM = 0.25;
constexpr std::int64_t FLICK_MS = 200;
constexpr double TURN_PART = 0.6;     // of a page, released: one page on
constexpr double SLIDE_SECONDS = 0.4;
constexpr double ARROW_ALPHA = 0.75;
constexpr double ARROW_GAP = 35;      // from the page's edges, list units
constexpr double LEFT_ARROW_GAP = 5;
constexpr double ARROW_TOP = 123;
constexpr double PULSE_SECONDS = 1;
constexpr double PULSE_ACROSS = 1.25;
constexpr double PULSE_HIGH = 0.25;
constexpr double PULSE_DROP = 0.375;  // arrow heights: the squash stays centred

// The shared pointers keep the list and its parent alive until destroy() puts a fresh List in
// place.
struct List {
    std::shared_ptr<DisplayObjectContainer> list;
    std::shared_ptr<DisplayObject> parent;
    int width = 0;
    // The page position aimed at: a slide sets it before the easing starts, so the list's own x
    // may lag behind.
    double currentX = 0;
    double xSave = 0;
    std::int64_t time = 0;
    // Travel at the last move inside the dead zone, taken off the drag that follows.
    int lastDiff = 0;
    std::shared_ptr<DisplayObject> rArrow;
    std::shared_ptr<DisplayObject> lArrow;
};

List& state() {
    static List s;
    return s;
}

// Arrows are told from buttons by identity, because both are children of the same list.
bool isArrow(const DisplayObject* object) {
    const List& s = state();
    return object == s.rArrow.get() || object == s.lArrow.get();
}

// The buttons' box in the parent's units: the arrows in the list are not counted.
Rectangle buttonsBounds() {
    const List& s = state();
    Rectangle box;
    bool any = false;
    for (const auto& child : s.list->children()) {
        if (isArrow(child.get())) continue;
        const Rectangle b = child->getBounds(s.parent.get());
        // The first box is taken as it is: uniting it with the default one could stretch the
        // result to the origin. Without buttons the default box is returned.
        box = any ? box.united(b) : b;
        any = true;
    }
    return box;
}

int buttonCount() {
    const List& s = state();
    return static_cast<int>(std::count_if(s.list->children().begin(), s.list->children().end(),
                                          [](const auto& child) { return !isArrow(child.get()); }));
}

// Measured in centimetres, so that a tap allows the same finger movement whatever the screen's
// pixel density.
bool inDeadZone(int d) { return Root::convertPixelToCM(std::abs(d)) <= DEAD_ZONE_CM; }

// The pointer's travel since the press, whole stage pixels: positive towards the end.
int travel(const PointerEvent* e) { return static_cast<int>(state().xSave - e->stageX); }

std::shared_ptr<DisplayObject> makeArrow(double across) {
    std::shared_ptr<DisplayObject> arrow = AssetLibrary::instance().create("DragListArrowAsset");
    if (!arrow) return nullptr;
    arrow->setAlpha(ARROW_ALPHA);
    arrow->setScaleX(across);
    return arrow;
}

}  // namespace

// Any earlier list is let go first, even when the new one is null or has no parent. The arrows are
// made here but join the list only in showArrows().
void DragListComponent::create(const std::shared_ptr<DisplayObjectContainer>& list, int width) {
    destroy();
    if (!list || !list->parent()) return;
    List& s = state();
    s.list = list;
    s.parent = list->parent()->shared_from_this();
    s.width = width;
    s.currentX = 0;
    s.parent->addEventListener(PointerEvent::POINTER_DOWN, Callback::of<&DragListComponent::onDown>());
    s.rArrow = makeArrow(1);
    s.lArrow = makeArrow(-1);
}

void DragListComponent::destroy() {
    List& s = state();
    if (!s.list) return;
    // Needs s.parent, so the listeners go before the state is cleared.
    follow(false);
    s.parent->removeEventListener(PointerEvent::POINTER_DOWN, Callback::of<&DragListComponent::onDown>());
    Tween::killTweensOf(s.list);
    Tween::killTweensOf(Callback::of<&DragListComponent::afterSlide>());
    for (const auto& arrow : {s.rArrow, s.lArrow})
        if (arrow) Tween::killTweensOf(arrow);
    s = List{};
}

void DragListComponent::reset() {
    List& s = state();
    if (!s.list) return;
    hideArrows();
    // A slide still running would go on moving the list away from 0.
    Tween::killTweensOf(s.list);
    Tween::killTweensOf(Callback::of<&DragListComponent::afterSlide>());
    s.currentX = 0;
    s.list->setX(0);
    s.list->removeChildren();
}

// Position of the last page, 0 or below. Buttons 1500 wide on pages of 600 give 2.5, cut to 2, so
// -1200. A width of 0 or less returns 0 and avoids the division.
double DragListComponent::lastPage() {
    const List& s = state();
    if (s.width <= 0) return 0;
    return -static_cast<int>(buttonsBounds().width / s.width) * static_cast<double>(s.width);
}

void DragListComponent::onDown(PointerEvent* e) {
    List& s = state();
    // A drag starts only when the buttons fill at least one page and there are seven or more of
    // them; the arrows count for neither.
    if (!s.list || buttonsBounds().width < s.width || buttonCount() < MIN_CHILDREN) return;
    s.time = Root::TIME;
    s.currentX = s.list->x();
    s.xSave = e->stageX;
    s.lastDiff = 0;
    follow(true);
}

void DragListComponent::onMove(PointerEvent* e) {
    List& s = state();
    const int d = travel(e);
    if (inDeadZone(d)) {
        s.lastDiff = d;  // a tap stays a tap, and the list does not jump when the drag begins
        return;
    }
    // With currentX 0 and lastDiff 8, a travel of 30 puts the list at -22, not -30. The clamp
    // stops it at the first and last pages.
    s.list->setX(std::clamp(s.currentX - (d - s.lastDiff), lastPage(), 0.0));
    // Keeps the release of a drag from reaching a button; afterSlide() or the tap branch of onUp()
    // turns it on again.
    s.list->setPointerChildren(false);
    hideArrows();
    // Leaving the dead zone within 200 ms of the press is a flick. Following stops at once, so the
    // release that comes later cannot turn a second page.
    if (Root::TIME - s.time < FLICK_MS) {
        follow(false);
        if (d > 0) slideRight();
        else slideLeft();
    }
}

// Also runs on roll-out. On a page of 600 a travel above 360 turns to the next page and below -360
// to the previous one; a shorter drag eases back to currentX, and a tap only restores input and
// arrows.
void DragListComponent::onUp(PointerEvent* e) {
    List& s = state();
    const int d = travel(e);
    follow(false);
    if (d > TURN_PART * s.width) {
        slideRight();
    } else if (d < -TURN_PART * s.width) {
        slideLeft();
    } else if (!inDeadZone(d)) {
        slideTo(s.currentX);
    } else {
        s.list->setPointerChildren(true);
        showArrows();
    }
}

// Move and release are listened to only while a press is followed. Removal builds its callbacks
// afresh, so it relies on them comparing equal to those added.
void DragListComponent::follow(bool on) {
    const List& s = state();
    if (!s.parent) return;
    const Callback move = Callback::of<&DragListComponent::onMove>();
    const Callback up = Callback::of<&DragListComponent::onUp>();
    if (on) {
        s.parent->addEventListener(PointerEvent::POINTER_MOVE, move);
        s.parent->addEventListener(PointerEvent::POINTER_UP, up);
        s.parent->addEventListener(PointerEvent::ROLL_OUT, up);
    } else {
        s.parent->removeEventListener(PointerEvent::POINTER_MOVE, move);
        s.parent->removeEventListener(PointerEvent::POINTER_UP, up);
        s.parent->removeEventListener(PointerEvent::ROLL_OUT, up);
    }
}

// From -1200 on pages of 600: -2 + 1 = -1, so -600. The first page, at 0, is the limit.
void DragListComponent::slideLeft() {
    List& s = state();
    if (!s.list || s.width <= 0) return;
    s.currentX = std::min(0.0, (s.currentX / s.width + 1) * s.width);
    slideTo(s.currentX);
}

void DragListComponent::slideRight() {
    List& s = state();
    if (!s.list || s.width <= 0) return;
    // From -600 on pages of 600: -1 - 1 = -2, so -1200, unless lastPage() comes sooner.
    s.currentX = std::max(lastPage(), (s.currentX / s.width - 1) * s.width);
    slideTo(s.currentX);
}

// Eases to the page; input and the arrows come back once it is there.
void DragListComponent::slideTo(double x) {
    const List& s = state();
    Tween::to(s.list, SLIDE_SECONDS, TweenVars().set("x", x).ease(Ease::sineOut));
    // Timed to the same length as the easing, so that the arrows are placed on a list that has
    // arrived.
    Tween::delayedCall(SLIDE_SECONDS, Callback::of<&DragListComponent::afterSlide>());
}

void DragListComponent::afterSlide() {
    const List& s = state();
    if (!s.list) return;
    s.list->setPointerChildren(true);
    showArrows();
}

void DragListComponent::showArrows() {
    const List& s = state();
    if (!s.list || !s.rArrow || !s.lArrow) return;
    const double listHeight = buttonsBounds().height;
    for (const auto& arrow : {s.rArrow, s.lArrow}) {
        Tween::killTweensOf(arrow);  // one pulse each, however often the arrows are shown
        // The pulse may have left the arrow squashed; its scale has to be restored before height()
        // is read for y.
        arrow->setScaleX(arrow == s.lArrow ? -1 : 1);
        arrow->setScaleY(1);
        arrow->setY((listHeight - arrow->height() / 2) / 2 + ARROW_TOP);
    }
    // The arrows move with the list, so -currentX cancels its offset: at page -600 and width 600
    // the right arrow gets x 1235, which is 635 in an unscaled parent. The mirrored left arrow
    // adds its own width.
    s.rArrow->setX(-s.currentX + s.width + ARROW_GAP);
    s.lArrow->setX(-s.currentX + ARROW_GAP + s.lArrow->width() + LEFT_ARROW_GAP);
    if (s.currentX > lastPage()) s.list->addChild(s.rArrow);
    else s.list->removeChild(s.rArrow);
    if (s.currentX < 0) s.list->addChild(s.lArrow);
    else s.list->removeChild(s.lArrow);
    pulse(s.rArrow, PULSE_ACROSS);
    pulse(s.lArrow, -PULSE_ACROSS);
}

// Repeats back and forth without end, so whoever hides or replaces an arrow has to kill its tween.
// An arrow outside the list is not animated. At height 80 the squash to 0.25 takes 60 away, and y
// moves down by half of that, 30.
void DragListComponent::pulse(const std::shared_ptr<DisplayObject>& arrow, double across) {
    if (!arrow->parent()) return;
    Tween::to(arrow, PULSE_SECONDS,
              TweenVars()
                  .set("scaleX", across)
                  .set("scaleY", PULSE_HIGH)
                  .set("y", arrow->y() + PULSE_DROP * arrow->height())
                  .ease(Ease::sineOut)
                  .repeat(-1)
                  .yoyo(true));
}

void DragListComponent::hideArrows() {
    const List& s = state();
    for (const auto& arrow : {s.rArrow, s.lArrow}) {
        if (!arrow) continue;
        Tween::killTweensOf(arrow);
        if (s.list) s.list->removeChild(arrow);
    }
}

double DragListComponent::x() { return state().list ? state().list->x() : 0; }

void DragListComponent::setX(double v) {
    if (state().list) state().list->setX(v);
}

// `page` is a position, not an index: -600 is the second page when pages are 600 wide.
void DragListComponent::showPage(double page, bool slide) {
    List& s = state();
    if (!s.list || s.width <= 0) return;
    s.currentX = std::clamp(page, lastPage(), 0.0);
    if (slide) {
        slideTo(s.currentX);
        return;
    }
    s.list->setX(s.currentX);
    showArrows();
}

double DragListComponent::currentX() { return state().currentX; }
const std::shared_ptr<DisplayObject>& DragListComponent::leftArrow() { return state().lArrow; }
const std::shared_ptr<DisplayObject>& DragListComponent::rightArrow() { return state().rArrow; }

}  // namespace tivela
