#include "platform/sdl/SdlSubsystem.hpp"

#include <SDL.h>

namespace tivela {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : _flags(flags) {
    _ok = SDL_InitSubSystem(flags) == 0;
    if (!_ok) _error = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (!_ok) return;
    SDL_QuitSubSystem(_flags);
    // Nothing of SDL left in use: let it release the rest too.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace tivela
