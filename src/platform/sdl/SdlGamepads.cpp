/*
 * Turns SDL's controller events into the game's pad events and owns the open controllers behind
 * them. An added event opens the pad, which is what makes SDL send its buttons and axes; a removed
 * event closes it. The list of open pads ties the two together: it holds each pad once, and
 * whatever is still in it is closed at destruction. Button and axis events pass through two lookup
 * tables and do not touch the list.
 */
#include "platform/sdl/SdlGamepads.hpp"

#include <SDL.h>

#include <algorithm>

namespace tivela {

namespace {

// The -1 is what translate tests for to drop an event, so the game's button codes must not be
// negative.
std::int32_t buttonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return InputEvent::PAD_A;
        case SDL_CONTROLLER_BUTTON_B: return InputEvent::PAD_B;
        case SDL_CONTROLLER_BUTTON_X: return InputEvent::PAD_X;
        case SDL_CONTROLLER_BUTTON_Y: return InputEvent::PAD_Y;
        case SDL_CONTROLLER_BUTTON_BACK: return InputEvent::PAD_BACK;
        case SDL_CONTROLLER_BUTTON_START: return InputEvent::PAD_START;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return InputEvent::PAD_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return InputEvent::PAD_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return InputEvent::PAD_LEFT_STICK;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return InputEvent::PAD_RIGHT_STICK;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return InputEvent::PAD_DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return InputEvent::PAD_DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return InputEvent::PAD_DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return InputEvent::PAD_DPAD_RIGHT;
        default: return -1;  // the guide button, paddles, touchpads, the share button
    }
}

// Same rule as buttonOf: a negative result means the game has no such axis.
std::int32_t axisOf(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return InputEvent::PAD_LEFT_X;
        case SDL_CONTROLLER_AXIS_LEFTY: return InputEvent::PAD_LEFT_Y;
        case SDL_CONTROLLER_AXIS_RIGHTX: return InputEvent::PAD_RIGHT_X;
        case SDL_CONTROLLER_AXIS_RIGHTY: return InputEvent::PAD_RIGHT_Y;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return InputEvent::PAD_LEFT_TRIGGER;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return InputEvent::PAD_RIGHT_TRIGGER;
        default: return -1;
    }
}

}  // namespace

SdlGamepads::SdlGamepads() : _subsystem(SDL_INIT_GAMECONTROLLER) {}

SdlGamepads::~SdlGamepads() {
    // Runs before the members are destroyed, so the pads close while the subsystem object still
    // exists.
    for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
}

// The output is reset first and may be partly filled when the answer is false, so callers should
// read it only after true.
bool SdlGamepads::translate(const SDL_Event& event, InputEvent& out) {
    out = InputEvent();
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device's index here, its instance id in every later event.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            // The pad can be gone again by the time its event is read; it is then never listed,
            // and its removal is ignored below.
            if (!pad) return false;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // A pad there at the start may be announced twice: it is opened once.
            if (std::find(_pads.begin(), _pads.end(), pad) != _pads.end()) {
                // Opening a pad that is already open returns the same pointer and raises SDL's
                // reference count. This close drops only the extra reference, and the listed pad
                // stays open.
                SDL_GameControllerClose(pad);
                return false;
            }
            _pads.push_back(pad);
            out.type = InputEvent::Type::PAD_ADDED;
            out.pad = id;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // This finds only pads that are open, and gives null for others. Null is never stored
            // in the list, so the search below is harmless before the check.
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
            const auto at = std::find(_pads.begin(), _pads.end(), pad);
            if (!pad || at == _pads.end()) return false;
            // Leaves the list before it is closed, or the destructor would close the same pad a
            // second time.
            _pads.erase(at);
            SDL_GameControllerClose(pad);
            out.type = InputEvent::Type::PAD_REMOVED;
            out.pad = event.cdevice.which;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            out.control = buttonOf(event.cbutton.button);
            if (out.control < 0) return false;
            out.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PAD_DOWN : InputEvent::Type::PAD_UP;
            out.pad = event.cbutton.which;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // No dead zone is applied: a stick at rest that reads 300 is passed on as about 0.009.
            // Triggers run from 0 up, so they give 0 to 1.
            out.control = axisOf(event.caxis.axis);
            if (out.control < 0) return false;
            out.type = InputEvent::Type::PAD_AXIS;
            out.pad = event.caxis.which;
            // -32768 to 32767: both ends reach a whole stick's throw.
            out.value = std::clamp(event.caxis.value / 32767.0, -1.0, 1.0);
            return true;
        }
        default: return false;
    }
}

}  // namespace tivela
