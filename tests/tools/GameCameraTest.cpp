/*
 * Drives the one GameCamera instance through its target and checks where the view ends up, in
 * pixels. A test places the target, calls update() for one tick and reads the camera's position,
 * the world's offset or the distance scrolled. The wanted position puts the target a seventh of
 * the width from the left and at half the height, held back by the bound rectangle. Root's screen
 * size and scale are shared static state, so the fixture sets them first and restores them
 * afterwards.
 */
#include "tools/GameCamera.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "display/Shape.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

// The camera on a 1280 x 720 screen (SCALE 0.72) with a far lower border.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root::WIDTH = 1280;
        Root::HEIGHT = 720;
        Root::SCALE = 0.72;
        camera.reset();
        camera.setBoundRect({0, 0, 0, 1e6});
        camera.setPos(0, 0);
    }
    void TearDown() override {
        camera.setTarget(nullptr);
        camera.reset();
        Root::WIDTH = width;
        Root::HEIGHT = height;
        Root::SCALE = scale;
    }
    // Puts the target at (x, y) and the camera on it (from far enough to snap).
    void settleOn(double x, double y) {
        camera.reset();
        camera.target()->setX(x);
        camera.target()->setY(y);
        camera.update();
    }

    GameCamera& camera = GameCamera::instance();
    // These initialisers run when the fixture is constructed, before SetUp() overwrites Root, so
    // they hold the values to restore.
    unsigned width = Root::WIDTH, height = Root::HEIGHT;
    double scale = Root::SCALE;
};

TEST_F(CameraTest, HoldsTheTargetAtASeventhOfTheWidthAndMidHeight) {
    settleOn(1000, 1500);  // far from the view: snaps
    // 1280 / 7 is 182.857, so x is 1000 - 182.857 = 817.143, and y is 1500 - 360 = 1140. The
    // static xG and yG hold whole pixels with the sign turned, while the world keeps the fraction
    // in x.
    EXPECT_NEAR(camera.x(), 1000 - 1280.0 / 7, 1e-9);
    EXPECT_EQ(camera.y(), 1140);
    camera.update();
    EXPECT_EQ(camera.y(), 1140);
    EXPECT_EQ(GameCamera::xG, -817);
    EXPECT_EQ(GameCamera::yG, -1140);
    EXPECT_NEAR(camera.world()->x(), -817.142857, 1e-6);
    EXPECT_EQ(camera.world()->y(), -1140);
    EXPECT_EQ(camera.centerY(), 1500);
    EXPECT_NEAR(camera.offset().x, 1280.0 / 7, 1e-9);
    EXPECT_EQ(camera.offset().y, 360);
}

TEST_F(CameraTest, EasesTowardsTheTargetAndSnapsWhenFarBehind) {
    struct Case {
        double below;  // design units below the wanted height
        double moved;  // pixels the camera moves in one tick
    };
    // k = 0.1 + 0.2 x gap / 30 units: 0.7667 of a 100-unit gap; beyond 200 units the gap closes at once.
    for (const Case& c : {Case{100, 55}, Case{10, 1}, Case{250, 180}}) {
        // A gap of 100 units is 72 pixels, and 0.7667 of it is 55.2, so 55. A gap of 10 units is
        // 7.2 pixels with k = 0.1667, which makes 1.2, so 1. A gap of 250 units is past the limit
        // and the whole 180 pixels are covered.
        SCOPED_TRACE(c.below);
        settleOn(0, 1500);
        camera.target()->setY(1500 + c.below * Root::SCALE);
        camera.update();
        EXPECT_EQ(camera.y(), 1140 + c.moved);
    }
}

TEST_F(CameraTest, NeverShowsTheLastHundredUnitsAboveTheBoundsBottom) {
    camera.setBoundRect({0, 0, 0, 2160});  // BOUND on this screen
    // The 72 is 100 design units at scale 0.72, which gives 1368. The last target in the loop lies
    // far below, so the camera must rest exactly on this limit afterwards.
    const double lowest = 2160 - 720 - 72;
    for (double y : {1000.0, 2160.0, 5000.0, 1e6}) {
        settleOn(0, y);
        camera.update();
        EXPECT_LE(camera.y(), lowest);
    }
    EXPECT_EQ(camera.y(), lowest);
}

TEST_F(CameraTest, ConvertsBetweenWorldAndScreen) {
    settleOn(camera.offset().x, 1500);  // the camera at (0, 1140)
    ASSERT_EQ(camera.x(), 0);
    EXPECT_EQ(camera.getWorldToScreen({1000, 1500}), (Point{1000, 360}));
    const Point& fast = camera.getWorldToScreenFast({5, 1150});
    EXPECT_EQ(fast, (Point{5, 10}));
    Point p{5, 10};
    camera.screenToWorld(p);
    EXPECT_EQ(p, (Point{5, 1150}));

    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0, 1);
    box->graphics().drawRect(0, 0, 50, 50);
    camera.addChild(box);
    struct Case {
        double x, y;
        bool in;
    };
    // The view covers x from 0 to 1280 and y from 1140 to 1860, and the box is 50 wide and high.
    // At x = -49 one pixel column still shows; at -50 the box only touches the edge, which counts
    // as outside. At y = 1091 its bottom reaches 1141, one pixel inside.
    for (const Case& c : {Case{-49, 1840, true}, Case{-50, 1840, false}, Case{1279, 1100, true},
                          Case{1280, 1100, false}, Case{100, 1860, false}, Case{100, 1091, true}}) {
        box->setX(c.x);
        box->setY(c.y);
        EXPECT_EQ(camera.isInScreen(*box), c.in) << c.x << ", " << c.y;
    }
    // The camera outlives the test, so the box must leave its world or later tests would find it
    // there.
    camera.world()->removeChild(box);
}

TEST_F(CameraTest, APlainTargetMovesByTheStepAndSetPosStartsANewOne) {
    camera.setPos(-1, 300);
    EXPECT_EQ(camera.target()->x(), 0);
    camera.update(13);
    camera.update(13);
    EXPECT_EQ(camera.target()->x(), 26);
    // scrolled() is the movement of the last tick, 13, not the 26 of both ticks together.
    EXPECT_NEAR(camera.scrolled(), 13, 1e-9);
}

TEST_F(CameraTest, AJumpBackOfMoreThanAScreenTellsTheBackgroundMinusTheCameraX) {
    settleOn(5000, 1500);
    camera.reset();  // the run is over: the view starts again near the origin
    camera.setPos(30, 1500);
    camera.update();
    EXPECT_NEAR(camera.x(), 30 - 1280.0 / 7, 1e-9);
    // The new x is 30 - 182.857 = -152.857, so scrolled() gives 152.857. The plain difference from
    // the old x of about 4817 would have been near -4970.
    EXPECT_NEAR(camera.scrolled(), -(30 - 1280.0 / 7), 1e-9);
}

TEST_F(CameraTest, GoToSlidesTheTargetInFourTenthsOfASecond) {
    test::InstalledPlatform platform;
    Tween::init();
    camera.setPos(0, 100);
    // The string "+720" is relative, 100 + 720 = 820, while the number -50 further down is an
    // absolute height. Two updates of 200 ms make up the whole slide.
    camera.goTo("+720", 3);
    Root::TIMELAP = 200;
    Tween::updateAll();
    EXPECT_GT(camera.target()->y(), 100);
    EXPECT_LT(camera.target()->y(), 820);
    Tween::updateAll();
    EXPECT_DOUBLE_EQ(camera.target()->y(), 820);
    camera.goTo(-50);
    Tween::updateAll();
    Tween::updateAll();
    EXPECT_DOUBLE_EQ(camera.target()->y(), -50);
    Tween::init();
}

}  // namespace
}  // namespace tivela
