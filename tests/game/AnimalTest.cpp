/*
 * Takes the buzzoid through its whole life: each rock laid counts it down once it is bought, the
 * last one brings it out ahead of the hero, and from there it either flees out of reach or is
 * caught and pays. The fixture sets up the pools, the run's counters and a resting hero, and the
 * tests then lay rocks, step frames or call the collision by hand. The animal, the shop level and
 * the counters are static state, so the teardown resets them after each test.
 */
#include "game/animals/Animal.hpp"

#include <gtest/gtest.h>

#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/Sparkle.hpp"
#include "game/animals/Buzzoid.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "models/ShopInfo.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Sequence.hpp"

namespace tivela {
namespace {

using test::WorldScene;

constexpr double S = 0.72;  // a 1280 x 720 screen

// The buzzoid of a run on the real art, the hero at rest at world (500, 1000).
class AnimalTest : public ::testing::Test {
protected:
    void SetUp() override {
        Particle::init();
        Sequence::init();
        Sparkle::init();
        Animal::init();
        RunStats::begin();
        RunParam::speed = 8 * S;
        WorldScene::placeHero(500, 1000);
    }
    void TearDown() override {
        // The shop's data outlives the fixture; a level left at 1 would let the buzzoid count down
        // in the test that needs it not bought.
        ShopInfo::DATA.item("buzzoid")->level = 0;
        Animal::resetAll();
        Sparkle::resetAll();
        RunStats::clear();
    }
    static Animal& buzzoid() { return *Animal::list().front(); }
    static void buy() { ShopInfo::DATA.item("buzzoid")->level = 1; }
    // A rock laid somewhere far from the hero.
    static void layRock(double x = 9000, double y = -3000) { buzzoid().init(x, y, 400, 200); }

    // As a member, the scene is built before SetUp and destroyed after TearDown, so it is there
    // for both. The 1 seeds its random source.
    WorldScene scene{1, 1280, 720, TIVELA_SOURCE_DIR "/assets"};
};

TEST_F(AnimalTest, NotBoughtItNeverCountsNorShows) {
    const int countdown = buzzoid().countdown();
    EXPECT_GE(countdown, 60);
    EXPECT_LE(countdown, 100);
    // 300 rocks are three times the longest countdown, so a buzzoid that counted would surely have
    // come out.
    for (int i = 0; i < 300; ++i) layRock();
    EXPECT_EQ(buzzoid().countdown(), countdown);
    EXPECT_FALSE(buzzoid().out());
    EXPECT_EQ(RunStats::current.beesShown, 0);
}

TEST_F(AnimalTest, BoughtItShowsOnTheRockThatEndsItsCountdownWhereTheHeroIs) {
    buy();
    const int countdown = buzzoid().countdown();
    // Lays one rock fewer than the countdown: from 60, these are 59 and the next one brings it
    // out.
    for (int i = 1; i < countdown; ++i) layRock(100.0 * i, -50.0 * i);
    EXPECT_FALSE(buzzoid().out());
    layRock(-7000, 4000);  // wherever the last rock lies
    ASSERT_TRUE(buzzoid().out());
    EXPECT_EQ(buzzoid().state(), Animal::APPROACHING);
    // One screen and a scaled margin ahead of the hero: 500 + 1280 + 72 = 1852.
    EXPECT_DOUBLE_EQ(buzzoid().worldX(), 500 + 1280 + 100 * S);
    EXPECT_DOUBLE_EQ(buzzoid().worldY(), 1000);
    EXPECT_EQ(RunStats::current.beesShown, 1);
    // Rocks laid while it is out go by; the reset draws a new countdown.
    for (int i = 0; i < 5; ++i) layRock();
    EXPECT_TRUE(buzzoid().out());
    EXPECT_LT(buzzoid().countdown(), 0);
    Animal::resetAll();
    EXPECT_FALSE(buzzoid().out());
    EXPECT_GE(buzzoid().countdown(), 60);
    EXPECT_FALSE(buzzoid().sequence()->visible());
    EXPECT_FALSE(buzzoid().collision().added());
}

TEST_F(AnimalTest, ItFleesPastFourTenthsOfTheScreenAndEscapesAHeroWhoOnlyRuns) {
    buy();
    for (int i = buzzoid().countdown(); i > 0; --i) layRock();
    ASSERT_TRUE(buzzoid().out());
    bool fled = false;
    int frames = 0;
    // The limit keeps a buzzoid that never leaves from hanging the test; the check after the loop
    // then fails instead.
    for (; frames < 5000 && buzzoid().out(); ++frames) {
        WorldScene::tick(25);
        // The hero moves before the animals update, so they react to where he is in this frame.
        WorldScene::placeHero(Hero::instance().x() + RunParam::speed, 1000);
        Animal::updateAll();
        if (!buzzoid().out()) break;
        const double sx = buzzoid().sequence()->x();
        // Only the first fleeing frame is checked, against 512 pixels, since it moves away again
        // afterwards.
        if (buzzoid().state() == Animal::FLEEING && !fled) {
            fled = true;
            EXPECT_LT(sx, 0.4 * 1280);
        }
    }
    // Fleeing faster than the hero runs, it never came near enough to join the pass.
    EXPECT_TRUE(fled);
    EXPECT_FALSE(buzzoid().out());
    EXPECT_FALSE(buzzoid().collision().added());
}

TEST_F(AnimalTest, CaughtByTheHeroItBurstsAndPaysARedMerkaba) {
    buy();
    for (int i = buzzoid().countdown(); i > 0; --i) layRock();
    ASSERT_TRUE(buzzoid().out());
    const std::size_t free = Sparkle::freeSparks();
    // Calls the contact directly, so the two need not overlap and no collision pass has to run.
    buzzoid().collide(Hero::instance());
    EXPECT_FALSE(buzzoid().out());
    EXPECT_EQ(RunStats::current.beesCaught, 1);
    // Stops the test here if no spark was taken, because back() on an empty list is undefined.
    ASSERT_EQ(Sparkle::freeSparks(), free - 1);
    EXPECT_TRUE(Sparkle::flying().back()->red());
    const auto& burst = static_cast<Buzzoid&>(buzzoid()).burst();
    EXPECT_TRUE(burst->visible());
    // Caught once: a second contact pays nothing.
    buzzoid().collide(Hero::instance());
    EXPECT_EQ(RunStats::current.beesCaught, 1);
}

}  // namespace
}  // namespace tivela
