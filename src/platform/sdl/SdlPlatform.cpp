#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <optional>
#include <string>
#include <vector>
#include <cstdlib>
#include <iostream>
#include <system_error>

namespace tivela {

namespace {

// While a timer waits, the loop looks at it at least this often between frames.
constexpr double TIMER_CHECK_MS = 5;
// A window being dragged moves every frame: its place is written once it rests.
constexpr double PLACEMENT_REST_MS = 500;

// A closed terminal or session: a quit, as SDL makes SIGINT and SIGTERM one.
volatile std::sig_atomic_t hungUp = 0;

void onHangUp(int) { hungUp = 1; }

void quitOnHangUp() {
    struct sigaction current {};
    // Started under nohup: the player asked to ignore it.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = onHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

std::filesystem::path playerFolder(const std::filesystem::path& profileDir, std::string& error) {
    if (!profileDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(profileDir, ec);
        if (!std::filesystem::is_directory(profileDir, ec)) error = "cannot use the profile folder " + profileDir.string();
        return profileDir;
    }
    char* pref = SDL_GetPrefPath("Tivela", "Tivela");
    if (!pref) {
        error = std::string("no folder for the player's profile: ") + SDL_GetError();
        return {};
    }
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

// SDL falls back to its invisible drivers when it finds no display: a window
// nobody sees, unless that driver was asked for by name (tests do).
bool showsOnScreen() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = driver == "offscreen" || driver == "dummy";
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

bool fullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool isFullScreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

// Where the player left the window, if that is still on a display. A damaged
// record is set aside by the store (and rewritten at exit); one that cannot
// be read is no reason to refuse a window.
std::optional<WindowPlacement> rememberedPlacement(const std::filesystem::path& folder) {
    std::optional<std::string> text;
    try {
        text = FileStore(folder).read(WindowPlacement::STORE_NAME);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::optional<WindowPlacement> placement = text ? WindowPlacement::parse(*text) : std::nullopt;
    std::vector<WindowPlacement::Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    if (placement && !placement->onAny(displays)) placement.reset();
    return placement;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(const Options& options, std::string& error) {
    SdlInput::chooseOneTouchSource();
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    XConnectionWatch::prepare();
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!video->ok()) {
        error = "cannot open a window (" + video->error() + "); with no display, run with --headless";
        return nullptr;
    }
    if (!showsOnScreen()) {
        error = "no display to open the window on; run with --headless";
        return nullptr;
    }
    std::filesystem::path folder = playerFolder(options.profileDir, error);
    if (!error.empty()) return nullptr;
    const std::optional<WindowPlacement> placement =
        options.restorePlacement ? rememberedPlacement(folder) : std::nullopt;
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen || (placement && placement->fullscreen)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        placement ? SDL_CreateWindow("Tivela", placement->x, placement->y, placement->width, placement->height, flags)
                  : SDL_CreateWindow("Tivela", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                     options.height, flags);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); with no display, run with --headless";
        return nullptr;
    }
    // The game's size, in pixels: the drawable, so that a scaled desktop draws sharp art.
    int width = options.width, height = options.height;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    std::string rendererError;
    auto renderer = SdlRenderer::create(window, width, height, &rendererError);
    if (!renderer) {
        error = "cannot draw in the window: " + rendererError;
        SDL_DestroyWindow(window);
        return nullptr;
    }
    WindowPlacement::Rect windowed{0, 0, options.width, options.height};
    if (placement) windowed = {placement->x, placement->y, placement->width, placement->height};
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(video), window, std::move(renderer), width, height,
                                                        options, std::move(folder), windowed));
}

SdlPlatform::SdlPlatform(std::unique_ptr<SdlSubsystem> video, SDL_Window* window,
                         std::unique_ptr<SdlRenderer> renderer, int width, int height, const Options& options,
                         std::filesystem::path folder, WindowPlacement::Rect windowed)
    : _xWatch(window, [this](const std::string& why) { onWindowLost(why); }, [this] { onConnectionLost(); }),
      _video(std::move(video)),
      _window(window),
      _renderer(std::move(renderer)),
      _width(width),
      _height(height),
      _random(options.seed.value_or(SDL_GetPerformanceCounter())),
      _display(std::make_unique<SdlDisplay>(window, width, height)),
      _store(std::move(folder)),
      _placementStore(_store.folder()),
      _windowed(windowed) {
    if (!options.mute) _audio.open();  // no sound card: the game plays silent
    quitOnHangUp();
    notePlacement();
    updateInputView();
    _frameDueMs = nowMs();
}

SdlPlatform::~SdlPlatform() {
    savePlacement();
    // The game has saved: what the server says from here on changes nothing.
    _xWatch.quieten();
    _audio.close();
    _virtualPad.reset();
    _renderer.reset();
    SDL_DestroyWindow(_window);
}

void SdlPlatform::notePlacement() {
    if (!fullScreen(_window)) {
        SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
        SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
    }
    _placementChanged = true;
    _placementChangedMs = nowMs();
}

void SdlPlatform::savePlacement() {
    _placementChanged = false;
    const WindowPlacement placement{_windowed.x,      _windowed.y, _windowed.width, _windowed.height,
                                    std::max(0, SDL_GetWindowDisplayIndex(_window)), fullScreen(_window)};
    _placementStore.write(WindowPlacement::STORE_NAME, placement.toText());
}

void SdlPlatform::toggleFullScreen() {
    SDL_SetWindowFullscreen(_window, fullScreen(_window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The windowed place stays as it was: the size SDL answers right after leaving
    // full screen may still be the screen's, until the window's own events come.
    _placementChanged = true;
    _placementChangedMs = nowMs();
}

void SdlPlatform::onWindowLost(const std::string& why) {
    if (_quit) return;
    std::cerr << "tivela: " << why << "; the game ends\n";
    _quit = true;
}

void SdlPlatform::onConnectionLost() {
    std::cerr << "tivela: the connection to the display was lost\n";
    runExitSave();
    if (!_store.lastWriteFailed()) std::cerr << "tivela: progress saved\n";
    std::_Exit(1);
}

double SdlPlatform::nowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlPlatform::frame() {
    _wake = false;
    FrameLog& log = frameLog();
    log.begin();
    if (!pumpEvents()) return false;
    log.lap(FrameLog::Phase::EVENTS);
    if (tickConnected()) runTick();
    log.lap(FrameLog::Phase::TICK);
    runFrameEnd();
    log.lap(FrameLog::Phase::DRAW);
    present();
    log.lap(FrameLog::Phase::PRESENT);
    log.end(_renderer.get());
    return waitForNextFrame();
}

bool SdlPlatform::waitForNextFrame() {
    for (;;) {
        if (!pumpEvents()) return false;
        const double period = 1000.0 / _display->tickRate();
        const double due = _frameDueMs + period;
        const double now = nowMs();
        // A notice or a confirmation changes the tick rate at the next frame's
        // end: that frame comes at once, not after a whole background beat.
        if (now >= due || _wake) {
            // After a stall the beat starts again instead of rushing frames to catch up.
            _frameDueMs = now - due > period || _wake ? now : due;
            return true;
        }
        double wait = due - now;
        if (_timers.pending() > 0) wait = std::min(wait, TIMER_CHECK_MS);
        // Any event ends the wait early, to be delivered at once.
        SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(wait)));
    }
}

void SdlPlatform::updateInputView() {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(_renderer->sdlRenderer(), &outputWidth, &outputHeight);
    _input.setView(Letterbox::fit(_width, _height, outputWidth, outputHeight), windowWidth, windowHeight,
                   outputWidth, outputHeight);
}

bool SdlPlatform::pumpEvents() {
    if (hungUp) _quit = true;
    if (_quit) return false;
    if (_placementChanged && nowMs() - _placementChangedMs >= PLACEMENT_REST_MS) savePlacement();
    if (_timers.fireDue()) _wake = true;
    // Resizes are known once SDL has read the system's events: map input after that.
    SDL_PumpEvents();
    updateInputView();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!handle(event)) {
            _quit = true;
            return false;
        }
    }
    return true;
}

bool SdlPlatform::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.windowID != SDL_GetWindowID(_window)) return true;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            notePlacement();
        onWindowEvent(event.window);
        return true;
    }
    // Full screen is the desktop's own: the game never sees these keys.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && isFullScreenKey(event.key.keysym)) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) toggleFullScreen();
        return true;
    }
    InputEvent input;
    if (_pads.translate(event, input) || _input.translate(event, input)) deliverInput(input);
    return true;
}

SdlVirtualPad& SdlPlatform::virtualPad() {
    if (!_virtualPad) _virtualPad = std::make_unique<SdlVirtualPad>();
    return *_virtualPad;
}

void SdlPlatform::onWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: _focused = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
        default: return;
    }
    // Minimising also takes the focus: one change, one notice.
    const bool active = _focused && !_minimised;
    if (active == _active) return;
    _active = active;
    _wake = true;
    if (active) notifyActivate();
    else notifyDeactivate();
}

}  // namespace tivela
