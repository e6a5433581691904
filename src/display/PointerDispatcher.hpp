#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "display/PointerEvent.hpp"
#include "platform/Platform.hpp"

namespace tivela {

class DisplayObject;
class Stage;

// Turns the platform's touches, mouse and keys into events on one stage's tree
// (the app installs it with Platform::setInputSink). For the mouse and each
// touch point, the top-most hit object gets pointerDown, pointerMove and
// pointerUp, bubbling up its ancestors, and click when down and up land on
// the same object; rollOver and rollOut go to each object the pointer enters
// or leaves. The stage's own listeners get the raw touches of every press
// (touchBegin, touchMove, touchEnd, before the pointer events) and the keys.
//
// With the stage's pointerInputEnabled off (panels in transition) no touch
// reaches the game: a pointer is then over nothing, so it only rolls out of
// what it was over, and a press begun under the lock stays swallowed. Keys
// still pass.
//
// The objects an event goes to are held by shared_ptr until it is done: a
// listener may remove and free its own button. Not re-entrant: a listener
// must not feed input back into it.
class PointerDispatcher : public InputSink {
public:
    // The stage outlives the dispatcher.
    explicit PointerDispatcher(Stage& stage);

    void onInput(const InputEvent& event) override;
    // The hand while the mouse is over an object on the stage that asks for
    // it, else the arrow. Asked at every frame's end, so that a button
    // switched off or removed under a resting mouse gives the arrow back.
    Display::Cursor cursor() const;

private:
    using Held = std::shared_ptr<DisplayObject>;

    // The mouse or one touch point.
    struct Pointer {
        std::int32_t id = 0;
        bool active = false;  // the record is in use
        bool down = false;    // its begin reached the game and it has not ended
        bool hovers = false;  // seen moving unpressed: the mouse, which stays on screen when released
        std::weak_ptr<DisplayObject> pressed;            // the target of its pointerDown
        std::vector<std::weak_ptr<DisplayObject>> over;  // what it is over, the innermost first
    };

    Pointer& pointer(std::int32_t id);
    void onTouch(const InputEvent& input);
    // Rolls the pointer out of the objects left and over the ones entered,
    // from where it was to the objects of `_chain`.
    void moveOver(Pointer& pointer, const InputEvent& input);
    // The event to each object of `path` in turn until one stops it.
    void dispatch(std::string_view type, const InputEvent& input, DisplayObject* target,
                  const std::vector<Held>& path) const;
    // The event to the one object; false when a listener stopped it.
    static bool deliver(DisplayObject& to, PointerEvent& event);
    static PointerEvent eventOf(std::string_view type, const InputEvent& input, DisplayObject* target);

    Stage& _stage;
    std::vector<Pointer> _pointers;
    std::vector<Held> _chain;  // the objects under the pointer, the target first
    std::vector<Held> _left;   // the objects the pointer just left
};

}  // namespace tivela
