#pragma once

#include <memory>
#include <optional>

#include "base/Callback.hpp"
#include "display/Point.hpp"

namespace tivela {

class Button;
class PointerEvent;

// The keyboard on a desktop (`DebugParam::keyboardControls`): the arrows move
// a focus between the active buttons of the current list that show on the
// stage, to the nearest one that way; Enter clicks the focused button, or the
// screen's default when none is focused, as a touch would (a fading or moving
// button refuses it, and so does a locked screen); Escape runs the back step
// the screen registered. The focus shows as the "over" frame, or as a ring
// above a clip of 1 or 2 frames, from the first key to the next mouse move.
class ButtonFocus {
public:
    // Listens to the keys and the mouse of the display root.
    static void init();
    // Stops listening and forgets the focus, the default and the back step.
    static void destroy();

    // The button Enter clicks while none has the focus (play, "next", resume); null for none.
    static void setDefault(const std::shared_ptr<Button>& button);
    static std::shared_ptr<Button> defaultButton();
    // What Escape does on this screen; an empty callback for nothing.
    static void setBack(const Callback& back);
    // Called with the parameter of each button the arrows focus (a paged list turns to it); empty for none.
    static void setOnFocus(const Callback& onFocus);
    // The focused button, or null.
    static std::shared_ptr<Button> focused();

private:
    static void onKeyDown(PointerEvent* event);
    static void onMouseMove(PointerEvent* event);
    static void move(double dx, double dy);
    static void enter();
    static void focus(const std::shared_ptr<Button>& button);
    // Takes the focus and its look away; a button under the mouse keeps its "over".
    static void unfocus(std::optional<Point> mouse = std::nullopt);
};

}  // namespace tivela
