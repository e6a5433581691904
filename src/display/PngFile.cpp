#include "display/PngFile.hpp"

#include <cairo.h>

namespace tivela {

bool writePng(const std::filesystem::path& path, const std::uint32_t* argbPremultiplied, int width, int height,
              int stride) {
    if (!argbPremultiplied || width <= 0 || height <= 0 || stride < width * 4 || stride % 4 != 0) return false;
    // Cairo's PNG writer reads premultiplied ARGB32 and un-premultiplies it itself; it never writes the pixels.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(argbPremultiplied));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                         cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace tivela
