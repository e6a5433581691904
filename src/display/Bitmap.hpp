#pragma once

#include <memory>

#include "display/BitmapData.hpp"
#include "display/DisplayObject.hpp"

namespace tivela {

// Shows a BitmapData (shared with any other bitmap) at its pixel size, with
// its top-left corner at the origin.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
        : _bitmapData(std::move(data)), _smoothing(smoothing) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return _bitmapData; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { _bitmapData = std::move(data); }
    bool smoothing() const { return _smoothing; }
    // Shows a picture that many bitmaps show at once (a particle's): deleting
    // it never releases the pixels.
    virtual bool sharesPicture() const { return false; }
    void setSmoothing(bool v) { _smoothing = v; }

    // By the box; with shapeFlag only where the pixel is not fully transparent.
    bool hitsContent(Point local, bool shapeFlag) const override;
    Rectangle contentBounds(const Matrix& toSpace) const override;

private:
    std::shared_ptr<BitmapData> _bitmapData;
    bool _smoothing;
};

}  // namespace tivela
