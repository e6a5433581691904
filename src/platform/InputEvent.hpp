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

    Type type = Type::TOUCH_BEGIN;
    std::int32_t touchId = 0;  // touch point id (the mouse is touch point 0)
    double x = 0;
    double y = 0;
    std::int32_t key = KEY_NONE;
    // False for a mouse that moves with no button held (roll-overs only, no touch).
    bool pressed = true;
};

}  // namespace tivela
