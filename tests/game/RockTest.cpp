#include "game/Rock.hpp"

#include <gtest/gtest.h>

#include "collision/CollisionManager.hpp"
#include "game/Hero.hpp"
#include "game/managers/RockManager.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::WorldScene;

// A test rock of kind 0 with its top line at world (1000, 1500), the camera
// on the hero (SCALE 0.72: he stands 43 px above a top line), one base step a tick.
class Landing : public ::testing::Test {
protected:
    static constexpr int TOP = 1500;

    void SetUp() override {
        rock = RockManager::instance().placeRock(0, 1000, TOP);
        ASSERT_TRUE(rock);
        GameCamera::instance().setTarget(hero.clip());
        WorldScene::tick(25);
    }
    // The hero ends the tick at (x, y) after falling `fall` pixels; the
    // rock and the collision pass run as in a run's tick.
    void fallTo(double x, double y, double fall) {
        hero.setX(x);
        hero.setY(y);
        hero.speed = {0, fall};
        GameCamera::instance().update();
        RockManager::instance().updateMenu();
        CollisionManager::instance().update();
    }

    WorldScene scene{1};
    Hero& hero = Hero::instance();
    Rock* rock = nullptr;
};

TEST_F(Landing, AFallingHeroLandsWithHisFeetOnTheTopLine) {
    // His box's bottom goes from 5 above the top line to 5 below it.
    fallTo(1100, TOP + 5 - 43.2, 10);
    EXPECT_TRUE(rock->stoodOn());
    EXPECT_TRUE(rock->strip().added());
    EXPECT_TRUE(hero.onRock());
    EXPECT_EQ(hero.currentRock(), rock);
    EXPECT_EQ(hero.y(), TOP - 43);
    EXPECT_EQ(hero.speed.y, 0);
    EXPECT_EQ(hero.nextY, Hero::NO_NEXT_Y);

    // He runs on along it, then past its end.
    fallTo(1200, TOP - 43, 0);
    EXPECT_TRUE(hero.onRock());
    fallTo(rock->worldX() + rock->rockWidth() + 1, TOP - 43, 0);
    EXPECT_FALSE(rock->stoodOn());
    EXPECT_TRUE(hero.inAir());
}

TEST_F(Landing, OnlyAHeroComingDownFreelyOntoTheTopLands) {
    struct Case {
        const char* name;
        double y, fall;
        bool grip, surf;
    };
    const Case cases[] = {
        {"rising", TOP + 5 - 43.2, -10, false, false},
        {"already through the strip", TOP + 30 - 43.2, 10, false, false},
        {"hanging on the grip", TOP + 5 - 43.2, 10, true, false},
        {"riding the surf", TOP + 5 - 43.2, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grip) hero.createAnchor({1300, 1000});
        hero.setOnSurf(c.surf);
        fallTo(1100, c.y, c.fall);
        EXPECT_FALSE(rock->stoodOn());
        EXPECT_TRUE(hero.inAir());
        EXPECT_EQ(hero.speed.y, c.fall);
        hero.breakJoin();
        hero.setOnSurf(false);
    }
}

TEST_F(Landing, TheBoxIsComparedWithTheRocksScreenPosition) {
    // With the camera left of the world's origin a box overlapping the rock's
    // left end lies left of the rock's screen x: no landing. Further on the
    // same overlap lands.
    GameCamera& camera = GameCamera::instance();
    auto still = std::make_shared<DisplayObject>();
    camera.setTarget(still);
    still->setX(1000);
    still->setY(TOP);
    hero.setX(990);
    hero.setY(TOP + 5 - 43.2);
    hero.speed = {0, 10};
    camera.update();  // camera x 817: the rock at screen x 183
    RockManager::instance().updateMenu();
    ASSERT_TRUE(rock->strip().added());
    CollisionManager::instance().update();
    EXPECT_TRUE(rock->stoodOn());

    rock->reset();
    rock->init(50, TOP);
    still->setX(0);
    hero.setX(40);
    hero.setY(TOP + 5 - 43.2);
    hero.speed = {0, 10};
    camera.update();  // camera x -183: the rock at screen x 233, right of the box
    RockManager::instance().updateMenu();
    ASSERT_TRUE(rock->strip().added());
    CollisionManager::instance().update();
    EXPECT_FALSE(rock->stoodOn());
}

TEST_F(Landing, AHeroHighAboveTheTopIsPlacedAtHisNextUpdate) {
    hero.setX(1100);
    hero.setY(TOP - 100);
    hero.speed = {0, 10};
    hero.rect = {1100, TOP - 10, 36, 20};  // the box as the pass left it, meeting the strip
    GameCamera::instance().update();
    rock->collide(hero);
    EXPECT_TRUE(rock->stoodOn());
    EXPECT_EQ(hero.y(), TOP - 100);
    EXPECT_EQ(hero.nextY, TOP - 43);
    EXPECT_EQ(hero.speed.y, 0);
}

TEST_F(Landing, ARockTakenOutOfTheWorldLetsTheHeroFallAndLeavesTheList) {
    fallTo(1100, TOP + 5 - 43.2, 10);
    ASSERT_TRUE(hero.onRock());
    RockManager::instance().reset();
    EXPECT_FALSE(rock->activated());
    EXPECT_FALSE(rock->strip().added());
    EXPECT_TRUE(hero.inAir());
}

}  // namespace
}  // namespace tivela
