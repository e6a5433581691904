/*
 * Turns each input into listener calls: keys go straight to the stage, touches through onTouch.
 * There a hit test fills _chain with the target and its ancestors, then come the raw touch to the
 * stage, the roll-outs and roll-overs, and last the pointer events and click. A Pointer record
 * carries the press and the objects under it from one input to the next. _chain and _left are
 * scratch lists shared by these steps and are empty again between inputs.
 */
#include "display/PointerDispatcher.hpp"

#include <algorithm>

#include "display/PointerHit.hpp"
#include "display/Stage.hpp"

namespace tivela {

namespace {

// Identity by ownership: an object that died is never taken for a new one at its address.
template <class A, class B>
bool same(const A& a, const B& b) {
    // Ownership order works across shared and weak pointers, even expired ones, but two empty
    // pointers also count as the same.
    return !a.owner_before(b) && !b.owner_before(a);
}

template <class List, class O>
bool holds(const List& list, const O& object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& o) { return same(o, object); });
}

std::string_view touchType(InputEvent::Type type) {
    switch (type) {
        case InputEvent::Type::TOUCH_BEGIN: return PointerEvent::TOUCH_BEGIN;
        case InputEvent::Type::TOUCH_MOVE: return PointerEvent::TOUCH_MOVE;
        default: return PointerEvent::TOUCH_END;
    }
}

}  // namespace

PointerDispatcher::PointerDispatcher(Stage& stage) : _stage(stage) {}

void PointerDispatcher::onInput(const InputEvent& input) {
    switch (input.type) {
        case InputEvent::Type::KEY_DOWN:
        case InputEvent::Type::KEY_UP: {
            const bool down = input.type == InputEvent::Type::KEY_DOWN;
            PointerEvent event = eventOf(down ? PointerEvent::KEY_DOWN : PointerEvent::KEY_UP, input, &_stage);
            deliver(_stage, event);
            break;
        }
        case InputEvent::Type::TOUCH_BEGIN:
        case InputEvent::Type::TOUCH_MOVE:
        case InputEvent::Type::TOUCH_END: onTouch(input); break;
        default: break;  // a pad's own events: the pad's controls turn them into touches and keys first
    }
}

Display::Cursor PointerDispatcher::cursor() const {
    constexpr std::int32_t MOUSE = 0;
    for (const Pointer& p : _pointers) {
        if (!p.active || p.id != MOUSE) continue;
        // The list includes ancestors, so a container asking for the hand gives it to its children
        // too. Objects that have died or left this stage are passed over.
        for (const auto& weak : p.over) {
            const auto object = weak.lock();
            if (object && object->handCursor() && object->stage() == &_stage) return Display::Cursor::HAND;
        }
    }
    return Display::Cursor::ARROW;
}

PointerDispatcher::Pointer& PointerDispatcher::pointer(std::int32_t id) {
    Pointer* free = nullptr;
    // The scan goes on past a free record, because the active one for this id may lie behind it.
    for (Pointer& p : _pointers) {
        if (p.active && p.id == id) return p;
        if (!p.active && !free) free = &p;
    }
    if (!free) free = &_pointers.emplace_back();
    free->id = id;
    free->active = true;
    // pressed and over need no reset here: onTouch empties both before it frees a record.
    free->down = free->hovers = false;
    return *free;
}

void PointerDispatcher::onTouch(const InputEvent& input) {
    Pointer& p = pointer(input.touchId);
    const bool begin = input.type == InputEvent::Type::TOUCH_BEGIN;
    const bool end = input.type == InputEvent::Type::TOUCH_END;
    if (input.type == InputEvent::Type::TOUCH_MOVE && !input.pressed) p.hovers = true;

    // Read once, so a listener that switches the input off or on affects the next input and not
    // the rest of this one.
    const bool locked = !_stage.pointerInputEnabled;
    // Under the lock _chain stays empty, and that alone makes moveOver roll the pointer out of
    // everything.
    if (!locked) PointerHit::chain(PointerHit::target(_stage, input.x, input.y), _chain);
    DisplayObject* target = _chain.empty() ? nullptr : _chain.front().get();

    // Raw touches need a press that reached the game: a hovering mouse sends pointerMove but no
    // touchMove, and a press begun under the lock sends no touchEnd.
    if (!locked && (begin || p.down)) {
        PointerEvent raw = eventOf(touchType(input.type), input, target ? target : &_stage);
        deliver(_stage, raw);
    }
    moveOver(p, input);
    if (!locked) {
        if (begin) {
            dispatch(PointerEvent::POINTER_DOWN, input, target, _chain);
            p.pressed = target ? _chain.front() : nullptr;
            p.down = true;
        } else if (!end) {
            dispatch(PointerEvent::POINTER_MOVE, input, target, _chain);
        } else if (p.down) {
            dispatch(PointerEvent::POINTER_UP, input, target, _chain);
            // The target test comes first because an empty _chain has no front. Pressing on one
            // button and releasing on another gives the second a pointerUp but no click.
            if (target && same(p.pressed, _chain.front())) dispatch(PointerEvent::CLICK, input, target, _chain);
        }
    }
    if (end) {
        p.down = false;
        p.pressed.reset();
        // A hovering mouse keeps its record and its over list after release, so the next move is
        // compared with what it was already over.
        if (!p.hovers) {  // a lifted finger leaves everything
            _chain.clear();
            moveOver(p, input);
            p.active = false;
        }
    }
    _chain.clear();
}

void PointerDispatcher::moveOver(Pointer& p, const InputEvent& input) {
    // All the objects left are locked before the first listener runs, so none can be freed while
    // the others are being told. Those already dead get no event.
    for (const auto& was : p.over)
        if (!holds(_chain, was))
            if (auto left = was.lock()) _left.push_back(std::move(left));
    for (const Held& left : _left) {
        PointerEvent event = eventOf(PointerEvent::ROLL_OUT, input, left.get());
        deliver(*left, event);
    }
    _left.clear();
    // Moving from [icon, button, stage] to [label, button, stage] sends rollOut to the icon and
    // rollOver to the label, and nothing to the two shared ancestors. Each object gets an event of
    // its own, so stopping one does not hold back the rest.
    for (std::size_t i = _chain.size(); i-- > 0;) {  // outermost first
        if (holds(p.over, _chain[i])) continue;
        PointerEvent event = eventOf(PointerEvent::ROLL_OVER, input, _chain[i].get());
        deliver(*_chain[i], event);
    }
    p.over.assign(_chain.begin(), _chain.end());
}

void PointerDispatcher::dispatch(std::string_view type, const InputEvent& input, DisplayObject* target,
                                 const std::vector<Held>& path) const {
    // One event object serves the whole path, so a stop set by any listener is seen here; target
    // stays fixed while deliver changes currentTarget and the local point.
    PointerEvent event = eventOf(type, input, target);
    for (const Held& object : path)
        if (!deliver(*object, event)) return;
}

bool PointerDispatcher::deliver(DisplayObject& to, PointerEvent& event) {
    if (!to.hasEventListener(event.type)) return true;
    event.currentTarget = &to;
    const Point local = to.globalToLocal({event.stageX, event.stageY});
    event.localX = local.x;
    event.localY = local.y;
    to.callListeners(event.type, &event);
    return !event.propagationStopped();
}

PointerEvent PointerDispatcher::eventOf(std::string_view type, const InputEvent& input, DisplayObject* target) {
    PointerEvent event;
    event.type = type;
    event.target = target;
    event.stageX = input.x;
    event.stageY = input.y;
    event.touchId = input.touchId;
    event.keyCode = input.key;
    return event;
}

}  // namespace tivela
