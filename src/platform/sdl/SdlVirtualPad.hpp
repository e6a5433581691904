#pragma once

#include <string>

#include "platform/InputEvent.hpp"
#include "platform/sdl/SdlSubsystem.hpp"

struct _SDL_Joystick;

namespace tivela {

// A pad that exists only in SDL (its virtual joystick, laid out as a game
// controller): scripts and tests press it, and the game reads it as it reads
// a pad in the hand, through SDL's events, also while the window has not
// the focus (as no other pad's are). Its presses take effect at SDL's next
// pump of events.
class SdlVirtualPad {
public:
    SdlVirtualPad();
    ~SdlVirtualPad();
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

    // Plugs it in; false, with `error()` saying why, when SDL refuses.
    bool plugIn();
    void pullOut();
    bool pluggedIn() const { return _joystick != nullptr; }
    const std::string& error() const { return _error; }

    // A pad event of the game's (its pad number aside): a button pressed or
    // let go, an axis moved, the pad plugged in or pulled out. False when it
    // could not be applied.
    bool apply(const InputEvent& event);

private:
    SdlSubsystem _subsystem;
    int _device = -1;
    _SDL_Joystick* _joystick = nullptr;
    std::string _error;
};

}  // namespace tivela
