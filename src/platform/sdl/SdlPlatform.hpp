#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.hpp"
#include "platform/FileStore.hpp"
#include "platform/WindowPlacement.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlClock.hpp"
#include "platform/sdl/SdlDisplay.hpp"
#include "platform/sdl/SdlGamepads.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlSubsystem.hpp"
#include "platform/sdl/SdlTimers.hpp"
#include "platform/sdl/SdlVirtualPad.hpp"
#include "platform/sdl/XConnectionWatch.hpp"

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;

namespace tivela {

// The real desktop: one resizable, high-DPI aware window in landscape, its
// renderer, the mouse, touch screens, keys and game pads, focus and minimising as the
// game's activation notices, the sound card, the player's profile on disk
// (in SDL's folder for the player's files). F11 and Alt+Enter switch full
// screen at any time; where the window was is kept in `window.json` (on
// change and at exit) for the next start. `frame` is one display frame of
// the game's loop; everything runs on the calling thread, the platform's
// timers included (checked between events, never from a timer thread).
class SdlPlatform final : public Platform {
public:
    struct Options {
        int width = 1280;  // the window, in points
        int height = 720;
        bool fullscreen = false;
        std::optional<std::uint64_t> seed;  // none: seeded from the clock
        std::filesystem::path profileDir;   // empty: SDL's folder for this player's files
        bool mute = false;                  // no sound device at all
        // Open where `window.json` of the profile folder says the player left
        // the window (false: the size above, centred). It is written either way.
        bool restorePlacement = false;
    };

    // Null, with one line in `error` saying why, when SDL cannot open the window.
    static std::unique_ptr<SdlPlatform> open(const Options& options, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Clock& clock() override { return _clock; }
    Timers& timers() override { return _timers; }
    Random& random() override { return _random; }
    Display& display() override { return *_display; }
    Store& store() override { return _store; }
    Renderer* renderer() override { return _renderer.get(); }

    // Null when the machine has no sound (the game plays silent).
    AudioDevice* audio() override { return _audio.isOpen() ? &_audio : nullptr; }
    const std::string& audioError() const { return _audio.error(); }
    SDL_Window* window() const { return _window; }
    SdlRenderer& sdlRenderer() { return *_renderer; }
    // The game's screen: the window's size in pixels when it opened.
    int width() const { return _width; }
    int height() const { return _height; }

    // One display frame: input and lifecycle events, due timers, the tick if
    // connected, the frame's end (which draws), present, then events and
    // timers until the tick rate calls the next frame. False once the window
    // was closed, destroyed from outside, or the program asked to quit
    // (SIGINT, SIGTERM, SIGHUP). A broken display connection cannot return
    // here: the game's exit save runs and the process ends with status 1.
    bool frame();
    // Shows what has been drawn (the frame of tick 0, drawn outside `frame`).
    void present() { _renderer->present(); }
    // A pad only SDL knows of, for scripts: made (not yet plugged in) at the first call.
    SdlVirtualPad& virtualPad();
    const SdlGamepads& gamepads() const { return _pads; }

private:
    // `windowed`: where the window goes when it leaves full screen.
    SdlPlatform(std::unique_ptr<SdlSubsystem> video, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
                int width, int height, const Options& options, std::filesystem::path folder,
                WindowPlacement::Rect windowed);

    // A move, a resize or a switch of full screen: kept once the window rests.
    void notePlacement();
    void savePlacement();
    void toggleFullScreen();

    // Delivers every waiting event; false on quit.
    bool pumpEvents();
    bool handle(const SDL_Event& event);
    void onWindowEvent(const SDL_WindowEvent& event);
    void updateInputView();
    void onWindowLost(const std::string& why);
    [[noreturn]] void onConnectionLost();
    bool waitForNextFrame();
    double nowMs() const;

    // First, so that it goes last: the server's answers to the window's
    // destruction come as late as SDL's closing of the display.
    XConnectionWatch _xWatch;
    std::unique_ptr<SdlSubsystem> _video;
    SDL_Window* _window;
    std::unique_ptr<SdlRenderer> _renderer;
    int _width;
    int _height;
    SdlClock _clock;
    SdlTimers _timers{_clock};
    SeededRandom _random;
    std::unique_ptr<SdlDisplay> _display;
    FileStore _store;
    SdlInput _input;
    SdlGamepads _pads;
    std::unique_ptr<SdlVirtualPad> _virtualPad;
    SdlAudioDevice _audio;
    bool _focused = true;
    bool _minimised = false;
    bool _active = true;
    bool _quit = false;
    bool _wake = false;  // the lifecycle moved: the next frame should not wait
    double _frameDueMs = 0;
    FileStore _placementStore;
    WindowPlacement::Rect _windowed;  // the last place while not full screen
    bool _placementChanged = false;
    double _placementChangedMs = 0;
};

}  // namespace tivela
