#pragma once

#include <cstdint>
#include <string_view>

#include "base/Object.hpp"

namespace tivela {

class DisplayObject;

// What a pointer, touch or key listener receives as its one argument
// (`void onDown(PointerEvent* e)`). Pointer events go to the object under the
// pointer and then up its ancestors; `currentTarget` is the one whose listener
// runs, `localX`/`localY` the point in its own space. Roll-over and roll-out
// go to each object entered or left, the raw touch and key events to the
// stage. The objects are held by the dispatcher for the length of the event.
class PointerEvent : public Object {
public:
    static constexpr std::string_view POINTER_DOWN = "pointerDown";
    static constexpr std::string_view POINTER_MOVE = "pointerMove";
    static constexpr std::string_view POINTER_UP = "pointerUp";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";
    // On the stage, whatever object lies under the touch point.
    static constexpr std::string_view TOUCH_BEGIN = "touchBegin";
    static constexpr std::string_view TOUCH_MOVE = "touchMove";
    static constexpr std::string_view TOUCH_END = "touchEnd";
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    std::string_view type;
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
    double stageX = 0;
    double stageY = 0;
    double localX = 0;
    double localY = 0;
    std::int32_t touchId = 0;  // the mouse is touch point 0
    std::int32_t keyCode = 0;  // InputEvent::Key, for key events

    // The ancestors above the current one do not get this event.
    void stopPropagation() { _stopped = true; }
    bool propagationStopped() const { return _stopped; }

private:
    bool _stopped = false;
};

}  // namespace tivela
