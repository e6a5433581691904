#pragma once

#include <string>
#include <vector>

#include "platform/Display.hpp"

namespace tivela {

// A screen of a given size with no window; it records the lifecycle requests
// the game makes so that tests can read them.
class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay(int width, int height) : _width(width), _height(height) {}

    int fullScreenWidth() const override { return _width; }
    int fullScreenHeight() const override { return _height; }
    double dpi() const override { return 96.0; }
    bool immersiveSupported() const override { return false; }
    int immersiveWidth() const override { return _width; }
    int immersiveHeight() const override { return _height; }
    bool hideSystemBars() override { return false; }
    bool enterImmersive() override { return false; }
    void setFullScreen(FullScreen mode) override { fullScreen = mode; }
    void setTickRate(double perSecond) override { tickRate = perSecond; }
    void bringToFront() override { ++broughtToFront; }
    void collectMemory() override { ++memoryCollections; }
    void setCursor(Cursor c) override {
        if (c != cursor) ++cursorChanges;
        cursor = c;
    }
    void showError(const std::string& text) override { errors.push_back(text); }

    double tickRate = 60;
    int broughtToFront = 0;
    int memoryCollections = 0;
    FullScreen fullScreen = FullScreen::NORMAL;
    Cursor cursor = Cursor::ARROW;
    int cursorChanges = 0;
    std::vector<std::string> errors;  // every text showError was given

private:
    int _width;
    int _height;
};

}  // namespace tivela
