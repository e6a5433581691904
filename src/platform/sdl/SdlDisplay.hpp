#pragma once

#include "platform/Display.hpp"

struct SDL_Cursor;
struct SDL_Window;

namespace tivela {

// The desktop's screen: the window's size as measured when it opened (the
// game keeps it; a resized window shows the frame letterboxed), its DPI, and
// the tick rate the platform's loop keeps. A desktop has no immersive mode;
// the system-bar and immersive requests answer "done" so that coming back to
// the foreground never forces the window to full screen.
class SdlDisplay final : public Display {
public:
    SdlDisplay(SDL_Window* window, int width, int height);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    int fullScreenWidth() const override { return _width; }
    int fullScreenHeight() const override { return _height; }
    double dpi() const override { return _dpi; }
    bool immersiveSupported() const override { return false; }
    int immersiveWidth() const override { return _width; }
    int immersiveHeight() const override { return _height; }
    bool hideSystemBars() override { return true; }
    bool enterImmersive() override { return true; }
    void setFullScreen(FullScreen mode) override;
    void setTickRate(double perSecond) override;
    void bringToFront() override;
    void collectMemory() override {}
    // The system's hand and arrow, made on first use.
    void setCursor(Cursor cursor) override;
    // SDL's simple message box over the window (nothing where the driver has none).
    void showError(const std::string& text) override;

    double tickRate() const { return _tickRate; }

private:
    static constexpr double FALLBACK_DPI = 96;
    static constexpr double MIN_TICK_RATE = 1;
    static constexpr double MAX_TICK_RATE = 240;

    SDL_Window* _window;
    int _width;
    int _height;
    double _dpi = FALLBACK_DPI;
    double _tickRate = 60;
    Cursor _cursor = Cursor::ARROW;
    SDL_Cursor* _hand = nullptr;
    SDL_Cursor* _arrow = nullptr;
};

}  // namespace tivela
