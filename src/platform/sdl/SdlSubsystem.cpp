#include "platform/sdl/SdlSubsystem.hpp"

#include <SDL.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TIVELA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIVELA_ADDRESS_SANITIZER 1
#endif
#endif

namespace tivela {

namespace {

// Under AddressSanitizer's exact unwinder (fast_unwind_on_malloc=0, as the
// sanitizer runs use), Mesa's llvmpipe hangs: its JIT registers unwind tables
// while the unwinder's lock is held, and the sanitizer's malloc unwinds again.
// softpipe compiles nothing. Only sanitizer builds; a driver given by name wins.
void avoidJitDriverUnderSanitizer([[maybe_unused]] std::uint32_t flags) {
#ifdef TIVELA_ADDRESS_SANITIZER
    if (flags & SDL_INIT_VIDEO) setenv("GALLIUM_DRIVER", "softpipe", 0);
#endif
}

}  // namespace

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : _flags(flags) {
    avoidJitDriverUnderSanitizer(flags);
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
