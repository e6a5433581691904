/*
 * Checks the static helpers of Root that scale art to the screen, rasterise it, measure it, lock
 * input, cover the screen and take display trees apart. The fixture fixes the screen at 1280 x 720
 * with a scale of 0.72, and the expected sizes follow from those numbers. Root keeps its stage,
 * locks and overlay in static state, so the fixture builds a new stage before a test and undoes
 * locks and overlay after it. The spotlight is compared pixel by pixel with a slower reference
 * picture drawn in full.
 */
#include "tools/Root.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/GlowFilter.hpp"
#include "display/Graphics.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x336699, 1);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

// A 1280 x 720 screen with a stage and the tween engine, as the helpers expect.
class RootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root::WIDTH = 1280;
        Root::HEIGHT = 720;
        Root::SCALE = 0.72;
        Root::STAGE = std::make_shared<Stage>();
        Tween::init();
    }
    void TearDown() override {
        // The overlay and the locks act on the stage, so both are undone before the stage is let
        // go.
        Root::hideBlackScreen();
        while (Root::lockCount() > 0) Root::unlockScreen();
        Root::STAGE.reset();
    }
    test::InstalledPlatform installed;
};

TEST_F(RootTest, OptimumDrawingFillsAPowerOfTwoBitmap) {
    const Root::OptimumBmp drawing = Root::drawOptimum(box(0, 0, 300, 100));
    // On screen the box is 300 * 0.72 = 216 by 72 pixels. 216 goes up to 256 and 72 goes down to
    // 64, the nearer power of two.
    EXPECT_EQ(drawing.bmp->width(), 256);
    EXPECT_EQ(drawing.bmp->height(), 64);
    // The scales bring the bitmap back to its screen size: 216 / 256 = 0.84375 and 72 / 64 =
    // 1.125.
    EXPECT_DOUBLE_EQ(drawing.scaleX, 0.84375);
    EXPECT_DOUBLE_EQ(drawing.scaleY, 1.125);
    // The art fills the bitmap to its corners.
    EXPECT_EQ(drawing.bmp->getPixel32(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(drawing.bmp->getPixel32(255, 63) >> 24, 0xFFu);
}

TEST_F(RootTest, OptimumDrawingKeepsArtLeftOfItsRegistrationPoint) {
    const Root::OptimumBmp drawing = Root::drawOptimum(box(-50, -20, 300, 100));
    // The offset is cut towards zero in bitmap pixels, then brought back to screen pixels by the
    // scale: -42 * 0.84375 = -35.4375.
    EXPECT_DOUBLE_EQ(drawing.offsetX, -42 * 216.0 / 256);  // whole pixels: -50 * 0.72 * 256 / 216 = -42.67
    EXPECT_DOUBLE_EQ(drawing.offsetY, -12 * 72.0 / 64);  // -20 * 0.72 * 64 / 72 = -12.8
    EXPECT_EQ(drawing.bmp->getPixel32(0, 0) >> 24, 0xFFu);
}

TEST_F(RootTest, OptimumDrawingOfNothingIsOnePixel) {
    const Root::OptimumBmp drawing = Root::drawOptimum(std::make_shared<Shape>());
    // A shape without any drawing has no size, and the bitmap is kept at one pixel instead of
    // zero.
    EXPECT_EQ(drawing.bmp->width(), 1);
    EXPECT_EQ(drawing.bmp->height(), 1);
}

TEST_F(RootTest, BitmapsAreDrawnAtTheScreenScale) {
    auto bitmap = Root::convertToBmp(box(0, 0, 300, 100));
    // 300 * 0.72 = 216 and 100 * 0.72 = 72, with no step to a power of two here.
    EXPECT_EQ(bitmap->bitmapData()->width(), 216);
    EXPECT_EQ(bitmap->bitmapData()->height(), 72);
    EXPECT_TRUE(bitmap->smoothing());
}

TEST_F(RootTest, ScaleWHFitsATallClipByItsHeight) {
    auto tall = box(0, 0, 100, 1000);
    // The limits are shares of the screen: 0.7 * 1280 = 896 wide and 0.5 * 720 = 360 high. Filling
    // the width would make this clip 8960 high, so the height decides: a scale of 0.36 and a width
    // of 36.
    Root::scaleWH(*tall, 0.7, 0.5);
    EXPECT_NEAR(tall->height(), 360, 1e-9);
    EXPECT_LT(tall->width(), 0.7 * 1280);
    EXPECT_DOUBLE_EQ(tall->scaleX(), tall->scaleY());

    auto wide = box(0, 0, 1000, 100);
    Root::scaleWH(*wide, 0.7, 0.5);
    // At a scale of 0.896 the height is 89.6, well under 360, so here the width decides.
    EXPECT_NEAR(wide->width(), 896, 1e-9);
}

TEST_F(RootTest, BoundsOfVisibleChildrenReachZero) {
    Sprite container;
    container.addChild(box(-50, 0, 40, 10));
    auto hidden = box(100, 100, 10, 10);
    hidden->setVisible(false);
    container.addChild(hidden);
    const Rectangle b = Root::getBounds(container);
    EXPECT_EQ(b.x, -50);
    // The visible box spans -50 to -10, but the bounds stretch on to 0. The hidden box would have
    // pushed them to 110.
    EXPECT_EQ(b.width, 50);

    Sprite empty;
    empty.addChild(hidden);
    EXPECT_EQ(Root::getBounds(empty), Rectangle{});
}

TEST_F(RootTest, LocksCountAndExtraUnlocksDoNoHarm) {
    Root::lockScreen();
    Root::lockScreen();
    Root::unlockScreen();
    EXPECT_FALSE(Root::STAGE->pointerInputEnabled);
    Root::unlockScreen();
    EXPECT_TRUE(Root::STAGE->pointerInputEnabled);
    // One unlock too many must not take the count below zero, or the next lock would merely bring
    // it back to 0 and leave input on.
    Root::unlockScreen();
    EXPECT_TRUE(Root::STAGE->pointerInputEnabled);
    Root::lockScreen();
    EXPECT_FALSE(Root::STAGE->pointerInputEnabled);
}

TEST_F(RootTest, AnOverlayReplacesTheOneShown) {
    Root::showBlackScreenWithHole(100, 100, 200, 80);
    Root::showBlackScreenWithHole(300, 100, 200, 80);
    ASSERT_EQ(Root::STAGE->numChildren(), 1);
    const auto& overlay = Root::STAGE->getChildAt(0);
    EXPECT_EQ(overlay->alpha(), 0);  // fading in towards 0.85
    auto* bitmap = dynamic_cast<Bitmap*>(overlay.get());
    ASSERT_NE(bitmap, nullptr);
    // This point is the centre of the second hole, which spans 300 to 500 by 100 to 180. The first
    // hole ends at x = 300, so a clear pixel here shows that the newer overlay is the one kept.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(400, 140) >> 24, 0u);  // the hole
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(10, 10) >> 24, 0xFFu);
    Root::hideBlackScreen();
    EXPECT_EQ(Root::STAGE->numChildren(), 0);
    EXPECT_FALSE(Root::blackScreenShown());
}

// The screen-wide cover with its hole, drawn whole through the glow: the picture the spotlight must keep.
BitmapData wholeCover(double x, double y, double w, double h) {
    Shape cover;
    Graphics& g = cover.graphics();
    g.beginFill(0x000000, 1);
    g.drawRect(0, 0, Root::WIDTH, Root::HEIGHT);
    // Inside the same fill, the overlap with the full rectangle is left out instead of painted,
    // which makes the hole.
    g.drawRoundRect(x, y, w, h, 20 * Root::SCALE, 10 * Root::SCALE);
    g.endFill();
    GlowFilter glow;
    glow.color = 0xFFFFFF;
    glow.blurX = glow.blurY = 3 * Root::SCALE;
    glow.strength = 5;
    glow.quality = 2;
    cover.setFilters({glow});
    BitmapData pixels(Root::WIDTH, Root::HEIGHT, true, 0);
    pixels.draw(cover);
    return pixels;
}

// Only the band around the hole goes through the glow, yet the picture is the
// whole cover's: the rim lit inside the hole, black all around, also for a
// hole at fractional places, against an edge, past a corner or off the screen.
TEST_F(RootTest, TheSpotlightsCoverIsTheWholeGlowingCover) {
    struct HoleCase {
        double x, y, w, h;
    };
    // The third hole runs from -30 to 150 and from 500 to 760, so it passes both the left and the
    // bottom edge. The last one lies wholly outside the screen.
    for (const HoleCase& c : {HoleCase{100, 100, 200, 80}, HoleCase{640.4, 300.7, 90.3, 61.9},
                              HoleCase{-30, 500, 180, 260}, HoleCase{1200, -40, 200, 120},
                              HoleCase{1400, 800, 50, 50}}) {
        const BitmapData expected = wholeCover(c.x, c.y, c.w, c.h);
        BitmapData drawn(Root::WIDTH, Root::HEIGHT, true, 0);
        Root::drawCoverWithHole(drawn, c.x, c.y, c.w, c.h);
        int differing = 0, worst = 0;
        for (int y = 0; y < Root::HEIGHT; ++y) {
            for (int x = 0; x < Root::WIDTH; ++x) {
                const std::uint32_t a = expected.getPixel32(x, y), b = drawn.getPixel32(x, y);
                int most = 0;
                // Compares the four 8-bit channels one by one and keeps the largest gap. The casts
                // to int come before the subtraction, since an unsigned difference below zero
                // would wrap round.
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                   static_cast<int>((b >> shift) & 0xFF)));
                // A gap of up to 2 out of 255 is accepted as rounding.
                differing += most > 2;
                worst = std::max(worst, most);
            }
        }
        // One check per hole, with the worst gap in the message, instead of one for each of
        // 921,600 pixels.
        EXPECT_EQ(differing, 0) << c.x << "," << c.y << " worst channel difference " << worst;
    }
}

TEST_F(RootTest, DeletingATreeReleasesItsBitmapsUnlessSoft) {
    for (bool soft : {false, true}) {
        SCOPED_TRACE(soft ? "soft" : "hard");
        auto pixels = std::make_shared<BitmapData>(4, 4);
        auto outer = std::make_shared<Sprite>();
        auto inner = std::make_shared<Sprite>();
        auto bitmap = std::make_shared<Bitmap>(pixels);
        inner->addChild(bitmap);
        outer->addChild(inner);
        Root::STAGE->addChild(outer);
        Root::deleteObject(outer, soft);
        EXPECT_EQ(Root::STAGE->numChildren(), 0);
        EXPECT_EQ(outer->numChildren(), 0);
        EXPECT_EQ(inner->numChildren(), 0);
        EXPECT_EQ(bitmap->bitmapData(), nullptr);
        // Both modes empty the tree and detach the bitmap's pixels, but a soft delete leaves the
        // pixels usable for other holders. The test keeps its own pointer so it can still ask.
        EXPECT_EQ(pixels->disposed(), !soft);
    }
    // A null object is accepted, and the test passes if the call returns.
    Root::deleteObject(nullptr);
}

}  // namespace
}  // namespace tivela
