/*
 * Pins down how a bitmap stores, changes and copies its pixels. Colours go in and come out as
 * straight ARGB but lie in memory multiplied by their alpha, so comparisons after a round trip
 * allow for rounding. The other tests cover forced full alpha, the version counter and clipping at
 * the edges.
 */
#include "display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace tivela {
namespace {

// Gives the largest difference found in any of the four 8-bit channels, alpha included.
int channelGap(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

TEST(BitmapDataTest, PixelsAreStoredPremultipliedAndReadStraight) {
    BitmapData bmp(4, 4, true, 0);
    bmp.setPixel32(1, 1, 0x80FF4020);
    // Index 5 is y * width + x, that is 1 * 4 + 1.
    EXPECT_EQ(bmp.pixels()[5], 0x80802010u);  // each channel x 128/255, rounded
    EXPECT_LE(channelGap(bmp.getPixel32(1, 1), 0x80FF4020), 1);
    bmp.setPixel32(2, 1, 0xFF123456);
    EXPECT_EQ(bmp.getPixel32(2, 1), 0xFF123456u);
    bmp.setPixel32(3, 1, 0x00FFFFFF);  // fully transparent keeps no colour
    EXPECT_EQ(bmp.getPixel32(3, 1), 0u);
    EXPECT_EQ(bmp.getPixel32(9, 9), 0u);
    for (std::uint32_t a : {1u, 7u, 64u, 200u, 254u})
        for (std::uint32_t c : {0u, 1u, 99u, 255u}) {
            const std::uint32_t argb = a << 24 | c << 16 | c << 8 | c;
            const std::uint32_t back = BitmapData::unpremultiply(BitmapData::premultiply(argb));
            // The lower the alpha, the fewer levels a stored channel has. At alpha 1 it is 0 or 1,
            // so 99 comes back as 0, within the limit of 128; at alpha 200 the limit is 1.
            EXPECT_LE(channelGap(back, argb), int(255 / a / 2 + 1)) << std::hex << argb;
        }
}

TEST(BitmapDataTest, OpaqueBitmapsKeepFullAlpha) {
    BitmapData bmp(2, 2, false, 0x00112233);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF112233u);
    bmp.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFABCDEFu);
}

TEST(BitmapDataTest, EveryChangeBumpsTheVersion) {
    BitmapData bmp(8, 8);
    BitmapData other(8, 8);
    EXPECT_NE(bmp.id(), other.id());
    std::uint64_t v = bmp.version();
    // Compares with the version last seen and then remembers the new one, so each call answers for
    // the step just before it.
    auto changed = [&] {
        const bool c = bmp.version() != v;
        v = bmp.version();
        return c;
    };
    bmp.setPixel32(0, 0, 0xFF000000);
    EXPECT_TRUE(changed());
    bmp.fillRect({2, 2, 3, 3}, 0xFF00FF00);
    EXPECT_TRUE(changed());
    bmp.copyPixels(other, other.rect(), {0, 0});
    EXPECT_TRUE(changed());
    // Asking for writable access counts as a change, even though nothing is written here.
    bmp.writablePixels();
    EXPECT_TRUE(changed());
    bmp.dispose();
    EXPECT_TRUE(changed());
    EXPECT_EQ(bmp.width(), 0);
    EXPECT_TRUE(bmp.pixels().empty());
}

TEST(BitmapDataTest, FillAndCopyAreClipped) {
    BitmapData dst(4, 4, true, 0);
    // The rectangle covers x from -2 to 1 and y from 3 to 11, so only pixels (0, 3) and (1, 3) are
    // inside.
    dst.fillRect({-2, 3, 4, 9}, 0xFF0000FF);
    EXPECT_EQ(dst.getPixel32(1, 3), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(2, 3), 0u);
    EXPECT_EQ(dst.getPixel32(1, 2), 0u);

    BitmapData src(3, 3, true, 0x80FFFFFF);
    src.setPixel32(0, 0, 0xFFFF0000);
    dst.copyPixels(src, {0, 0, 3, 3}, {2, -1});  // only the lower-left 2 x 2 lands
    EXPECT_EQ(dst.getPixel32(2, 0), src.getPixel32(0, 1));
    EXPECT_EQ(dst.getPixel32(3, 1), src.getPixel32(1, 2));
    EXPECT_EQ(dst.getPixel32(1, 0), 0u);

    BitmapData under(1, 1, true, 0xFF0000FF);
    under.copyPixels(src, {1, 1, 1, 1}, {0, 0}, true);  // half white over blue
    EXPECT_LE(channelGap(under.getPixel32(0, 0), 0xFF8080FF), 1);
    under.copyPixels(src, {1, 1, 1, 1}, {0, 0});  // replacing
    EXPECT_EQ(under.getPixel32(0, 0), src.getPixel32(1, 1));
}

}  // namespace
}  // namespace tivela
