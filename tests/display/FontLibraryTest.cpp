/*
 * Checks text measuring and drawing with the real font, both directly and through text fields.
 * Installing the library points the static measuring hook of TextField at it, so fields size
 * themselves with the same numbers. The drawing test renders into a bitmap and finds where the ink
 * falls, and the last test swaps the face for one from a file and back.
 */
#include "display/FontLibrary.hpp"

#include <gtest/gtest.h>

#include "display/BitmapData.hpp"
#include "display/TextField.hpp"

namespace tivela {
namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibrary::install(); }
    // The hook is shared by all text fields, so the estimate is put back for tests that run
    // without the font.
    void TearDown() override { TextField::measure = &TextField::estimate; }

    // The columns holding ink, left and right, of a field drawn into a bitmap.
    static void inkColumns(const BitmapData& bmp, int& left, int& right) {
        // These starting values lie outside the bitmap on opposite sides, so the first inked pixel
        // replaces both. Without ink they stay as the bitmap's width and -1.
        left = bmp.width();
        right = -1;
        for (int y = 0; y < bmp.height(); ++y)
            for (int x = 0; x < bmp.width(); ++x)
                if (bmp.pixels()[std::size_t(y) * bmp.width() + x] >> 24) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
    }
};

TEST_F(FontLibraryTest, MeasuresWithTheGamesFace) {
    EXPECT_EQ(FontLibrary::faceFamily(), "Quicksand");
    TextFormat format;
    format.size = 20;
    // A wrap width of 0 means no wrapping, so the text stays on one line.
    const auto one = FontLibrary::measure("Run", format, 0);
    const auto more = FontLibrary::measure("Run far away", format, 0);
    EXPECT_GT(one.width, 10);
    EXPECT_GT(more.width, one.width * 2);
    EXPECT_NEAR(more.height, one.height, 0.01);
    EXPECT_GT(one.height, 20);
    EXPECT_LT(one.height, 40);
    // Half the width of the whole text forces at least one break, so the height is nearly twice
    // that of one line or more.
    const auto wrapped = FontLibrary::measure("Run far away", format, more.width / 2);
    EXPECT_GT(wrapped.height, one.height * 1.9);
    EXPECT_LE(wrapped.width, more.width / 2 + 0.01);
    format.size = 40;
    EXPECT_NEAR(FontLibrary::measure("Run", format, 0).width, 2 * one.width, 1);
    const double baseline = FontLibrary::baseline(format);  // at size 40
    EXPECT_GT(baseline, 25);
    EXPECT_LT(baseline, FontLibrary::measure("Run", format, 0).height);

    // Installed, it sizes fields.
    TextField field;
    field.setAutoSize("left");
    field.setText("Run far away");
    EXPECT_NEAR(field.textWidth(), FontLibrary::measure("Run far away", field.textFormat(), 0).width, 0.01);
    // The box is the text plus a gutter on each side.
    EXPECT_NEAR(field.boxWidth(), field.textWidth() + 2 * TextField::GUTTER, 0.01);
}

TEST_F(FontLibraryTest, DrawsInsideTheBoxAtItsAlignment) {
    TextFormat format;
    format.size = 16;
    format.color = 0xFFFFFF;
    int lefts[3], rights[3];
    const char* aligns[] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
        format.align = aligns[i];
        TextField field;
        field.setDefaultTextFormat(format);
        field.setText("Tivela");
        field.setWidth(150);
        field.setHeight(30);
        // The bitmap is larger than the field of 150 by 30, so ink spilling over the right edge
        // would show up.
        BitmapData bmp(200, 40, true, 0);
        bmp.draw(field);
        inkColumns(bmp, lefts[i], rights[i]);
        ASSERT_GE(lefts[i], 0) << aligns[i];
        EXPECT_LT(rights[i], 150) << aligns[i];
        // White ink, premultiplied.
        for (std::uint32_t p : bmp.pixels()) ASSERT_EQ(p & 0xFF, p >> 24);
    }
    EXPECT_LE(lefts[0], 4);
    EXPECT_GE(rights[2], 144);
    // The middle of the ink must lie near 75, half the field's width.
    EXPECT_NEAR((lefts[1] + rights[1]) / 2.0, 75, 2);
    EXPECT_NEAR(rights[0] - lefts[0], rights[2] - lefts[2], 1);
}

TEST_F(FontLibraryTest, FontFileOverridesTheFace) {
    // A file that cannot be loaded is refused, and the face in use stays.
    EXPECT_FALSE(FontLibrary::setFontFile("/nonexistent/font.ttf"));
    EXPECT_EQ(FontLibrary::faceFamily(), "Quicksand");
    TextFormat format;
    format.size = 20;
    const double quicksand = FontLibrary::measure("Tivela runs", format, 0).width;
    // This needs the DejaVu and Quicksand fonts installed at these paths.
    ASSERT_TRUE(FontLibrary::setFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_EQ(FontLibrary::faceFamily(), "DejaVu Sans");
    EXPECT_NE(FontLibrary::measure("Tivela runs", format, 0).width, quicksand);
    // The face is static too, and TearDown restores only the measuring hook, so the test ends on
    // the family it began with.
    ASSERT_TRUE(FontLibrary::setFontFile("/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"));
    EXPECT_EQ(FontLibrary::faceFamily(), "Quicksand");
    EXPECT_DOUBLE_EQ(FontLibrary::measure("Tivela runs", format, 0).width, quicksand);
}

}  // namespace
}  // namespace tivela
