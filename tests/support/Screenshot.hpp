#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace tivela::test {

struct Rgb {
    int r = -1, g = -1, b = -1;
    int sum() const { return r + g + b; }
};

// One pixel of a PNG the program saved; -1s when the file or the point is not there.
inline Rgb pixelOf(const std::filesystem::path& file, int x, int y) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    Rgb rgb;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(png) &&
        y < cairo_image_surface_get_height(png)) {
        cairo_surface_flush(png);
        const auto* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        rgb = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
    cairo_surface_destroy(png);
    return rgb;
}

}  // namespace tivela::test
