#pragma once

#include <cstdint>

namespace tivela {

// One input event as the platform delivers it, in screen pixels.
struct InputEvent {
    enum class Type : std::uint8_t {
        TOUCH_BEGIN,
        TOUCH_MOVE,
        TOUCH_END,
        KEY_DOWN,
        KEY_UP,
        PAD_DOWN,     // a pad's button (`control`, a PadButton)
        PAD_UP,
        PAD_AXIS,     // a pad's stick or trigger (`control`, a PadAxis) moved to `value`
        PAD_ADDED,    // a pad was plugged in (or found at the start)
        PAD_REMOVED,  // a pad was pulled out
    };
    // Key codes the game knows; printable keys use their lower-case character.
    enum Key : std::int32_t {
        KEY_NONE = 0,
        KEY_ENTER = 13,  // Return or the keypad's Enter
        KEY_BACK = 27,  // Escape on a desktop, the device's back key on a phone
        KEY_SPACE = 32,
        KEY_P = 'p',
        KEY_X = 'x',
        KEY_LEFT = 1000,
        KEY_RIGHT,
        KEY_UP,
        KEY_DOWN,
        KEY_CONTROL,  // either control key
    };

    // A pad's buttons, by where they sit on a common pad: A the lower face
    // button, B the right, X the left, Y the top.
    enum PadButton : std::int32_t {
        PAD_A,
        PAD_B,
        PAD_X,
        PAD_Y,
        PAD_BACK,
        PAD_START,
        PAD_LEFT_SHOULDER,
        PAD_RIGHT_SHOULDER,
        PAD_LEFT_STICK,  // the sticks pressed in
        PAD_RIGHT_STICK,
        PAD_DPAD_UP,
        PAD_DPAD_DOWN,
        PAD_DPAD_LEFT,
        PAD_DPAD_RIGHT,
        PAD_BUTTONS,  // how many there are
    };
    // Sticks from -1 to 1 (right and down are positive), triggers from 0 to 1.
    enum PadAxis : std::int32_t {
        PAD_LEFT_X,
        PAD_LEFT_Y,
        PAD_RIGHT_X,
        PAD_RIGHT_Y,
        PAD_LEFT_TRIGGER,
        PAD_RIGHT_TRIGGER,
        PAD_AXES,
    };

    Type type = Type::TOUCH_BEGIN;
    std::int32_t touchId = 0;  // touch point id (the mouse is touch point 0)
    double x = 0;
    double y = 0;
    std::int32_t key = KEY_NONE;
    // False for a mouse that moves with no button held (roll-overs only, no touch).
    bool pressed = true;
    // The pad events': which pad (as the platform numbers them), which button or axis, where the axis is.
    std::int32_t pad = 0;
    std::int32_t control = 0;
    double value = 0;
};

}  // namespace tivela
