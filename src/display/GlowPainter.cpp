/*
 * Builds a glow from a bitmap's alpha channel and combines it with the drawing in the same pixels.
 * The alpha, inverted for an inner glow, is copied to a float buffer and box-blurred along rows
 * and columns; only then are the pixels rewritten. The reach methods use the same radius and pass
 * count as the blur, so they tell how much margin an outer glow needs in the bitmap.
 */
#include "display/GlowPainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tivela {

namespace {

// A blur of `amount` pixels is a box 2r + 1 wide.
int radius(double amount) {
    // A blur of 6 gives lround(2.5) = 3, a box 7 wide; a blur of 1 or less gives 0, which blur
    // skips.
    return std::isfinite(amount) ? std::max(0, static_cast<int>(std::lround((amount - 1) / 2))) : 0;
}
int passes(const GlowFilter& glow) { return std::clamp(glow.quality, 1, 15); }

// One box pass over `count` values `step` apart; values past the ends are `outside`.
void boxLine(float* values, int count, int step, int r, float outside, std::vector<float>& line) {
    line.resize(count);
    // The results overwrite the input, so the sums are taken from a copy.
    for (int i = 0; i < count; ++i) line[i] = values[i * step];
    auto at = [&](int i) { return i < 0 || i >= count ? outside : line[i]; };
    float sum = 0;
    for (int k = -r; k <= r; ++k) sum += at(k);
    const float scale = 1.0f / (2 * r + 1);
    for (int i = 0; i < count; ++i) {
        values[i * step] = sum * scale;
        // Slides the window one place: the value entering on the right is added and the one
        // leaving on the left taken off, so the cost does not grow with r. With r = 1, the values
        // 0, 3, 0 become 1, 1, 1.
        sum += at(i + r + 1) - at(i - r);
    }
}

void blur(std::vector<float>& alpha, int width, int height, int rx, int ry, int times, float outside) {
    std::vector<float> line;
    for (int t = 0; t < times; ++t) {
        if (rx > 0)
            for (int y = 0; y < height; ++y) boxLine(&alpha[std::size_t(y) * width], width, 1, rx, outside, line);
        if (ry > 0)
            for (int x = 0; x < width; ++x) boxLine(&alpha[x], height, width, ry, outside, line);
    }
}

}  // namespace

// Each pass spreads the alpha by one radius: a blur of 6 at quality 2 reaches 3 * 2 = 6 pixels.
int GlowPainter::reachX(const GlowFilter& glow) { return radius(glow.blurX) * passes(glow); }
int GlowPainter::reachY(const GlowFilter& glow) { return radius(glow.blurY) * passes(glow); }

void GlowPainter::apply(std::uint32_t* pixels, int width, int height, int stride, const GlowFilter& glow) {
    if (width <= 0 || height <= 0) return;
    // The stride is in bytes, the pixels are four bytes each.
    const int rowLength = stride / 4;
    auto pixel = [&](int x, int y) -> std::uint32_t& { return pixels[std::size_t(y) * rowLength + x]; };

    // The glow's source: where the drawing is (outer) or is not (inner).
    std::vector<float> alpha(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float a = (pixel(x, y) >> 24) / 255.0f;
            alpha[std::size_t(y) * width + x] = glow.inner ? 1 - a : a;
        }
    // Beyond the bitmap there is no drawing, which is 0 for the outer source and 1 for the
    // inverted one.
    blur(alpha, width, height, radius(glow.blurX), radius(glow.blurY), passes(glow), glow.inner ? 1.0f : 0.0f);

    const float strength = static_cast<float>(std::max(glow.strength, 0.0));
    const float tint = static_cast<float>(std::clamp(glow.alpha, 0.0, 1.0));
    const float color[3] = {((glow.color >> 16) & 0xFF) / 255.0f, ((glow.color >> 8) & 0xFF) / 255.0f,
                            (glow.color & 0xFF) / 255.0f};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t& p = pixel(x, y);
            // The strength is capped before the tint: a blurred 0.7 at strength 2 counts as 1, so
            // the glow never exceeds its own alpha.
            const float g = std::min(alpha[std::size_t(y) * width + x] * strength, 1.0f) * tint;
            const float a = (p >> 24) / 255.0f;
            // Outer: the drawing over the glow. Inner: the glow over the drawing, within its alpha.
            const float glowAlpha = glow.inner ? g * a : g * (1 - a);
            const float keep = glow.knockout ? 0.0f : glow.inner ? 1 - g : 1.0f;
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const float own = ((p >> shift) & 0xFF) / 255.0f;
                // Colours are premultiplied, so the tint is scaled by the glow's alpha; shift 16
                // picks color[0], the red.
                const float added = shift == 24 ? glowAlpha : glowAlpha * color[2 - shift / 8];
                out |= std::uint32_t(std::lround(std::clamp(added + own * keep, 0.0f, 1.0f) * 255)) << shift;
            }
            p = out;
        }
}

}  // namespace tivela
