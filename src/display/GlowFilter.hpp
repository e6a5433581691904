#pragma once

#include <cstdint>

namespace tivela {

// A glow around (or inside) an object's drawing, as the art tools make it. Plain
// data: the rasteriser applies it when the object is drawn into a bitmap.
struct GlowFilter {
    std::uint32_t color = 0xFF0000;  // RGB
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

}  // namespace tivela
