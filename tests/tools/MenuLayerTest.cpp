/*
 * Follows the menu layer as it slides between the lower screen and an upper one placed a screen
 * height above it. goUp() and goDown() start tweens that move the layer and the camera's target
 * together and lock pointer input until they end. The layer, its up mark, the tweens and the lock
 * count are static, so TearDown() undoes them in a fixed order. Time stands still until a test
 * calls until(), which makes the state before, during and after a move visible.
 */
#include "tools/MenuLayer.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

// A move ends on the first tick at or after its length: 0.4 s is exactly 25 ticks, while 0.5 s is
// reached on the 32nd, at 512 ms. That is why the tests look at 496 and 512.
constexpr int TICK_MS = 16;

std::shared_ptr<Sprite> at(double y) {
    auto s = std::make_shared<Sprite>();
    s->setY(y);
    return s;
}

// The menu layer on a 1280 x 720 stage, the camera on a plain target, time
// moved by ticks of 16 ms through the tween engine.
class MenuLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root::HEIGHT = 720;
        Root::STAGE = stage;
        Tween::init();
        GameCamera::instance().reset();
        GameCamera::instance().setPos(0, 1000);
    }
    void TearDown() override {
        if (MenuLayer::up()) MenuLayer::goDown();  // the only way to clear the mark
        // Drops the tween that goDown() has just started, whose end would have unlocked the input;
        // the loop below gives those locks back by hand.
        Tween::init();
        MenuLayer::destroy();
        while (Root::lockCount() > 0) Root::unlockScreen();
        GameCamera::instance().setTarget(nullptr);
        GameCamera::instance().reset();
        Root::STAGE = formerStage;
        Root::HEIGHT = formerHeight;
    }
    // Moves time on until `ms` have passed since the start of the test.
    void until(int ms) {
        // Counts from the start of the test, not from the last call, and runs whole ticks only, so
        // a time that is no multiple of 16 stops at the tick before it.
        for (; elapsed + TICK_MS <= ms; elapsed += TICK_MS) {
            Root::TIMELAP = TICK_MS;
            Tween::updateAll();
        }
    }

    // Set at construction, before SetUp() changes Root, so these are the values to put back.
    std::shared_ptr<Stage> formerStage = Root::STAGE;
    unsigned formerHeight = Root::HEIGHT;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    int elapsed = 0;
};

TEST_F(MenuLayerTest, UpperScreenObjectsAreSeenWhereTheyArePlaced) {
    auto main = at(100);
    MenuLayer::addChild(main);
    ASSERT_NE(MenuLayer::clip(), nullptr);
    EXPECT_EQ(MenuLayer::clip()->parent(), stage.get());
    auto upper = at(100);
    MenuLayer::addChildUp(upper);
    EXPECT_EQ(main->y(), 100);
    // The upper screen lies at negative heights: an object meant for 100 is stored at 100 - 720 =
    // -620. Once the layer has moved down by 720 it shows at 100.
    EXPECT_EQ(upper->y(), 100 - 720);

    MenuLayer::goUp();
    auto shop = at(50);
    MenuLayer::addChild(shop);  // right after going up: on the upper screen
    EXPECT_EQ(shop->y(), 50 - 720);
    auto more = at(30);
    MenuLayer::addChildUp(more);
    EXPECT_EQ(more->y(), 30 - 720);
    until(400);
    EXPECT_EQ(MenuLayer::clip()->y(), 720);
    EXPECT_EQ(GameCamera::instance().target()->y(), 1000 - 720);
    EXPECT_EQ(shop->localToGlobal({0, 0}).y, 50);
}

TEST_F(MenuLayerTest, GoingDownReleasesEverythingOfTheUpperScreen) {
    auto main = at(0);
    auto low = at(700);
    MenuLayer::addChild(main);
    MenuLayer::addChild(low);
    MenuLayer::goUp();
    until(400);
    auto shop = at(0);
    // Chosen close to the border between the screens: the panel is stored at 650 - 720 = -70 and
    // must go, while "low" at 700 must stay.
    auto panel = at(650);
    MenuLayer::addChild(shop);
    MenuLayer::addChild(panel);
    panel->addChild(at(10));
    MenuLayer::goDown();
    until(400 + 496);
    // After 31 ticks of the way down all four children are still there, so nothing vanishes while
    // it can be seen.
    EXPECT_EQ(MenuLayer::clip()->numChildren(), 4);
    until(400 + 512);
    EXPECT_FALSE(MenuLayer::up());
    EXPECT_EQ(MenuLayer::clip()->y(), 0);
    ASSERT_EQ(MenuLayer::clip()->numChildren(), 2);
    EXPECT_EQ(MenuLayer::clip()->getChildAt(0), main);
    EXPECT_EQ(MenuLayer::clip()->getChildAt(1), low);
    EXPECT_EQ(panel->parent(), nullptr);
    // The panel's own child is taken out too, so the release goes deeper than the layer's direct
    // children.
    EXPECT_EQ(panel->numChildren(), 0);
    EXPECT_EQ(GameCamera::instance().target()->y(), 1000);
}

TEST_F(MenuLayerTest, InputIsLockedForTheMovesAndUntilTheLastOfOverlappingOnes) {
    MenuLayer::goUp();
    EXPECT_FALSE(stage->pointerInputEnabled);
    until(384);
    EXPECT_FALSE(stage->pointerInputEnabled);
    until(416);
    EXPECT_TRUE(stage->pointerInputEnabled);

    MenuLayer::goDown();  // at 416
    until(416 + 496);
    EXPECT_FALSE(stage->pointerInputEnabled);
    until(416 + 512);
    EXPECT_TRUE(stage->pointerInputEnabled);

    // Up at 928, down again 0.2 s later: locked until the down's 0.5 s are over.
    MenuLayer::goUp();
    until(928 + 208);
    MenuLayer::goDown();
    until(928 + 416);
    // Both moves took a lock of their own. The first has been released by now, and the second,
    // started at 1136, keeps the input closed.
    EXPECT_EQ(Root::lockCount(), 1);
    EXPECT_FALSE(stage->pointerInputEnabled);
    until(1136 + 496);
    EXPECT_FALSE(stage->pointerInputEnabled);
    until(1136 + 512);
    EXPECT_TRUE(stage->pointerInputEnabled);
    EXPECT_EQ(Root::lockCount(), 0);
}

TEST_F(MenuLayerTest, DestroyKeepsTheMarkAndAReleaseDueLeavesANewLayerAlone) {
    MenuLayer::goUp();
    until(400);
    MenuLayer::destroy();
    EXPECT_EQ(MenuLayer::clip(), nullptr);
    EXPECT_TRUE(MenuLayer::up());
    auto shop = at(0);
    MenuLayer::addChild(shop);  // a new layer, the upper screen still marked
    EXPECT_EQ(shop->y(), -720);

    MenuLayer::goDown();
    MenuLayer::destroy();
    // A height of -5 would count as the upper screen. If the release still due from goDown()
    // looked at whatever layer is current, it would take this child away.
    auto fresh = at(-5);
    MenuLayer::addChild(fresh);
    until(400 + 512);
    EXPECT_EQ(fresh->parent(), MenuLayer::clip().get());
    // The lock comes off on time although the layer it was taken for is gone.
    EXPECT_EQ(Root::lockCount(), 0);
}

TEST_F(MenuLayerTest, FadeInStartsTransparentAndEndsOpaque) {
    MenuLayer::addChild(at(0));
    MenuLayer::fadeIn();
    EXPECT_EQ(MenuLayer::clip()->alpha(), 0);
    until(192);
    // The fade starts late: at 192 ms nothing has changed yet. The values fit a wait of 0.2 s and
    // a fade of 0.4 s, which is half done at 400 ms and over at 600.
    EXPECT_EQ(MenuLayer::clip()->alpha(), 0);
    until(400);
    EXPECT_NEAR(MenuLayer::clip()->alpha(), 0.5, 0.05);
    until(624);
    EXPECT_EQ(MenuLayer::clip()->alpha(), 1);
}

}  // namespace
}  // namespace tivela
