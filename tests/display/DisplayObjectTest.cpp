/*
 * Checks the geometry of display objects: rotation, nested bounds, point conversion, scroll
 * windows, sizing and the numbered property slots that tweens use. Small filled boxes in nested
 * sprites give bounds that can be worked out by hand. Results that pass through transforms are
 * compared within a tiny tolerance. A last test covers the bounds that a graphics object gathers
 * from its own strokes and curves.
 */
#include "display/DisplayObject.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "display/Bitmap.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"

namespace tivela {
namespace {

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// Angles are kept above -180 and up to 180 inclusive, so -180 reads as 180 and 725 as 5. The
// setter and the tween slot must agree.
TEST(DisplayObjectTest, RotationIsKeptInHalfOpenRange) {
    const struct {
        double in, out;
    } cases[] = {{0, 0},     {180, 180}, {-180, 180}, {190, -170}, {540, 180}, {-190, 170},
                 {360, 0},   {-360, 0},  {179.5, 179.5}, {-179.5, -179.5}, {725, 5}, {-540, 180}};
    DisplayObject o;
    for (const auto& c : cases) {
        o.setRotation(c.in);
        EXPECT_DOUBLE_EQ(o.rotation(), c.out) << c.in;
        o.setProperty(Tweenable::ROTATION, c.in);
        EXPECT_DOUBLE_EQ(o.rotation(), c.out) << "slot " << c.in;
    }
}

TEST(DisplayObjectTest, BoundsOfNestedScaledAndRotatedObjects) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto shape = box(0, 0, 10, 20);
    inner->addChild(shape);
    outer->addChild(inner);
    inner->setX(100);
    inner->setScaleY(2);
    inner->setRotation(90);  // (x, y) -> (100 - 2y, x): the 10 x 20 box lies 40 wide, 10 high
    expectRect(shape->getBounds(outer.get()), 60, 0, 40, 10);
    expectRect(outer->getBounds(nullptr), 60, 0, 40, 10);
    expectRect(shape->getBounds(shape.get()), 0, 0, 10, 20);
    // Width and height are measured in the parent's space, after scaling and rotation, hence 40 by
    // 10 for a box of 10 by 20.
    EXPECT_NEAR(inner->width(), 40, 1e-9);
    EXPECT_NEAR(inner->height(), 10, 1e-9);
    // Into a sibling's space: the sibling's own placement is undone.
    auto sibling = std::make_shared<Sprite>();
    sibling->setX(50);
    sibling->setScaleY(0.5);
    outer->addChild(sibling);
    // In outer's space the box starts at x 60, which is 10 from the sibling at 50. Undoing the
    // sibling's vertical scale of 0.5 turns a height of 10 into 20.
    expectRect(shape->getBounds(sibling.get()), 10, 0, 40, 20);
    const Point g = shape->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 10, 1e-9);
    const Point back = shape->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayObjectTest, ScrollRectIsTheVisibleWindowAndShiftsTheContent) {
    auto clip = std::make_shared<Sprite>();
    auto content = box(0, 0, 200, 100);
    clip->addChild(content);
    clip->setX(10);
    clip->setScrollRect(Rectangle{50, 20, 60, 30});
    EXPECT_DOUBLE_EQ(clip->width(), 60);
    EXPECT_DOUBLE_EQ(clip->height(), 30);
    // In the clip's own space the bounds are the window itself. In the parent's space the window's
    // corner lies at the clip's position, so x is 10 and not 60.
    expectRect(clip->getBounds(nullptr), 50, 20, 60, 30);
    auto root = std::make_shared<Sprite>();
    root->addChild(clip);
    expectRect(clip->getBounds(root.get()), 10, 0, 60, 30);
    // Content point (50, 20) shows at the window's top-left corner.
    const Point g = content->localToGlobal({50, 20});
    EXPECT_NEAR(g.x, 10, 1e-9);
    EXPECT_NEAR(g.y, 0, 1e-9);
}

TEST(DisplayObjectTest, WidthAndHeightSettersScaleTheContent) {
    auto s = box(-5, 0, 20, 10);
    // The scale is the wanted size over the unscaled size: 60 / 20 gives 3, and 5 / 10 gives 0.5.
    s->setWidth(60);
    s->setHeight(5);
    EXPECT_DOUBLE_EQ(s->scaleX(), 3);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(s->width(), 60);
    s->setScaleX(-1);  // a mirrored object stays mirrored
    s->setWidth(40);
    EXPECT_DOUBLE_EQ(s->scaleX(), -2);
    s->setProperty(Tweenable::HEIGHT, 30);
    EXPECT_DOUBLE_EQ(s->getProperty(Tweenable::HEIGHT), 30);

    Sprite empty;
    // With no content there is no width to scale from, so the scale is left at 1.
    empty.setWidth(100);
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);
}

TEST(DisplayObjectTest, BitmapBoundsAreItsPixels) {
    Bitmap b(std::make_shared<BitmapData>(30, 20));
    b.setScaleX(2);
    EXPECT_DOUBLE_EQ(b.width(), 60);
    EXPECT_DOUBLE_EQ(b.height(), 20);
    b.setBitmapData(nullptr);
    EXPECT_DOUBLE_EQ(b.width(), 0);
}

TEST(DisplayObjectTest, StandardSlotsOnly) {
    DisplayObject o;
    // Names are looked up by the object's class. A plain display object has no frame or text, so
    // both give NONE, while a movie clip does answer to "frame".
    EXPECT_EQ(o.propertySlot("alpha"), Tweenable::ALPHA);
    EXPECT_EQ(o.propertySlot("frame"), Tweenable::NONE);
    EXPECT_EQ(o.propertySlot("text"), Tweenable::NONE);
    o.setProperty(o.propertySlot("alpha"), 1.5);  // not clamped
    EXPECT_DOUBLE_EQ(o.alpha(), 1.5);
}

TEST(GraphicsTest, BoundsCoverStrokesAndCurves) {
    Shape s;
    Graphics& g = s.graphics();
    EXPECT_TRUE(g.bounds().isEmpty());
    g.lineStyle(4, 0x000000);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    // A stroke 4 wide reaches 2 beyond the line on each side and at both ends, so a line of 10
    // measures 14 by 4.
    expectRect(g.bounds(), -2, -2, 14, 4);
    // With the stroke off, the curve adds no margin: the bounds now run from -2 down to its peak
    // at 10, a height of 12.
    g.lineStyle();
    g.moveTo(0, 0);
    g.curveTo(5, 20, 10, 0);  // the curve peaks at y = 10
    expectRect(g.bounds(), -2, -2, 14, 12);
    // The circle reaches 55 both ways, and bounds keep growing from -2 until clear(), which makes
    // 57.
    g.drawCircle(50, 50, 5);
    expectRect(g.bounds(), -2, -2, 57, 57);
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().isEmpty());
}

}  // namespace
}  // namespace tivela
