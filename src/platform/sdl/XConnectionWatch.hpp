#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace tivela {

// The window's X server, watched so that losing it never loses progress.
// Xlib's own answer to either fault is to end the process on the spot,
// skipping the exit save:
// - a window destroyed by another client makes every later request on it
//   fail: `windowLost` is told once, and the game ends as a close does;
// - a connection that breaks (the server gone, the client killed) cannot be
//   survived by Xlib: `connectionLost` is called and must end the process.
// On other systems (Wayland, the offscreen driver) it watches nothing. It
// should outlive SDL's video: the server answers the window's destruction
// as late as the display is closed.
class XConnectionWatch {
public:
    using WindowLost = std::function<void(const std::string& why)>;
    using ConnectionLost = std::function<void()>;

    // Before SDL opens its display: SDL keeps the error handler it finds
    // there and puts it back when it closes the display (when the answers to
    // a window destroyed twice arrive), so it must find this one.
    static void prepare();

    XConnectionWatch(SDL_Window* window, WindowLost windowLost, ConnectionLost connectionLost);
    ~XConnectionWatch();
    XConnectionWatch(const XConnectionWatch&) = delete;
    XConnectionWatch& operator=(const XConnectionWatch&) = delete;

    bool watching() const { return _watching; }
    // No more telling: errors are swallowed, and a broken connection ends the
    // process with status 1 (the owner is going away).
    void quieten();

private:
    bool _watching = false;
    bool _told = false;
    WindowLost _windowLost;
    ConnectionLost _connectionLost;
    // The handler the watch replaced, given back when it ends.
    void* _previousIOError = nullptr;

    friend struct XHandlers;
};

}  // namespace tivela
