/*
 * Routes Xlib's process-wide error callbacks to the one active watch. A failed request on a
 * destroyed window or drawable reaches `_windowLost` once, other errors go to stderr, and in both
 * cases the process goes on. A broken connection calls `_connectionLost` and then ends the
 * process. `prepare` installs the error handler on its own, while the I/O handler stays in place
 * only as long as an active watch lives.
 */
#include "platform/sdl/XConnectionWatch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdlib>
#include <iostream>
#include <utility>

namespace tivela {

namespace {

XConnectionWatch* watch = nullptr;  // Xlib's handlers are the process's own

}  // namespace

struct XHandlers {
    static int onError(Display* display, XErrorEvent* error) {
        if (watch && !watch->_windowLost) return 0;  // quietened
        char text[128] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        // Requests on a window destroyed under the game.
        const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
        if (!watch || !gone) {
            // Something else the server refused: told, and the game goes on.
            std::cerr << "tivela: the X server refused a request (" << text << ", request "
                      << static_cast<int>(error->request_code) << ")\n";
            return 0;
        }
        if (!std::exchange(watch->_told, true)) watch->_windowLost(std::string("the window was taken away (") + text + ")");
        return 0;
    }

    [[noreturn]] static int onIOError(Display*) {
        if (watch && watch->_connectionLost) watch->_connectionLost();
        // Xlib would exit by itself if this handler returned; `_Exit` skips atexit handlers and
        // static destructors.
        std::_Exit(1);
    }
};

void XConnectionWatch::prepare() { XSetErrorHandler(&XHandlers::onError); }

XConnectionWatch::XConnectionWatch(SDL_Window* window, WindowLost windowLost, ConnectionLost connectionLost)
    : _windowLost(std::move(windowLost)), _connectionLost(std::move(connectionLost)) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A second watch, or a window not on X11, stays inactive, so its destructor leaves the
    // handlers alone.
    if (watch || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    _watching = true;
    watch = this;
    _previousIOError = reinterpret_cast<void*>(XSetIOErrorHandler(&XHandlers::onIOError));
}

void XConnectionWatch::quieten() {
    _windowLost = nullptr;
    _connectionLost = nullptr;
}

XConnectionWatch::~XConnectionWatch() {
    if (!_watching) return;
    XSetIOErrorHandler(reinterpret_cast<XIOErrorHandler>(_previousIOError));
    watch = nullptr;
}

}  // namespace tivela
