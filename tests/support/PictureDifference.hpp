/*
 * Measures with cairo how much two PNG files differ, as a mean, a share of pixels and a maximum.
 * The numbers are filled in only when both files load and have the same size, not empty; otherwise
 * they stay 0, which looks like a perfect match, so callers must check `comparable` first.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace tivela::test {

// How far two PNG pictures of the same size lie apart, channel by channel.
struct PictureDifference {
    bool comparable = false;  // both read, of one size
    double meanError = 0;     // mean absolute channel difference, 0 to 255
    // A difference of 16 does not count yet, 17 does.
    double shareOff = 0;      // share of pixels with a channel more than 16 apart
    int largest = 0;          // the largest channel difference
};

inline PictureDifference differenceOf(const std::filesystem::path& a, const std::filesystem::path& b) {
    cairo_surface_t* one = cairo_image_surface_create_from_png(a.c_str());
    cairo_surface_t* two = cairo_image_surface_create_from_png(b.c_str());
    PictureDifference d;
    const int w = cairo_image_surface_get_width(one), h = cairo_image_surface_get_height(one);
    // A file that cannot be read gives a surface in an error state, not null, so the status
    // decides here and both surfaces are destroyed below either way.
    if (cairo_surface_status(one) == CAIRO_STATUS_SUCCESS && cairo_surface_status(two) == CAIRO_STATUS_SUCCESS &&
        w == cairo_image_surface_get_width(two) && h == cairo_image_surface_get_height(two) && w * h > 0) {
        d.comparable = true;
        cairo_surface_flush(one);
        cairo_surface_flush(two);
        double sum = 0;
        long long off = 0;
        for (int y = 0; y < h; ++y) {
            // Rows are found by the stride, which may be longer than the pixels of a row.
            const auto* p = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(one) +
                                                                   y * cairo_image_surface_get_stride(one));
            const auto* q = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(two) +
                                                                   y * cairo_image_surface_get_stride(two));
            for (int x = 0; x < w; ++x) {
                int worst = 0;
                // Covers the three colour bytes; the top byte is left out.
                for (int shift : {16, 8, 0}) {
                    const int e = std::abs(int(p[x] >> shift & 0xFF) - int(q[x] >> shift & 0xFF));
                    sum += e;
                    worst = e > worst ? e : worst;
                }
                if (worst > 16) ++off;
                if (worst > d.largest) d.largest = worst;
            }
        }
        // For two pixels with a single channel 30 apart, the mean is 30 / 6 = 5, the share 1 / 2
        // and the largest 30.
        d.meanError = sum / (3.0 * w * h);
        d.shareOff = static_cast<double>(off) / (static_cast<double>(w) * h);
    }
    cairo_surface_destroy(one);
    cairo_surface_destroy(two);
    return d;
}

}  // namespace tivela::test
