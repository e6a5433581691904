#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Object.hpp"
#include "display/Matrix.hpp"
#include "display/Point.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

class DisplayObject;

// Pixels shared by any number of bitmaps: native 0xAARRGGBB, premultiplied,
// rows of width * 4 bytes (Cairo's ARGB32, and what the renderer uploads). The
// pixel calls speak straight (un-premultiplied) colour, as the art tools do.
// Every change bumps `version()`; the renderer re-uploads the texture `id()`
// when it sees a new one. An opaque bitmap keeps every alpha at 0xFF.
class BitmapData : public Object {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0xFFFFFFFF);

    int width() const { return _width; }
    int height() const { return _height; }
    int stride() const { return _width * 4; }
    bool transparent() const { return _transparent; }
    Rectangle rect() const { return {0, 0, double(_width), double(_height)}; }
    std::uint64_t id() const { return _id; }
    std::uint64_t version() const { return _version; }
    bool disposed() const { return _disposed; }

    // Straight 0xAARRGGBB; 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    // Fills the pixels whose centres lie in the rectangle.
    void fillRect(const Rectangle& rect, std::uint32_t argb);
    // Copies a rectangle of `source` to `dest` (both clipped); with
    // `mergeAlpha` the source is laid over the pixels instead of replacing them.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point dest, bool mergeAlpha = false);
    std::shared_ptr<BitmapData> clone() const;
    // Rasterises `source` and everything under it over these pixels; `matrix`
    // maps the source's content space to them (its own placement, alpha and
    // visibility are left out), `clipRect` limits the pixels touched and
    // `smoothing` smooths every bitmap drawn. See Rasterizer.
    void draw(const DisplayObject& source, const Matrix& matrix = {},
              const std::optional<Rectangle>& clipRect = std::nullopt, bool smoothing = false);
    // Lets go of the pixels: the bitmap becomes 0 x 0.
    void dispose();

    const std::vector<std::uint32_t>& pixels() const { return _pixels; }
    // For the rasteriser, which writes premultiplied pixels in place: counts as a change.
    std::uint32_t* writablePixels();
    // Marks the pixels changed after writing through writablePixels() again.
    void touch() { ++_version; }

    static std::uint32_t premultiply(std::uint32_t argb);
    static std::uint32_t unpremultiply(std::uint32_t argb);

private:
    std::uint32_t stored(std::uint32_t argb) const;

    int _width;
    int _height;
    bool _transparent;
    bool _disposed = false;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    std::vector<std::uint32_t> _pixels;
};

}  // namespace tivela
