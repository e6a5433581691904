#pragma once

#include <cstdint>

#include "display/GlowFilter.hpp"

namespace tivela {

// Applies a glow to premultiplied 0xAARRGGBB pixels in place: the drawing's
// alpha (outer) or its inverse (inner), box-blurred `quality` times by blurX x
// blurY pixels of these pixels, multiplied by the strength, tinted with the
// glow's colour and alpha, and laid behind the drawing (outer) or over it,
// inside it only (inner). Knockout keeps the glow and drops the drawing.
class GlowPainter {
public:
    // How many pixels the glow reaches past the drawing on each side.
    static int reachX(const GlowFilter& glow);
    static int reachY(const GlowFilter& glow);
    static void apply(std::uint32_t* pixels, int width, int height, int stride, const GlowFilter& glow);
};

}  // namespace tivela
