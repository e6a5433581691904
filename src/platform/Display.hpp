#pragma once

#include <string>

namespace tivela {

// Screen metrics and the application lifecycle the platform offers the game.
class Display {
public:
    enum class FullScreen { NORMAL, FULL_SCREEN, INTERACTIVE };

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

    // Rendering quality: "low", "medium" or "high".
    virtual std::string quality() const = 0;
    virtual void setQuality(const std::string& quality) = 0;

    virtual void setTickRate(double perSecond) = 0;
    virtual void bringToFront() = 0;
    virtual void collectMemory() = 0;
};

}  // namespace tivela
