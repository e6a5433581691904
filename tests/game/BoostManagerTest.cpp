/*
 * Checks, frame by frame, when a boost fruit comes, which kind it is and how it ends: eaten, lost
 * along with Benny, or missed. A test sets the plant levels in the shared shop table and then
 * calls reset, which draws the next kind and wait; frames run the wait down until the fruit moves.
 * The hero, Benny and the manager are shared instances that outlive a test, so SetUp puts them
 * back to a known start. Kinds and waits are random, hence the checks on ranges and shares.
 */
#include "game/managers/BoostManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "collision/CollisionManager.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "models/RunParam.hpp"
#include "models/ShopInfo.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::WorldScene;

// Bubbles of a fruit's burst in the air.
int bubbles() {
    const auto bubble = Particle::picture("BubbleParticleAsset");
    const auto cluster = Particle::picture("BubbleParticle1Asset");
    return static_cast<int>(std::count_if(
        Particle::masterList().begin(), Particle::masterList().end(), [&](const auto& p) {
            // Particles whose life has run out are skipped, so the difference of two counts shows
            // a burst even if old entries stay in the master list.
            return p->lifeTime > 0 && (p->bitmapData() == bubble || p->bitmapData() == cluster);
        }));
}

// A run on a 1280 x 720 screen (SCALE 0.72), the hero standing still high in
// the sky, at run speed 8 x SCALE; frames of one base step.
class BoostManagerTest : public ::testing::Test {
protected:
    static constexpr double S = 0.72;

    void SetUp() override {
        Particle::init();
        benny.init();
        manager.init();
        RunParam::speed = 8 * S;
        placeHero(2000, -2000);
        // With no plant grown at the start, the levels a test sets are the ones that decide its
        // fruit.
        plants(0, 0, 0);
    }

    // The shop levels of "dleish", "magnot" and "sorfit".
    static void plants(int shield, int magnet, int surf) {
        const std::array<int, 3> levels{shield, magnet, surf};
        // The position in the array is the kind, so the order must stay that of PLANT_LIST.
        for (std::size_t kind = 0; kind < levels.size(); ++kind)
            ShopInfo::DATA.item(BoostManager::PLANT_LIST[kind])->level = levels[kind];
    }
    static void placeHero(double x, double y) { WorldScene::placeHero(x, y); }
    void frame(int ms = 25) {
        // The clock ticks first because the manager's wait and drift go by the time step. The
        // collision pass is left to runIntoFruit.
        WorldScene::tick(ms);
        manager.update();
        Particle::updateAll();
    }
    // Benny caught, and frames until the fruit floats in.
    void waitForFruit() {
        benny.setFollow();
        // 2000 frames of 40 ms are 80 s, well over the 23.5 s that a wait at level 1 may take.
        for (int i = 0; i < 2000 && !manager.moving(); ++i) frame(40);
        ASSERT_TRUE(manager.moving());
    }
    // The hero on the fruit, and the collision pass.
    void runIntoFruit() {
        const Bitmap& fruit = *manager.fruit();
        placeHero(fruit.x() + fruit.width() / 2, fruit.y() + fruit.height() / 2);
        CollisionManager::instance().update();
    }

    WorldScene scene{4};
    Hero& hero = Hero::instance();
    Benny& benny = Benny::instance();
    BoostManager& manager = BoostManager::instance();
};

TEST_F(BoostManagerTest, WithEveryBoostPlantAtLevelZeroNoFruitEverComes) {
    manager.reset();
    EXPECT_EQ(manager.nextKind(), BoostManager::NO_FRUIT);
    EXPECT_EQ(manager.countdown(), BoostManager::NEVER);
    benny.setFollow();
    // This is 40 s with Benny caught, when a plant at level 1 would have brought a fruit within
    // 23.5 s.
    for (int i = 0; i < 1000; ++i) frame(40);
    EXPECT_FALSE(manager.moving());
    EXPECT_FALSE(manager.fruit()->visible());
}

TEST_F(BoostManagerTest, AKindIsDrawnByTheSquareOfItsPlantsLevel) {
    plants(0, 1, 2);
    // A reset draws by the weights held before it and then takes in the new levels, so this one
    // prepares the weights and its own draw is not counted.
    manager.reset();
    std::array<int, 3> drawn{};
    constexpr int DRAWS = 2000;
    for (int i = 0; i < DRAWS; ++i) {
        manager.reset();
        ++drawn[static_cast<std::size_t>(manager.nextKind())];
    }
    EXPECT_EQ(drawn[BoostManager::SHIELD], 0);
    // The weights are 0, 1 and 4, which gives shares of 0, 1/5 and 4/5. Over 2000 draws the
    // standard deviation is about 0.009, so 0.03 leaves room for three of them.
    EXPECT_NEAR(drawn[BoostManager::MAGNET] / double(DRAWS), 0.2, 0.03);
    EXPECT_NEAR(drawn[BoostManager::SURF] / double(DRAWS), 0.8, 0.03);
}

TEST_F(BoostManagerTest, AHigherLevelBringsTheFruitSooner) {
    struct Case {
        int level;
        double low, high;  // seconds
    };
    // Each level takes 2.5 s off the shortest wait and 3.5 s off the longest: at level 3 that is
    // 20 − 7.5 = 12.5 s and 27 − 10.5 = 16.5 s.
    for (const Case c : {Case{1, 17.5, 23.5}, Case{3, 12.5, 16.5}, Case{5, 7.5, 9.5}}) {
        SCOPED_TRACE(c.level);
        plants(c.level, 0, 0);
        manager.reset();
        double least = 1e9, most = 0;
        for (int i = 0; i < 200; ++i) {
            manager.reset();
            ASSERT_EQ(manager.nextKind(), BoostManager::SHIELD);
            least = std::min(least, manager.countdown());
            most = std::max(most, manager.countdown());
        }
        EXPECT_GE(least, c.low * 1000);
        EXPECT_LE(most, c.high * 1000);
        // At level 1 the range is 6 s wide, so the 200 draws must span more than 4.8 s; a constant
        // wait inside the range would fail.
        EXPECT_GT(most - least, (c.high - c.low) * 1000 * 0.8);  // spread over the range
    }
}

TEST_F(BoostManagerTest, ALevelBoughtBetweenRunsShortensTheFirstWaitButTheKindComesFromTheOldWeights) {
    plants(0, 0, 1);
    manager.reset();  // the weights: surf only
    plants(5, 5, 5);
    manager.reset();
    // The second reset still draws from the surf-only weights, while its wait already follows
    // level 5: 7.5 to 9.5 s instead of the 17.5 to 23.5 s of level 1.
    EXPECT_EQ(manager.nextKind(), BoostManager::SURF);
    EXPECT_GE(manager.countdown(), 7500);
    EXPECT_LE(manager.countdown(), 9500);

    std::array<int, 3> drawn{};
    for (int i = 0; i < 300; ++i) {
        manager.reset();
        ++drawn[static_cast<std::size_t>(manager.nextKind())];
    }
    // Equal levels give each kind about 100 of the 300 draws; 60 is low enough for chance not to
    // fail it.
    for (const int n : drawn) EXPECT_GT(n, 60);
}

TEST_F(BoostManagerTest, TheFruitFloatsInOneScreenAheadOnlyWhileBennyIsCaught) {
    plants(5, 0, 0);
    manager.reset();
    const double wait = manager.countdown();
    // Runs 4 s past the end of the wait, so that Benny's absence alone holds the fruit back and
    // the first frame after setFollow brings it.
    for (int i = 0; i * 40 < wait + 4000; ++i) frame(40);
    EXPECT_FALSE(manager.moving()) << "Benny is not with the hero";
    EXPECT_FALSE(manager.fruit()->visible());

    benny.setFollow();
    frame();
    ASSERT_TRUE(manager.moving());
    const Bitmap& fruit = *manager.fruit();
    EXPECT_TRUE(fruit.visible());
    ASSERT_TRUE(fruit.bitmapData());
    EXPECT_NEAR(fruit.x(), hero.clip()->x() + Root::WIDTH, 1e-9);
    EXPECT_NEAR(fruit.y(), hero.clip()->y(), 1e-9);
    EXPECT_TRUE(manager.collision().added());
    EXPECT_EQ(manager.collision().width, fruit.bitmapData()->width());

    // It drifts right at a fifth of the run speed.
    const double x = fruit.x();
    frame();
    // A 25 ms frame is one base step, so no time factor is needed: 5.76 / 5 = 1.152.
    EXPECT_NEAR(fruit.x() - x, 8 * S / 5, 1e-9);
}

TEST_F(BoostManagerTest, EatingAFruitGivesBennyItsFormAndBurstsIt) {
    struct Case {
        int shield, magnet, surf;
        bool (Benny::*form)() const;
    };
    for (const Case c :
         {Case{1, 0, 0, &Benny::shield}, Case{0, 1, 0, &Benny::magnet}, Case{0, 0, 1, &Benny::surf}}) {
        SCOPED_TRACE(testing::Message() << c.shield << c.magnet << c.surf);
        plants(c.shield, c.magnet, c.surf);
        benny.reset();
        manager.reset();
        manager.reset();  // the first draw still took the last case's weights
        waitForFruit();
        ASSERT_FALSE((benny.*c.form)());
        const int before = bubbles();
        runIntoFruit();

        EXPECT_TRUE((benny.*c.form)());
        // n & (n − 1) clears the lowest set bit, so 0 means one bit at most; the check above rules
        // out none at all.
        EXPECT_EQ(benny.bits() & (benny.bits() - 1), 0) << "one form only";
        EXPECT_FALSE(manager.moving());
        EXPECT_FALSE(manager.fruit()->visible());
        EXPECT_FALSE(manager.collision().added());
        EXPECT_EQ(bubbles() - before, 2 * BoostManager::BUBBLES);
        EXPECT_GE(manager.countdown(), 17500);  // a new wait
        benny.reset();
    }
}

TEST_F(BoostManagerTest, OnlyTheHeroEatsAndOnlyWhileBennyIsWithHim) {
    plants(1, 0, 0);
    manager.reset();
    waitForFruit();
    manager.collide(benny);
    EXPECT_TRUE(manager.moving());
    EXPECT_FALSE(benny.shield());

    // An obstacle may have knocked Benny loose earlier in the same pass.
    benny.release();
    // Without Benny the touch does nothing, and the fruit stays up until the next update notices
    // the loss.
    manager.collide(hero);
    EXPECT_TRUE(manager.moving());
    EXPECT_EQ(benny.bits(), 0);

    // Lost, Benny takes the fruit with him: it bursts at the next frame.
    const int before = bubbles();
    frame();
    EXPECT_FALSE(manager.moving());
    EXPECT_FALSE(manager.fruit()->visible());
    EXPECT_FALSE(manager.collision().added());
    EXPECT_EQ(bubbles() - before, 2 * BoostManager::BUBBLES);
}

TEST_F(BoostManagerTest, AMissedFruitGoesWithoutABurstAndTheNextWaitStarts) {
    plants(0, 3, 0);
    manager.reset();
    waitForFruit();
    const Bitmap& fruit = *manager.fruit();
    const int before = bubbles();
    // The camera keeps the hero a seventh of the width from the left edge, so the fruit's right
    // side lands 10 beyond that edge. The margin outweighs the 1.152 that the fruit drifts in the
    // frame.
    placeHero(fruit.x() + Root::WIDTH / 7.0 + fruit.width() + 10, fruit.y());
    frame();
    EXPECT_FALSE(manager.moving());
    EXPECT_FALSE(fruit.visible());
    EXPECT_FALSE(manager.collision().added());
    EXPECT_EQ(bubbles(), before);
    EXPECT_EQ(manager.nextKind(), BoostManager::MAGNET);
    EXPECT_GE(manager.countdown(), 12500);
    EXPECT_LE(manager.countdown(), 16500);
}

}  // namespace
}  // namespace tivela
