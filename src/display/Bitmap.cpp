/*
 * Answers hit and bounds questions from the pixel box of the held BitmapData, reading one pixel's
 * alpha when asked; without data no point hits and an empty rectangle is measured.
 */
#include "display/Bitmap.hpp"

#include <cmath>

namespace tivela {

bool Bitmap::hitsContent(Point local, bool shapeFlag) const {
    if (!_bitmapData || !_bitmapData->rect().contains(local.x, local.y)) return false;
    if (!shapeFlag) return true;
    const int px = static_cast<int>(std::floor(local.x)), py = static_cast<int>(std::floor(local.y));
    return _bitmapData->transparent() ? (_bitmapData->getPixel32(px, py) >> 24) != 0 : true;
}

Rectangle Bitmap::contentBounds(const Matrix& toSpace) const {
    return toSpace.transformRect(_bitmapData ? _bitmapData->rect() : Rectangle{});
}

}  // namespace tivela
