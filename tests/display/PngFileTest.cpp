/*
 * Writes a small picture to a temporary PNG and reads it back through cairo to prove that stride,
 * pixel order and alpha survive. It then checks that writePng returns false for what it cannot
 * write.
 */
#include "display/PngFile.hpp"

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

namespace tivela {
namespace {

TEST(PngFileTest, WritesStraightAlphaAndRejectsWhatItCannotWrite) {
    // The process id keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("tivela-png-" + std::to_string(getpid()) + ".png");
    // Rows padded to 3 pixels: the stride is honoured.
    const std::uint32_t pixels[] = {0xFFFF0000, 0x80008000, 0xDEADBEEF, 0x00000000, 0xFF0000FF, 0xDEADBEEF};
    ASSERT_TRUE(writePng(path, pixels, 2, 2, 12));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 2);
    EXPECT_EQ(cairo_image_surface_get_height(back), 2);
    const int stride = cairo_image_surface_get_stride(back);
    auto at = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(back) + y * stride)[x];
    };
    EXPECT_EQ(at(0, 0), 0xFFFF0000u);
    // Straight alpha turns this into full green at alpha 0x80, and cairo multiplies it back to
    // 0x80 on loading.
    EXPECT_EQ(at(1, 0), 0x80008000u);  // read back premultiplied as written
    EXPECT_EQ(at(0, 1), 0u);
    EXPECT_EQ(at(1, 1), 0xFF0000FFu);
    cairo_surface_destroy(back);
    std::filesystem::remove(path);

    EXPECT_FALSE(writePng("/nonexistent-folder/shot.png", pixels, 2, 2, 12));
    // Two pixels need 8 bytes, so a stride of 6 is too short for a row.
    EXPECT_FALSE(writePng(path, pixels, 2, 2, 6));
}

}  // namespace
}  // namespace tivela
