#pragma once

#include <string>

namespace tivela {

// Screen metrics and the application lifecycle the platform offers the game.
// (The game keeps rendering quality, tick rate and background colour on the
// display root, `Stage`; the frame's end hands them to the platform.)
class Display {
public:
    enum class FullScreen { NORMAL, FULL_SCREEN, INTERACTIVE };
    // The mouse pointer's look: the hand over what can be pressed.
    enum class Cursor { ARROW, HAND };

    virtual ~Display() = default;

    virtual int fullScreenWidth() const = 0;
    virtual int fullScreenHeight() const = 0;
    // Always positive: platforms that cannot tell answer 96.
    virtual double dpi() const = 0;

    virtual bool immersiveSupported() const = 0;
    virtual int immersiveWidth() const = 0;
    virtual int immersiveHeight() const = 0;
    // Each answers whether it worked.
    virtual bool hideSystemBars() = 0;
    virtual bool enterImmersive() = 0;
    virtual void setFullScreen(FullScreen mode) = 0;

    // Frames per second the platform aims for (1 while in the background).
    virtual void setTickRate(double perSecond) = 0;
    virtual void bringToFront() = 0;
    virtual void collectMemory() = 0;
    // Called every frame; the platform changes the pointer only when it differs.
    virtual void setCursor(Cursor cursor) = 0;
    // Tells the player why the game cannot go on (a message box in a window);
    // the caller then stops the game.
    virtual void showError(const std::string& text) = 0;
};

}  // namespace tivela
