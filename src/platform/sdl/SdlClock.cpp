/*
 * Reads SDL's 64-bit tick count, which does not wrap after 49 days as the 32-bit one does.
 */
#include "platform/sdl/SdlClock.hpp"

#include <SDL.h>

namespace tivela {

std::int64_t SdlClock::milliseconds() const { return static_cast<std::int64_t>(SDL_GetTicks64()); }

}  // namespace tivela
