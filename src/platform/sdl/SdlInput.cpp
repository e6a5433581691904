/*
 * Turns mouse, finger and key events into the game's input events. Mouse positions come in window
 * points and finger positions as fractions of the window, so each has its own way to output
 * pixels; both then go through the letterbox to game pixels. The view must be set before events
 * are translated and again when the window changes, or touches land in the wrong place. Fingers
 * hold a numbered slot from touch to lift, so the game sees one steady number for each.
 */
#include "platform/sdl/SdlInput.hpp"

#include <SDL.h>

namespace tivela {

namespace {

// Escape and the back key share one code, as do both Enter keys and both Control keys. The A key
// gives 97 with or without Shift, while F1 lies far above the printable range and gives KEY_NONE.
std::int32_t keyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return InputEvent::KEY_BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return InputEvent::KEY_ENTER;
        case SDLK_LEFT: return InputEvent::KEY_LEFT;
        case SDLK_RIGHT: return InputEvent::KEY_RIGHT;
        case SDLK_UP: return InputEvent::KEY_UP;
        case SDLK_DOWN: return InputEvent::KEY_DOWN;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return InputEvent::KEY_CONTROL;
        default: break;
    }
    // Printable keys: SDL's code is the character, letters in lower case.
    return key >= ' ' && key <= '~' ? static_cast<std::int32_t>(key) : InputEvent::KEY_NONE;
}

}  // namespace

void SdlInput::chooseOneTouchSource() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

void SdlInput::setView(const Letterbox& box, int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    _box = box;
    _outputWidth = outputWidth;
    _outputHeight = outputHeight;
    // On a scaled desktop an 800-point window may have 1600 pixels: the ratio is 2, and a mouse at
    // 100 is at output pixel 200. A zero size falls back to 1 to avoid a division by zero.
    _pixelsPerPointX = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1;
    _pixelsPerPointY = windowHeight > 0 ? static_cast<double>(outputHeight) / windowHeight : 1;
}

void SdlInput::fromWindowPoint(double x, double y, InputEvent& out) const {
    out.x = _box.gameX(x * _pixelsPerPointX);
    out.y = _box.gameY(y * _pixelsPerPointY);
}

// Fractions already span the whole output, so the ratio of pixels to points plays no part: 0.5 of
// 1600 is 800.
void SdlInput::fromOutputFraction(double x, double y, InputEvent& out) const {
    out.x = _box.gameX(x * _outputWidth);
    out.y = _box.gameY(y * _outputHeight);
}

// Slots are matched by device and finger together, since two touch screens may use the same finger
// ids. The result is the slot's index plus one, because 0 stands for no slot here and for the
// mouse in events.
int SdlInput::touchPointOf(std::int64_t device, std::int64_t finger, bool begin) {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        const Finger& f = _fingers[i];
        if (f.down && f.device == device && f.id == finger) return static_cast<int>(i) + 1;
    }
    // A finger that found no free slot when it came down has its moves and its lift dropped too.
    if (!begin) return 0;
    // The lowest free slot is taken, so numbers are reused: if fingers 1 and 2 are down and 1
    // lifts, the next finger becomes 1.
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i].down) continue;
        _fingers[i] = {true, device, finger};
        return static_cast<int>(i) + 1;
    }
    return 0;
}

bool SdlInput::translate(const SDL_Event& event, InputEvent& out) {
    out = InputEvent();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // Mouse events that SDL made from touches are dropped even if the hints had no effect,
            // or one tap would count twice.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::TOUCH_BEGIN : InputEvent::Type::TOUCH_END;
            fromWindowPoint(b.x, b.y, out);
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputEvent::Type::TOUCH_MOVE;
            // Moves with no button held are passed on too, and this flag tells a drag from a
            // hover.
            out.pressed = (m.state & SDL_BUTTON_LMASK) != 0;
            fromWindowPoint(m.x, m.y, out);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return false;
            const int point = touchPointOf(f.touchId, f.fingerId, event.type == SDL_FINGERDOWN);
            if (point == 0) return false;
            out.type = event.type == SDL_FINGERDOWN   ? InputEvent::Type::TOUCH_BEGIN
                       : event.type == SDL_FINGERUP ? InputEvent::Type::TOUCH_END
                                                    : InputEvent::Type::TOUCH_MOVE;
            // Freed only after the lookup, so the lift still carries the finger's number.
            if (event.type == SDL_FINGERUP) _fingers[static_cast<std::size_t>(point) - 1].down = false;
            out.touchId = point;
            fromOutputFraction(f.x, f.y, out);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KEY_DOWN until it is released.
            if (event.key.repeat) return false;
            out.key = keyCode(event.key.keysym.sym);
            if (out.key == InputEvent::KEY_NONE) return false;
            out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KEY_DOWN : InputEvent::Type::KEY_UP;
            return true;
        }
        default: return false;
    }
}

}  // namespace tivela
