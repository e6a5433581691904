#pragma once

#include <vector>

#include "platform/InputEvent.hpp"
#include "platform/sdl/SdlSubsystem.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace tivela {

// Game pads through SDL's game controllers: its built-in database of pads
// (and any mappings in SDL_GAMECONTROLLERCONFIG) gives every known pad one
// layout. Each pad is opened as it is plugged in (those there at the start
// come the same way) and closed as it is pulled out; its events become the
// game's pad events, numbered by SDL's instance id.
class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // False when the event is no pad's, or nothing the game takes (a button
    // or an axis SDL's layout has and the game's has not).
    bool translate(const SDL_Event& event, InputEvent& out);
    // How many pads are open.
    std::size_t open() const { return _pads.size(); }

private:
    SdlSubsystem _subsystem;
    std::vector<_SDL_GameController*> _pads;
};

}  // namespace tivela
