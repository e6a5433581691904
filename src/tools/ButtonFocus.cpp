/*
 * Turns key presses on the stage into a focus that travels over the current button list. The key
 * handler passes arrows to `move` and Enter to `enter`; `move` picks a button and hands it to
 * `focus`, which gives it its look. `focus`, mouse movement and `destroy` go through `unfocus`, so
 * the old look is gone before another appears. What is remembered between events sits in one
 * static `Focus`, which holds stage and buttons weakly and so keeps none of them alive.
 */
#include "tools/ButtonFocus.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "display/MovieClip.hpp"
#include "display/PointerEvent.hpp"
#include "display/Shape.hpp"
#include "display/Stage.hpp"
#include "platform/InputEvent.hpp"
#include "tools/Button.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr int MIN_FRAMES = 3;  // as the button's own rule: fewer frames get the ring
constexpr double RING_GAP = 6;  // pixels around the clip
constexpr double RING_WIDTH = 4;
constexpr double RING_OUTLINE = 8;
constexpr std::uint32_t RING_COLOUR = 0xFFFFFF;
constexpr std::uint32_t INK = 0x2A2550;
// Off-axis distance counts double: the nearest button that way, not one far aside.
constexpr double ACROSS_WEIGHT = 2;

struct Focus {
    std::weak_ptr<Stage> stage;
    std::weak_ptr<Button> focused;
    std::weak_ptr<Button> defaultButton;
    Callback back;
    Callback onFocus;
    std::shared_ptr<Shape> ring;
};

Focus& state() {
    static Focus focus;
    return focus;
}

// Shown and on the screen: a folded drawer keeps its buttons visible below the bottom edge.
bool shows(const DisplayObject& object) {
    // One hidden ancestor hides the object, so the whole chain up to the root is tested.
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return false;
    if (!object.stage()) return false;
    const Rectangle box = object.getBounds(object.stage());
    // A partly visible box counts, one that only touches an edge does not: with y equal to
    // `Root::HEIGHT` the test fails.
    return box.x < Root::WIDTH && box.y < Root::HEIGHT && box.x + box.width > 0 && box.y + box.height > 0;
}

// The clip is tested first because `shows` is given a reference to it.
bool takesFocus(const Button& button) { return button.clip() && button.activeted() && shows(*button.clip()); }

// Needs a button with a clip on a stage, which `takesFocus` has established for the buttons `move`
// passes in.
Point centre(const Button& button) {
    const MovieClip& clip = *button.clip();
    const Rectangle box = clip.getBounds(clip.stage());
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// Null for a destroyed button and also for one that exists but is hidden, inactive or off the
// screen. Callers therefore treat a focus that can no longer be seen as no focus.
std::shared_ptr<Button> usable(const std::weak_ptr<Button>& weak) {
    std::shared_ptr<Button> button = weak.lock();
    return button && takesFocus(*button) ? button : nullptr;
}

}  // namespace

void ButtonFocus::init() {
    // Keeps a second call from leaving the earlier listeners in place. It also clears the default
    // and the callbacks, so those have to be set after `init`.
    destroy();
    if (!Root::STAGE) return;
    state().stage = Root::STAGE;
    Root::STAGE->addEventListener(PointerEvent::KEY_DOWN, Callback::of<&ButtonFocus::onKeyDown>());
    Root::STAGE->addEventListener(PointerEvent::POINTER_MOVE, Callback::of<&ButtonFocus::onMouseMove>());
}

void ButtonFocus::destroy() {
    // Has to come before the state is replaced, since it needs the remembered button and ring to
    // take their look away.
    unfocus();
    Focus& s = state();
    // The listeners are removed from the stage they were added to, even if `Root::STAGE` has
    // changed since.
    if (auto stage = s.stage.lock()) {
        stage->removeEventListener(PointerEvent::KEY_DOWN, Callback::of<&ButtonFocus::onKeyDown>());
        stage->removeEventListener(PointerEvent::POINTER_MOVE, Callback::of<&ButtonFocus::onMouseMove>());
    }
    s = Focus();
}

void ButtonFocus::setDefault(const std::shared_ptr<Button>& button) { state().defaultButton = button; }

void ButtonFocus::setBack(const Callback& back) { state().back = back; }

std::shared_ptr<Button> ButtonFocus::focused() { return state().focused.lock(); }

void ButtonFocus::onKeyDown(PointerEvent* event) {
    if (!DebugParam::keyboardControls) return;
    switch (event->keyCode) {
        case InputEvent::KEY_LEFT: move(-1, 0); break;
        case InputEvent::KEY_RIGHT: move(1, 0); break;
        case InputEvent::KEY_UP: move(0, -1); break;
        case InputEvent::KEY_DOWN: move(0, 1); break;
        case InputEvent::KEY_ENTER: enter(); break;
        case InputEvent::KEY_BACK: {
            const Callback back = state().back;  // the step may register the next one
            back();
            break;
        }
        default: break;
    }
}

void ButtonFocus::onMouseMove(PointerEvent* event) {
    // A destroyed button can leave its ring behind, so an expired focus alone is no reason to stop
    // here.
    if (state().focused.expired() && !state().ring) return;
    unfocus(Point{event->stageX, event->stageY});
}

void ButtonFocus::move(double dx, double dy) {
    const Button::List* list = Button::getCurrentList();
    if (!list) return;
    const std::shared_ptr<Button> from = usable(state().focused);
    if (!from) {
        // The first key: the screen's default, or the first button that shows.
        std::shared_ptr<Button> first = usable(state().defaultButton);
        // The loop does not run at all when the default is usable, as `first` is already set.
        for (auto it = list->begin(); !first && it != list->end(); ++it)
            if (takesFocus(**it)) first = *it;
        if (first) focus(first);
        return;
    }
    const Point c = centre(*from);
    std::shared_ptr<Button> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const auto& button : *list) {
        if (button == from || !takesFocus(*button)) continue;
        const Point p = centre(*button);
        // The direction is a unit step on one axis, so this is the signed distance towards the
        // pressed side, and `across` is the distance on the other axis.
        const double along = (p.x - c.x) * dx + (p.y - c.y) * dy;
        // Drops buttons behind the current one or exactly level with it.
        if (along <= 0) continue;
        const double across = std::abs((p.x - c.x) * dy) + std::abs((p.y - c.y) * dx);
        // Going right from (100, 100), a button at (200, 180) scores 100 + 2 * 80 = 260 and one at
        // (300, 100) scores 200, so the farther but straight one wins.
        const double score = along + ACROSS_WEIGHT * across;
        // On equal scores the earlier button of the list stays chosen.
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    // With nothing on that side the focus stays where it is; it does not wrap round.
    if (best) focus(best);
}

void ButtonFocus::enter() {
    std::shared_ptr<Button> button = usable(state().focused);
    if (!button) button = usable(state().defaultButton);
    if (!button || !Root::STAGE || !Root::STAGE->pointerInputEnabled) return;
    const auto& clip = button->clip();
    // Refuses the click while the clip is being tweened or is not fully opaque.
    if (Tween::isTweenOf(clip) || clip->alpha() != 1) return;
    button->forceClick();
}

std::shared_ptr<Button> ButtonFocus::defaultButton() { return state().defaultButton.lock(); }

void ButtonFocus::setOnFocus(const Callback& onFocus) { state().onFocus = onFocus; }

void ButtonFocus::focus(const std::shared_ptr<Button>& button) {
    unfocus();
    Focus& s = state();
    s.focused = button;
    // Runs before the box is measured below, so a clip the listener moves at once gets its ring at
    // the new place.
    if (s.onFocus) s.onFocus({button->param()});
    MovieClip& clip = *button->clip();
    if (clip.totalFrames() >= MIN_FRAMES) {
        clip.gotoAndStop("over");
        return;
    }
    // Measured in stage coordinates, because the ring becomes a child of the stage and not of the
    // clip.
    Rectangle box = clip.getBounds(clip.stage());
    s.ring = std::make_shared<Shape>();
    // The ring lies over the button and must not take the pointer from it.
    s.ring->disableMouse();
    // The wide dark line goes first and the narrow white one over its middle, which leaves 2
    // pixels of dark on either side.
    for (auto [width, colour] : {std::pair{RING_OUTLINE, INK}, std::pair{RING_WIDTH, RING_COLOUR}}) {
        s.ring->graphics().lineStyle(width, colour);
        // The gap is added on both sides: a 100 by 40 box at (50, 50) gives a 112 by 52 ring at
        // (44, 44).
        s.ring->graphics().drawRoundRect(box.x - RING_GAP, box.y - RING_GAP, box.width + 2 * RING_GAP,
                                         box.height + 2 * RING_GAP, 2 * RING_GAP, 2 * RING_GAP);
    }
    clip.stage()->addChild(s.ring);
}

void ButtonFocus::unfocus(std::optional<Point> mouse) {
    Focus& s = state();
    if (const std::shared_ptr<Button> button = s.focused.lock(); button && button->clip()) {
        MovieClip& clip = *button->clip();
        // Without a mouse position `hovered` is false, so a focus moved by keys puts the old clip
        // back to "up".
        const bool hovered = mouse && clip.hitTestPoint(mouse->x, mouse->y, true);
        if (clip.totalFrames() >= MIN_FRAMES && !hovered) clip.gotoAndStop("up");
    }
    // Done even when the button or its clip is gone, so that no ring outlives the focus.
    s.focused.reset();
    if (s.ring) {
        Root::deleteObject(s.ring);
        s.ring.reset();
    }
}

}  // namespace tivela
