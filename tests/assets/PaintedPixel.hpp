#pragma once

#include <cairo.h>

#include <cstdint>

#include "display/VectorContent.hpp"

namespace tivela::test {

// The premultiplied pixel at (x, y) of the content's own space, painted by
// the content alone into a surface that covers (-50, -50) to (250, 250).
inline std::uint32_t paintedAt(const VectorContent& content, double x, double y) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, 50, 50);
    content.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    const std::uint32_t pixel =
        pixels[int(y + 50) * cairo_image_surface_get_stride(surface) / 4 + int(x + 50)];
    cairo_surface_destroy(surface);
    return pixel;
}

}  // namespace tivela::test
