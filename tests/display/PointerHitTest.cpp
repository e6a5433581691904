/*
 * Checks which object PointerHit picks for a point on the stage and which ancestors it lists for
 * it. The fixture lays two overlapping buttons on a stage, and each test changes order,
 * visibility, pointer flags or clipping and asks again at the same few points. At x 75 both
 * buttons lie under the point, at 25 only the lower one and at 125 only the upper one.
 */
#include "display/PointerHit.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "display/Bitmap.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"

namespace tivela {
namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// A stage with two overlapping buttons: `low` (0..100) under `high` (50..150),
// each a sprite holding a 100 x 100 shape.
class PointerHitTest : public ::testing::Test {
protected:
    // The child added last lies on top, so high covers low between x 50 and 100.
    void SetUp() override {
        stage = std::make_shared<Stage>();
        low = std::make_shared<Sprite>();
        high = std::make_shared<Sprite>();
        lowShape = box(0, 0, 100, 100);
        highShape = box(0, 0, 100, 100);
        low->addChild(lowShape);
        high->addChild(highShape);
        high->setX(50);
        stage->addChild(low);
        stage->addChild(high);
    }
    DisplayObject* at(double x, double y) { return PointerHit::target(*stage, x, y); }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> low, high;
    std::shared_ptr<Shape> lowShape, highShape;
};

TEST_F(PointerHitTest, TopMostDrawingWinsAndTheStageTakesTheRest) {
    EXPECT_EQ(at(75, 50), highShape.get());
    EXPECT_EQ(at(25, 50), lowShape.get());
    EXPECT_EQ(at(500, 500), stage.get());
    // Index 1 is the top of two children, so low now covers high.
    stage->setChildIndex(low, 1);
    EXPECT_EQ(at(75, 50), lowShape.get());
}

TEST_F(PointerHitTest, InvisibleSubtreesAreNeverHitButAlphaDoesNotMatter) {
    high->setVisible(false);
    EXPECT_EQ(at(75, 50), lowShape.get());
    high->setVisible(true);
    high->setAlpha(0);
    EXPECT_EQ(at(75, 50), highShape.get());
}

TEST_F(PointerHitTest, PointerFlags) {
    high->setPointerChildren(false);  // hits on its shape are its own
    EXPECT_EQ(at(75, 50), high.get());
    // With its children also off, nothing in high can take a hit: x 75 falls to low, and x 125,
    // where low does not reach, to the stage.
    high->setPointerEnabled(false);  // now it lets the pointer through to what lies below
    EXPECT_EQ(at(75, 50), lowShape.get());
    EXPECT_EQ(at(125, 50), stage.get());
    high->setPointerEnabled(true);
    high->setPointerChildren(true);
    highShape->setPointerEnabled(false);  // a disabled drawing counts for its enabled parent
    EXPECT_EQ(at(75, 50), high.get());
    // Even the stage no longer stands in as the target, so callers must expect null.
    stage->disableMouse();  // the whole screen locked
    EXPECT_EQ(at(75, 50), nullptr);
}

TEST_F(PointerHitTest, ScrollRectAndMaskClip) {
    high->setScrollRect(Rectangle{0, 0, 40, 100});  // shows x 50..90 on the stage
    EXPECT_EQ(at(75, 50), highShape.get());
    // x 95 is 45 in high's space, past the 40 shown, so the lower button gets it.
    EXPECT_EQ(at(95, 50), lowShape.get());
    high->setScrollRect(Rectangle{60, 0, 40, 100});  // content 60..100 shown at 50..90
    EXPECT_EQ(at(55, 50), highShape.get());
    // Local positions follow the scroll: 55 - 50 + 60 = 65.
    EXPECT_EQ(highShape->globalToLocal({55, 50}).x, 65);
    high->setScrollRect(std::nullopt);

    auto mask = box(0, 0, 10, 10);  // off the tree: placed in high's parent space
    // The mask covers x 70 to 80 and y 0 to 10 on the stage, so (75, 5) is inside it and (75, 50)
    // falls through to low.
    mask->setX(70);
    high->setMask(mask);
    EXPECT_EQ(at(75, 5), highShape.get());
    EXPECT_EQ(at(75, 50), lowShape.get());
}

TEST_F(PointerHitTest, BitmapsAndTextFields) {
    auto data = std::make_shared<BitmapData>(10, 10, true, 0);
    data->setPixel32(2, 3, 0x80FFFFFF);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setX(300);
    stage->addChild(bitmap);
    EXPECT_EQ(at(305, 5), bitmap.get());  // by its box, transparent pixels too
    // Testing by shape looks at the pixel: 302.5 - 300 and 3.5 fall in pixel (2, 3), the one that
    // was set.
    EXPECT_TRUE(bitmap->hitTestPoint(302.5, 3.5, true));
    EXPECT_FALSE(bitmap->hitTestPoint(305, 5, true));
    EXPECT_TRUE(bitmap->hitTestPoint(305, 5));

    auto field = std::make_shared<TextField>();
    field->setY(400);
    field->setWidth(80);
    field->setHeight(20);
    stage->addChild(field);
    // The field spans x 0 to 80 and y 400 to 420 and is hit by its box, even with no text.
    EXPECT_EQ(at(79, 419), field.get());
    EXPECT_EQ(at(81, 419), stage.get());
}

TEST_F(PointerHitTest, ChainRunsFromTargetToRoot) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    PointerHit::chain(at(75, 50), chain);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], highShape);
    EXPECT_EQ(chain[1], high);
    EXPECT_EQ(chain[2].get(), stage.get());
    // The vector is replaced, not appended to, so no target leaves it empty.
    PointerHit::chain(nullptr, chain);
    EXPECT_TRUE(chain.empty());
}

}  // namespace
}  // namespace tivela
