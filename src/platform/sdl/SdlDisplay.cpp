#include "platform/sdl/SdlDisplay.hpp"

#include <SDL.h>

#include <algorithm>

namespace tivela {

SdlDisplay::SdlDisplay(SDL_Window* window, int width, int height) : _window(window), _width(width), _height(height) {
    // SDL cannot tell under X servers without a monitor (and offscreen); the
    // swipe lengths divide by this, so it must stay positive.
    float diagonal = 0;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index >= 0 && SDL_GetDisplayDPI(index, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) _dpi = diagonal;
}

SdlDisplay::~SdlDisplay() {
    if (_hand) SDL_FreeCursor(_hand);
    if (_arrow) SDL_FreeCursor(_arrow);
}

void SdlDisplay::setCursor(Cursor cursor) {
    if (cursor == _cursor) return;
    SDL_Cursor*& shown = cursor == Cursor::HAND ? _hand : _arrow;
    if (!shown) shown = SDL_CreateSystemCursor(cursor == Cursor::HAND ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (!shown) return;  // no such cursor here: keep asking costs nothing
    SDL_SetCursor(shown);
    _cursor = cursor;
}

void SdlDisplay::setFullScreen(FullScreen mode) {
    const Uint32 flags = mode == FullScreen::NORMAL ? 0 : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowFullscreen(_window, flags);
}

void SdlDisplay::setTickRate(double perSecond) { _tickRate = std::clamp(perSecond, MIN_TICK_RATE, MAX_TICK_RATE); }

void SdlDisplay::showError(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tivela", text.c_str(), _window);
}

void SdlDisplay::bringToFront() { SDL_RaiseWindow(_window); }

}  // namespace tivela
