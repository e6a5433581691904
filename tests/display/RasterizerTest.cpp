/*
 * Draws small display trees into in-memory bitmaps and checks single pixels against values worked
 * out by hand. Canvas starts fully transparent, so a pixel nobody painted reads as 0, and its
 * pixels are read premultiplied, with colour already scaled by alpha. The tests cover rotation,
 * clipping, vector drawing, group alpha, masks, glow filters, movie clips and opaque targets.
 */
#include "display/Rasterizer.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/VectorShape.hpp"

namespace tivela {
namespace {

// Pixels are packed as alpha, red, green, blue from the top byte down, so the shifts are 24, 16, 8
// and 0.
int channel(std::uint32_t p, int shift) { return int((p >> shift) & 0xFF); }
int alphaOf(std::uint32_t p) { return channel(p, 24); }

std::shared_ptr<Shape> filledRect(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// A canvas to draw into, read back as premultiplied pixels.
struct Canvas {
    explicit Canvas(int w = 100, int h = 100) : data(w, h, true, 0) {}
    // Reads the stored premultiplied words, row after row, where getPixel32 is used below for
    // opaque pixels.
    std::uint32_t at(int x, int y) const { return data.pixels()[std::size_t(y) * data.width() + x]; }
    BitmapData data;
};

TEST(RasterizerTest, RotatedHalfTransparentBitmapHasNoDarkFringe) {
    auto white = std::make_shared<BitmapData>(20, 20, true, 0xFFFFFFFF);
    auto bitmap = std::make_shared<Bitmap>(white, true);
    // Centres the 20 by 20 bitmap on the holder's origin, so the rotation turns it about its
    // middle.
    bitmap->setX(-10);
    bitmap->setY(-10);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(bitmap);
    holder->setX(50);
    holder->setY(50);
    holder->setRotation(45);  // a diamond reaching 14.1 pixels from (50, 50)
    holder->setAlpha(0.5);
    Sprite root;
    root.addChild(holder);
    Canvas canvas;
    // Drawing has to change the version, by which a user of the pixels can tell that they are new.
    const auto before = canvas.data.version();
    canvas.data.draw(root);
    EXPECT_NE(canvas.data.version(), before);

    EXPECT_NEAR(alphaOf(canvas.at(50, 50)), 128, 1);
    EXPECT_NEAR(alphaOf(canvas.at(62, 50)), 128, 1);  // on the diamond's axis
    // Pixel (58, 58) is 8 right and 8 down of the centre. The diamond holds points whose two
    // distances add up to at most 14.1, and 16 is beyond that.
    EXPECT_EQ(canvas.at(58, 58), 0u);                 // inside the unrotated square, outside the diamond
    EXPECT_EQ(canvas.at(5, 5), 0u);
    int partial = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = canvas.at(x, y);
            const int a = alphaOf(p);
            ASSERT_LE(a, 129) << x << "," << y;
            // White stays white at any coverage: premultiplied, every channel equals alpha.
            ASSERT_LE(std::abs(channel(p, 16) - a), 1) << x << "," << y;
            ASSERT_LE(std::abs(channel(p, 8) - a), 1) << x << "," << y;
            ASSERT_LE(std::abs(channel(p, 0) - a), 1) << x << "," << y;
            // Counts the edge pixels, covered only in part: more than nothing but clearly below
            // the 128 of the inside.
            partial += a > 0 && a < 120;
        }
    EXPECT_GT(partial, 20);  // the edges are anti-aliased
}

TEST(RasterizerTest, ScrollRectShowsItsWindowAtTheObjectsPlace) {
    auto window = std::make_shared<Sprite>();
    window->addChild(filledRect(0, 0, 100, 100, 0xFF0000));
    window->addChild(filledRect(10, 10, 5, 5, 0x0000FF));
    // Content x 10 to 30 appears at 5 to 25, so canvas pixel 24 shows content 29, past the blue
    // square that ends at 15.
    window->setScrollRect(Rectangle{10, 10, 20, 20});
    window->setX(5);
    window->setY(5);
    Sprite root;
    root.addChild(window);
    Canvas canvas;
    canvas.data.draw(root);
    EXPECT_EQ(canvas.at(5, 5), 0xFF0000FFu);    // content (10, 10)
    EXPECT_EQ(canvas.at(24, 24), 0xFFFF0000u);  // the window's last pixel
    EXPECT_EQ(canvas.at(25, 25), 0u);
    EXPECT_EQ(canvas.at(4, 4), 0u);
    EXPECT_EQ(canvas.at(60, 60), 0u);
}

TEST(RasterizerTest, GraphicsFillsStrokesAndCurvesLandWhereDrawn) {
    Shape shape;
    Graphics& g = shape.graphics();
    g.beginFill(0x00FF00);
    g.drawRect(0, 0, 40, 40);
    g.drawRect(10, 10, 20, 20);  // same fill: even-odd cuts a hole
    g.endFill();
    g.beginFill(0xFF0000, 0.5);
    g.drawCircle(70, 20, 10);
    g.endFill();
    g.lineStyle(4, 0x0000FF);
    g.moveTo(0, 60);
    g.lineTo(90, 60);
    // Calling it with no arguments ends the line style, so the white fill that follows gets no
    // outline.
    g.lineStyle();
    g.beginFill(0xFFFFFF);
    g.moveTo(0, 100);
    // Halfway along, a quadratic curve is at (100 + 2 * 60 + 100) / 4 = 80. So y 85 is filled and
    // 78 is not, and near the left end the curve is still below y 90.
    g.curveTo(50, 60, 100, 100);  // its middle reaches y 80
    g.endFill();
    Canvas canvas;
    canvas.data.draw(shape, {1, 0, 0, 1, 0, 0});
    const struct {
        int x, y;
        std::uint32_t premultiplied;
    } expected[] = {
        {5, 5, 0xFF00FF00},   {35, 20, 0xFF00FF00}, {20, 20, 0},           // ring and hole
        {70, 20, 0x80800000}, {70, 35, 0},                                  // half red circle
        {45, 60, 0xFF0000FF}, {45, 57, 0},          {95, 60, 0},           // 4-pixel line, round cap
        {50, 85, 0xFFFFFFFF}, {50, 78, 0},          {5, 90, 0},            // under the curve only
    };
    for (const auto& e : expected) {
        const std::uint32_t p = canvas.at(e.x, e.y);
        // Each channel may be off by one, to leave room for rounding in the blend.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(channel(p, shift), channel(e.premultiplied, shift), 1)
                << e.x << "," << e.y << " got " << std::hex << p;
    }
}

TEST(RasterizerTest, ContainerAlphaFadesOverlapsAsOne) {
    auto group = std::make_shared<Sprite>();
    group->addChild(filledRect(0, 0, 30, 30, 0xFFFFFF));
    group->addChild(filledRect(10, 10, 30, 30, 0xFFFFFF));
    // The children are composed first and then faded together. Fading each alone would give 0.5 +
    // 0.5 * 0.5 = 0.75 in the overlap, an alpha of about 191.
    group->setAlpha(0.5);
    Sprite root;
    root.addChild(group);
    Canvas canvas;
    canvas.data.draw(root);
    EXPECT_NEAR(alphaOf(canvas.at(5, 5)), 128, 1);
    EXPECT_NEAR(alphaOf(canvas.at(20, 20)), 128, 1);  // not 0.75 where they overlap
}

TEST(RasterizerTest, MasksClipToTheirBoundsAndAreNotDrawnThemselves) {
    auto content = filledRect(0, 0, 100, 100, 0xFF0000);
    auto mask = filledRect(0, 0, 10, 10, 0x00FF00);
    mask->setX(20);
    mask->setY(30);
    auto hidden = filledRect(0, 0, 100, 100, 0x0000FF);
    hidden->setVisible(false);
    Sprite root;
    root.addChild(content);
    // The mask is in the tree above the content, so it would paint its square green if it were
    // drawn as well.
    root.addChild(mask);
    root.addChild(hidden);
    content->setMask(mask);
    Canvas canvas;
    canvas.data.draw(root);
    // The moved mask covers x 20 to 30 and y 30 to 40. Red here also shows that the invisible blue
    // sheet on top was skipped.
    EXPECT_EQ(canvas.at(25, 35), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(15, 35), 0u);
    EXPECT_EQ(canvas.at(25, 45), 0u);
}

TEST(RasterizerTest, OuterGlowSpreadsBehindTheDrawingAndInnerStaysInside) {
    // Black, so any red in the result comes from the glow. Each variant gets a fresh square with
    // filters of its own.
    auto square = [] { return filledRect(20, 20, 20, 20, 0x000000); };
    GlowFilter glow;
    glow.color = 0xFF0000;
    glow.blurX = glow.blurY = 9;
    glow.strength = 2;
    glow.quality = 2;

    auto outer = square();
    outer->setFilters({glow});
    Canvas a(60, 60);
    a.data.draw(*outer);
    EXPECT_EQ(a.at(30, 30), 0xFF000000u);  // the drawing itself, on top
    // The square ends at x 40, so this pixel lies just outside it, where only the glow can paint.
    const std::uint32_t beside = a.at(42, 30);
    EXPECT_GT(alphaOf(beside), 60);
    EXPECT_EQ(channel(beside, 16), alphaOf(beside));  // pure red, premultiplied
    EXPECT_EQ(channel(beside, 8), 0);
    EXPECT_LT(alphaOf(a.at(46, 30)), alphaOf(beside));  // fading out
    EXPECT_EQ(a.at(2, 2), 0u);

    glow.inner = true;
    auto inner = square();
    inner->setFilters({glow});
    Canvas b(60, 60);
    b.data.draw(*inner);
    // The same pixel beside the square stays empty, as an inner glow paints only where the drawing
    // is.
    EXPECT_EQ(b.at(42, 30), 0u);
    EXPECT_GT(channel(b.at(21, 30), 16), 60);  // red near the inside edge
    // The glow tints the drawing without making it less opaque.
    EXPECT_EQ(alphaOf(b.at(21, 30)), 255);

    // The same settings object is used again, so the inner flag has to go back before the knockout
    // is tried.
    glow.inner = false;
    glow.knockout = true;
    auto knocked = square();
    knocked->setFilters({glow});
    Canvas c(60, 60);
    c.data.draw(*knocked);
    // Knockout leaves out the drawing and what lies behind it, and keeps the glow around it.
    EXPECT_EQ(c.at(30, 30), 0u);
    EXPECT_GT(alphaOf(c.at(42, 30)), 60);
}

TEST(RasterizerTest, ClipsCurrentFramesVectorContentAndOpaqueTargets) {
    // A clip draws the children of its current frame only.
    MovieClip clip;
    auto red = filledRect(0, 0, 10, 10, 0xFF0000), blue = filledRect(0, 0, 10, 10, 0x0000FF);
    clip.addFrame({"", {{red, {}, {}}}});
    clip.addFrame({"", {{blue, {}, {}}}});
    // Frames count from 1, so this is the second one added, the blue square.
    clip.gotoAndStop(2);
    Canvas canvas(20, 20);
    canvas.data.draw(clip);
    EXPECT_EQ(canvas.at(5, 5), 0xFF0000FFu);

    // Vector content paints in its own units through the matrix given.
    struct Square : VectorContent {
        // The 4 by 4 units given here are the same area that paint fills.
        Rectangle bounds() const override { return {0, 0, 4, 4}; }
        void paint(cairo_t* cr) const override {
            cairo_set_source_rgb(cr, 0, 1, 0);
            cairo_rectangle(cr, 0, 0, 4, 4);
            cairo_fill(cr);
        }
    };
    VectorShape vector(std::make_shared<Square>());
    BitmapData opaque(20, 20, false, 0xFF000000);
    // Scaled by 2 and moved by 10, the square would span 10 to 18. The clip ends it at 15, so x 16
    // keeps the black background.
    opaque.draw(vector, {2, 0, 0, 2, 10, 10}, Rectangle{0, 0, 15, 20});  // clipped at x 15
    EXPECT_EQ(opaque.getPixel32(12, 12), 0xFF00FF00u);
    EXPECT_EQ(opaque.getPixel32(16, 12), 0xFF000000u);
    EXPECT_EQ(opaque.getPixel32(5, 5), 0xFF000000u);
    // A target made without transparency must keep full alpha in every pixel, painted or not.
    for (std::uint32_t p : opaque.pixels()) ASSERT_EQ(alphaOf(p), 255);
}

}  // namespace
}  // namespace tivela
