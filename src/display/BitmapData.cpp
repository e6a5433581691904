/*
 * Keeps pixels premultiplied while callers speak straight colour. Colours given by callers go in
 * through `stored`, which premultiplies them or, for an opaque bitmap, forces alpha to 0xFF;
 * getPixel32 converts back on the way out. copyPixels moves stored words directly, so it converts
 * only when the destination is opaque. Drawing a display tree is handed to Rasterizer.
 */
#include "display/BitmapData.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "display/Rasterizer.hpp"

namespace tivela {

namespace {

// Bitmaps may be made on the worker threads that draw frames.
std::uint64_t nextId() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// The pixel span [begin, end) whose centres lie in [from, from + size).
void span(double from, double size, int limit, int& begin, int& end) {
    // Pixel i has its centre at i + 0.5, hence the half taken off. From 0.6 with size 2, begin is
    // ceil(0.1) = 1 and end is ceil(2.1) = 3, so pixels 1 and 2 are covered. The end is clamped to
    // no less than begin, so a negative size gives an empty span.
    begin = std::clamp(static_cast<int>(std::ceil(from - 0.5)), 0, limit);
    end = std::clamp(static_cast<int>(std::ceil(from + size - 0.5)), begin, limit);
}

}  // namespace

// The initialisers rely on the declaration order of the members: `_pixels` is last because its
// size needs `_width` and `_height`, and `stored` reads `_transparent`. Negative sizes become 0.
BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _transparent(transparent),
      _id(nextId()),
      _pixels(static_cast<std::size_t>(_width) * _height, stored(fillArgb)) {}

std::uint32_t BitmapData::premultiply(std::uint32_t argb) {
    const std::uint32_t a = channel(argb, 24);
    if (a == 0xFF) return argb;
    if (a == 0) return 0;
    // Adding 127 rounds to nearest: 255 at alpha 128 gives 32767 / 255 = 128. Low alphas keep few
    // colour levels, so a colour read back may differ from the one set.
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul(channel(argb, 16)) << 16 | mul(channel(argb, 8)) << 8 | mul(channel(argb, 0));
}

std::uint32_t BitmapData::unpremultiply(std::uint32_t argb) {
    const std::uint32_t a = channel(argb, 24);
    if (a == 0xFF) return argb;
    if (a == 0) return 0;
    // The cap matters when rounding or a channel above its alpha would pass 255 and spill into the
    // neighbouring channel.
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>((c * 255 + a / 2) / a, 0xFF); };
    return a << 24 | div(channel(argb, 16)) << 16 | div(channel(argb, 8)) << 8 | div(channel(argb, 0));
}

std::uint32_t BitmapData::stored(std::uint32_t argb) const {
    return _transparent ? premultiply(argb) : argb | 0xFF000000u;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    return unpremultiply(_pixels[static_cast<std::size_t>(y) * _width + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = stored(argb);
    ++_version;
}

void BitmapData::fillRect(const Rectangle& rect, std::uint32_t argb) {
    int x0, x1, y0, y1;
    span(rect.x, rect.width, _width, x0, x1);
    span(rect.y, rect.height, _height, y0, y1);
    const std::uint32_t value = stored(argb);
    for (int y = y0; y < y1; ++y) {
        auto row = _pixels.begin() + static_cast<std::ptrdiff_t>(y) * _width;
        std::fill(row + x0, row + x1, value);
    }
    ++_version;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point dest, bool mergeAlpha) {
    const Rectangle from = sourceRect.intersection(source.rect());
    if (from.isEmpty()) return;
    const int sx = static_cast<int>(from.x), sy = static_cast<int>(from.y);
    // Where the clipped source lands, and the part of that inside this bitmap.
    const int dx0 = static_cast<int>(std::floor(dest.x + (from.x - sourceRect.x)));
    const int dy0 = static_cast<int>(std::floor(dest.y + (from.y - sourceRect.y)));
    const int w = static_cast<int>(from.width), h = static_cast<int>(from.height);
    // Loop bounds count from the clipped source's corner. With dx0 = -4, w = 10 and a width of 5,
    // x runs from 4 to 8 and writes columns 0 to 4.
    const int left = std::max(0, -dx0), top = std::max(0, -dy0);
    const int right = std::min(w, _width - dx0), bottom = std::min(h, _height - dy0);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* s = &source._pixels[static_cast<std::size_t>(sy + y) * source._width + sx];
        std::uint32_t* d = &_pixels[static_cast<std::size_t>(dy0 + y) * _width + dx0];
        for (int x = left; x < right; ++x) {
            std::uint32_t p = s[x];
            if (mergeAlpha) {
                // Premultiplied source-over: each channel is s + d * (1 - sa).
                const std::uint32_t keep = 255 - channel(p, 24), q = d[x];
                auto over = [&](int shift) { return channel(p, shift) + (channel(q, shift) * keep + 127) / 255; };
                p = over(24) << 24 | over(16) << 16 | over(8) << 8 | over(0);
            }
            // An opaque destination holds straight colour, so the half-transparent red 0x80800000
            // is stored as 0xFFFF0000. After a merge onto opaque pixels alpha is already 255 and
            // the value passes unchanged.
            d[x] = _transparent ? p : unpremultiply(p) | 0xFF000000u;
        }
    }
    ++_version;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Made 0 x 0 to avoid filling pixels that are replaced at once. The copy has an id of its own,
    // so the renderer treats it as a separate texture.
    auto copy = std::make_shared<BitmapData>(0, 0, _transparent);
    copy->_width = _width;
    copy->_height = _height;
    copy->_pixels = _pixels;
    return copy;
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const std::optional<Rectangle>& clipRect,
                      bool smoothing) {
    Rasterizer::draw(*this, source, matrix, clipRect, smoothing);
}

void BitmapData::dispose() {
    _width = _height = 0;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<std::uint32_t>().swap(_pixels);
    _disposed = true;
    ++_version;
}

std::uint32_t* BitmapData::writablePixels() {
    ++_version;
    return _pixels.data();
}

}  // namespace tivela
