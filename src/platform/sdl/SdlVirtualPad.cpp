#include "platform/sdl/SdlVirtualPad.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace tivela {

namespace {

constexpr std::array<SDL_GameControllerButton, InputEvent::PAD_BUTTONS> BUTTONS{
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
constexpr std::array<SDL_GameControllerAxis, InputEvent::PAD_AXES> AXES{
    SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,        SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY,      SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

bool isTrigger(std::int32_t axis) {
    return axis == InputEvent::PAD_LEFT_TRIGGER || axis == InputEvent::PAD_RIGHT_TRIGGER;
}

}  // namespace

SdlVirtualPad::SdlVirtualPad() : _subsystem(SDL_INIT_GAMECONTROLLER) {
    // SDL keeps a pad's events from a window without the focus; the pad a
    // script plays must reach a window nobody has clicked (or none can: offscreen).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

SdlVirtualPad::~SdlVirtualPad() { pullOut(); }

bool SdlVirtualPad::plugIn() {
    if (_joystick) return true;
    if (!_subsystem.ok()) {
        _error = _subsystem.error();
        return false;
    }
    // Every button and axis of SDL's layout, so that the joystick's n-th is the layout's n-th.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Tivela virtual pad";
    _device = SDL_JoystickAttachVirtualEx(&desc);
    if (_device < 0) {
        _error = SDL_GetError();
        return false;
    }
    _joystick = SDL_JoystickOpen(_device);
    if (!_joystick) {
        _error = SDL_GetError();
        SDL_JoystickDetachVirtual(_device);
        _device = -1;
        return false;
    }
    // At rest a trigger is at the bottom of its range.
    for (std::int32_t a : {InputEvent::PAD_LEFT_TRIGGER, InputEvent::PAD_RIGHT_TRIGGER})
        SDL_JoystickSetVirtualAxis(_joystick, AXES[static_cast<std::size_t>(a)], SDL_JOYSTICK_AXIS_MIN);
    return true;
}

void SdlVirtualPad::pullOut() {
    if (!_joystick) return;
    // The device index of a virtual joystick moves as others come and go: detach it by its own.
    const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
    SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    _device = -1;
}

bool SdlVirtualPad::apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    if (e.type == Type::PAD_ADDED) return plugIn();
    if (e.type == Type::PAD_REMOVED) {
        pullOut();
        return true;
    }
    if (!_joystick) return false;
    if (e.type == Type::PAD_DOWN || e.type == Type::PAD_UP) {
        if (e.control < 0 || e.control >= InputEvent::PAD_BUTTONS) return false;
        return SDL_JoystickSetVirtualButton(_joystick, BUTTONS[static_cast<std::size_t>(e.control)],
                                            e.type == Type::PAD_DOWN ? SDL_PRESSED : SDL_RELEASED) == 0;
    }
    if (e.type != Type::PAD_AXIS || e.control < 0 || e.control >= InputEvent::PAD_AXES) return false;
    // Sticks from -1 to 1; triggers from 0 (the bottom of SDL's range) to 1.
    const double v = std::clamp(isTrigger(e.control) ? e.value * 2 - 1 : e.value, -1.0, 1.0);
    const auto value = static_cast<Sint16>(v < 0 ? v * -SDL_JOYSTICK_AXIS_MIN : v * SDL_JOYSTICK_AXIS_MAX);
    return SDL_JoystickSetVirtualAxis(_joystick, AXES[static_cast<std::size_t>(e.control)], value) == 0;
}

}  // namespace tivela
