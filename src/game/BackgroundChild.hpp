#pragma once

#include <memory>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Sprite.hpp"

namespace tivela {

// One layer of the planet's backdrop: its picture shown twice side by side
// (the second copy one pixel into the first, so no seam shows) and scrolled
// left or right by wrapping whole widths. `saveY` is where the layer lies
// when the view is at rest; the static farthest layer never moves.
class BackgroundChild : public Sprite {
public:
    BackgroundChild(std::shared_ptr<BitmapData> picture, double saveY, bool isStatic);

    // Scrolls by `speed` pixels to the left (right when negative); shown only while its top is on screen.
    void update(double speed);

    const std::shared_ptr<BitmapData>& picture() const { return _picture; }
    double layerWidth() const { return _picture->width(); }
    double layerHeight() const { return _picture->height(); }
    bool isStatic() const { return _static; }

    double saveY;

private:
    std::shared_ptr<BitmapData> _picture;
    bool _static;
};

}  // namespace tivela
