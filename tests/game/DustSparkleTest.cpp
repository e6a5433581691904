/*
 * Checks the effects around the hero: dust under his feet and jumps, and sparks that fly ahead and
 * turn into merkaba cubes. Sparkle::launch takes sparks from a fixed pool; their updates move them
 * and drop trail stars, and a landing adds a cube to CoinManager amid falling stars, if a cube is
 * free. The managers and particle lists are shared by all tests, so the fixture sets them up again
 * each time. Clock and updates are driven by hand, which lets the tests count exact frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "display/Stage.hpp"
#include "enums/ECoinType.hpp"
#include "game/Coin.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/Sparkle.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/DustManager.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"

namespace tivela {
namespace {

using test::WorldScene;

DustManager& dust() { return DustManager::instance(); }
CoinManager& cubes() { return CoinManager::instance(); }

// The cubes in the world of one kind.
int cubesOf(int type) {
    int n = 0;
    for (const auto& cube : cubes().coins()) n += cube->type() == type;
    return n;
}

// The living particles that show this picture.
std::vector<const Particle*> livingWith(const std::shared_ptr<BitmapData>& picture) {
    // Kinds are told apart by the picture object itself, not by its pixels, so the caller must
    // pass the very bitmap the particles show.
    std::vector<const Particle*> list;
    for (const auto& p : Particle::masterList())
        if (p->lifeTime > 0 && p->bitmapData() == picture) list.push_back(p.get());
    return list;
}

// One frame of the modules that move the effects.
void frame(int ms = 25) {
    // The clock moves first so that the updates after it see this frame's step. CoinManager and
    // DustManager are not stepped here.
    WorldScene::tick(ms);
    Sparkle::updateAll();
    Particle::updateAll();
    Sequence::updateAll();
}

// Frames until every spark has landed; how many it took.
int flyAll(int ms = 25) {
    // The limit of 1000 frames, 25 seconds at the default step, keeps a spark that never lands
    // from hanging the test; the caller's check of the pool then fails.
    int frames = 0;
    while (!Sparkle::flying().empty() && frames < 1000) {
        frame(ms);
        ++frames;
    }
    return frames;
}

class DustSparkleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Particle::init();
        Sequence::init();
        dust().init();
        cubes().init();
        cubes().reset();
        Sparkle::init();
        Hero::instance().setX(400);
        Hero::instance().setY(600);
    }
    WorldScene scene{7};
    // Members are built in order of declaration, so the scale is read after the scene has been
    // made. Expectations multiply design units by it.
    const double s = Root::SCALE;
};

TEST_F(DustSparkleTest, FeetDustComesByTheGroundCoveredNotByTime) {
    struct Case {
        double speed;  // design units per base step
        int every;     // calls between puffs
    };
    // Fourteen calls at speed 11 cover 154 units and thirteen only 143; eight at 20 and four at 40
    // cover 160, one call fewer 140 and 120. All three fit one fixed distance between puffs, above
    // 143 and at most 154. The loop never ticks the clock, so the spacing comes from the speed
    // alone.
    for (const Case c : {Case{11, 14}, Case{20, 8}, Case{40, 4}}) {
        SCOPED_TRACE(c.speed);
        dust().init();
        RunParam::speed = c.speed * s;
        std::vector<int> puffs;
        for (int call = 1; call <= 40; ++call) {
            const int before = dust().steps();
            dust().showFeetDust(100, 200);
            if (dust().steps() > before) puffs.push_back(call);
        }
        ASSERT_FALSE(puffs.empty());
        EXPECT_EQ(puffs[0], 1);  // the very first step puffs
        for (std::size_t i = 1; i < puffs.size(); ++i) EXPECT_EQ(puffs[i] - puffs[i - 1], c.every);
    }
}

TEST_F(DustSparkleTest, FeetPuffsAlternateLikeFeetAndComeBackToTheirPoolOfFifteen) {
    RunParam::speed = 200 * s;  // a puff at every call
    const Sprite& world = *GameCamera::instance().world();
    // One call more than the pool holds: the step is still counted, though no puff is left to
    // show.
    for (int call = 1; call <= DustManager::PUFFS + 1; ++call) dust().showFeetDust(100, 200);
    EXPECT_EQ(dust().steps(), DustManager::PUFFS + 1);
    EXPECT_EQ(dust().freePuffs(), 0u);  // the sixteenth found none

    int odd = 0, even = 0;
    for (const auto& child : world.children()) {
        const auto* puff = dynamic_cast<const Sequence*>(child.get());
        if (!puff || !puff->visible()) continue;
        EXPECT_EQ(puff->x(), 100);
        // Calls 1, 3 and on to 15 puff 5 design units higher than calls 2 to 14, which gives 8 and
        // 7.
        if (std::abs(puff->y() - (200 - 5 * s)) < 1e-9) ++odd;
        else if (puff->y() == 200) ++even;
        else ADD_FAILURE() << "a puff at y " << puff->y();
    }
    EXPECT_EQ(odd, 8);
    EXPECT_EQ(even, 7);

    for (int i = 0; i < 40 && dust().freePuffs() < DustManager::PUFFS; ++i) frame();
    EXPECT_EQ(dust().freePuffs(), static_cast<std::size_t>(DustManager::PUFFS));
}

TEST_F(DustSparkleTest, JumpDustSpraysSmokeDownwardUnderTheHeroAndStaysInTheWorld) {
    struct Case {
        const char* name;
        void (DustManager::*show)(std::optional<Point>);
        int count;
        double scaleLow, scaleHigh, powerLow, powerHigh;
    };
    const Case cases[] = {{"jump", &DustManager::showJumpDust, 10, 0.25, 0.6, 2, 3},
                          {"double jump", &DustManager::showDoubleJumpDust, 7, 0.5, 1, 3, 5}};
    const std::shared_ptr<BitmapData> smoke = Particle::picture(Particle::SMOKE);
    ASSERT_TRUE(smoke);
    GameCamera::xG = -300;
    GameCamera::yG = -50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Particle::init();
        (dust().*c.show)(Point{1000, 700});
        const std::vector<const Particle*> spray = livingWith(smoke);
        ASSERT_EQ(spray.size(), static_cast<std::size_t>(c.count));
        for (const Particle* p : spray) {
            // The smoke hangs on the stage, not in the world, so the camera offset has to be in
            // its position: 1000 - 300 = 700 across and 700 - 50 = 650 down, before the scatter
            // and the drop of 30 design units.
            EXPECT_EQ(p->parent(), Root::STAGE.get());
            EXPECT_GE(p->x(), 1000 - 300 - 30 * s);
            EXPECT_LE(p->x(), 1000 - 300 + 40 * s);
            EXPECT_NEAR(p->y(), 700 - 50 + 30 * s, 1e-9);
            EXPECT_GE(p->speed.y, -1e-9);  // the lower half
            EXPECT_GE(p->scaleX(), c.scaleLow * s);
            EXPECT_LE(p->scaleX(), c.scaleHigh * s);
            const double power = std::hypot(p->speed.x, p->speed.y);
            EXPECT_GE(power, c.powerLow * s - 1e-9);
            EXPECT_LE(power, c.powerHigh * s + 1e-9);
            EXPECT_GE(p->alpha(), 0.75);
            EXPECT_EQ(p->updateInner, &Particle::updateFireworkCamera);
        }
    }
    GameCamera::xG = GameCamera::yG = 0;
}

// -1 is a height like any other: high in the sky the hero can be at y -1.
TEST_F(DustSparkleTest, DustAndSparksTakeAGivenPositionAsItIsAndTheHerosWhenNoneIsGiven) {
    const std::shared_ptr<BitmapData> smoke = Particle::picture(Particle::SMOKE);
    // Hero and given point share the height -1, so only x tells them apart: near 250 for the given
    // place, near -1 for the hero's.
    Hero::instance().setX(-1);
    Hero::instance().setY(-1);

    dust().showJumpDust(Point{250, -1});
    for (const Particle* p : livingWith(smoke)) {
        EXPECT_GE(p->x(), 250 - 30 * s);
        EXPECT_NEAR(p->y(), -1 + 30 * s, 1e-9);
    }
    Particle::init();
    dust().showJumpDust();
    for (const Particle* p : livingWith(smoke)) {
        EXPECT_LE(p->x(), -1 + 40 * s);
        EXPECT_NEAR(p->y(), -1 + 30 * s, 1e-9);
    }

    Sparkle::launch(1, Point{250, -1});
    ASSERT_EQ(Sparkle::flying().size(), 1u);
    EXPECT_EQ(Sparkle::flying()[0]->position(), (Point{250, -1}));
    Sparkle::launch(1);
    ASSERT_EQ(Sparkle::flying().size(), 2u);
    EXPECT_EQ(Sparkle::flying()[1]->position(), (Point{-1, -1}));
}

TEST_F(DustSparkleTest, EachPairOfTheCountFliesAsARedSparkAndAnOddOneAsGreen) {
    // num / 2 sparks are red and num % 2 green, so 5 gives two red and one green.
    struct Case {
        int num, red, green;
    };
    for (const Case c : {Case{1, 0, 1}, Case{2, 1, 0}, Case{3, 1, 1}, Case{4, 2, 0}, Case{5, 2, 1}}) {
        SCOPED_TRACE(c.num);
        Sparkle::init();
        cubes().reset();
        Sparkle::launch(c.num, Point{500, 400});
        int red = 0, green = 0;
        for (const auto& spark : Sparkle::flying()) (spark->red() ? red : green) += 1;
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(green, c.green);
        flyAll();
        EXPECT_EQ(cubesOf(ECoinType::MERKABA1), c.red);
        EXPECT_EQ(cubesOf(ECoinType::MERKABA0), c.green);
        EXPECT_EQ(cubes().coins().size(), static_cast<std::size_t>(c.red + c.green));
        EXPECT_EQ(Sparkle::freeSparks(), static_cast<std::size_t>(Sparkle::SPARKS));
    }
}

TEST_F(DustSparkleTest, LinesBurstFromTheLastSparkOnlyWhileThePoolGivesSparks) {
    const std::shared_ptr<BitmapData> line = Particle::picture("SparkleLineAsset");
    ASSERT_TRUE(line);
    // Asks for SPARKS + 3 red sparks, since each stands for two; the three beyond the pool are
    // dropped without a failure.
    Sparkle::launch(2 * Sparkle::SPARKS + 6, Point{500, 400});  // more than the pool holds
    EXPECT_EQ(Sparkle::flying().size(), static_cast<std::size_t>(Sparkle::SPARKS));
    EXPECT_EQ(Sparkle::freeSparks(), 0u);
    const Sparkle& last = *Sparkle::flying().back();
    const std::vector<const Particle*> lines = livingWith(line);
    ASSERT_EQ(lines.size(), 8u);
    for (const Particle* p : lines) {
        EXPECT_EQ(p->parent(), last.parent());
        EXPECT_GE(p->x(), last.x());
        EXPECT_LE(p->x(), last.x() + last.width());
        // A line points along its own flight: a speed of (3, 3) means 45 degrees. Its power is not
        // scaled by s, unlike that of the dust.
        EXPECT_NEAR(p->rotation(), std::atan2(p->speed.y, p->speed.x) * 180 / std::numbers::pi, 1e-6);
        const double power = std::hypot(p->speed.x, p->speed.y);
        EXPECT_GE(power, 8 - 1e-9);
        EXPECT_LE(power, 12 + 1e-9);
    }

    // The pool is empty, so this launch adds neither a spark nor a burst; the eight lines still
    // alive are those of the first.
    Sparkle::launch(3, Point{500, 400});
    EXPECT_EQ(Sparkle::flying().size(), static_cast<std::size_t>(Sparkle::SPARKS));
    EXPECT_EQ(livingWith(line).size(), 8u);
}

TEST_F(DustSparkleTest, ALaunchFromTheHeroFlashesTheTrickBurstOnHimAndALaunchFromAPlaceDoesNot) {
    const std::shared_ptr<Sequence>& burst = Sparkle::trickBurst();
    ASSERT_TRUE(burst);
    Sparkle::launch(1, Point{500, 400});
    EXPECT_FALSE(burst->visible());

    Sparkle::launch();
    EXPECT_TRUE(burst->visible());
    EXPECT_EQ(burst->parent(), Root::STAGE.get());
    const GameCamera& camera = GameCamera::instance();
    // The burst is on the stage, so the camera's position is taken off the hero's, and the burst
    // is placed 128 design units left of and above him.
    EXPECT_NEAR(burst->x(), 400 - camera.x() - 128 * s, 1e-9);
    EXPECT_NEAR(burst->y(), 600 - camera.y() - 128 * s, 1e-9);
    Hero::instance().setX(460);  // he runs on; the burst stays on him
    frame();
    EXPECT_NEAR(burst->x(), 460 - camera.x() - 128 * s, 1e-9);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(burst->visible());  // played once
}

TEST_F(DustSparkleTest, ASparkFliesToAPointFixedAheadInTheViewAtLaunchInTimeByItsDistance) {
    GameCamera& camera = GameCamera::instance();
    const double w = Root::WIDTH, h = Root::HEIGHT;
    struct Case {
        double runSpeed;  // design units per base step
        Point start;
    };
    for (const Case c : {Case{0, {300, 500}}, Case{0, {-4000, 3000}}, Case{10, {300, 500}}}) {
        SCOPED_TRACE(c.start.x);
        Sparkle::init();
        Particle::init();
        // Moving the world to (-1000, -200) puts the view's corner at (1000, 200), which is why
        // the bounds of the destination start from those numbers.
        camera.world()->setX(-1000);
        camera.world()->setY(-200);
        RunParam::speed = c.runSpeed * s;
        Sparkle::launch(1, c.start);
        const std::shared_ptr<Sparkle> spark = Sparkle::flying()[0];
        const Point destination = spark->destination();
        EXPECT_GE(destination.x, 1000 + 0.7 * w);
        EXPECT_LE(destination.x, 1000 + 1.4 * w);
        EXPECT_GE(destination.y, 200 + 0.2 * h);
        EXPECT_LE(destination.y, 200 + 0.8 * h);

        camera.world()->setX(-3000);  // the view moves on; the destination does not
        const double length = std::hypot(destination.x - c.start.x, destination.y - c.start.y);
        // The flight covers one view width a second at rest and more as the run gets faster. A
        // distance of w takes 1 second or 40 steps of 25 ms at speed 0; at RunParam::speed 10 it
        // takes 667 ms, which rounds up to 27 steps.
        const double seconds = length / (w * (1 + RunParam::speed / 20));
        const int expected = static_cast<int>(std::ceil(seconds * 1000 / 25));
        int frames = 0;
        while (spark->update()) {
            ++frames;
            EXPECT_NEAR(spark->x(), spark->position().x - camera.x(), 1e-9);
            EXPECT_NEAR(spark->y(), spark->position().y - camera.y(), 1e-9);
            WorldScene::tick(25);
            ASSERT_LT(frames, 10000);
        }
        // frames counts the updates that returned true; the landing one returns false and ends the
        // loop, hence the one added.
        EXPECT_EQ(frames + 1, expected);
        EXPECT_EQ(spark->destination(), destination);
        EXPECT_FALSE(spark->visible());
    }
    camera.reset();
}

TEST_F(DustSparkleTest, ASparkThatStartsWhereItLandsLandsAtOnce) {
    Random& random = Platform::current().random();
    // The step of 0 ms is the hard case: elapsed time and flight time are both zero, and their
    // quotient would not be finite.
    for (const int ms : {0, 17}) {
        SCOPED_TRACE(ms);
        Sparkle spark(Particle::picture("SparkleAsset"));
        // With the same seed and an unmoved camera, init draws the same destination twice. The
        // first call only finds it out; the second starts there, for a flight of length zero.
        random.seed(9);
        spark.init({0, 0}, false);
        const Point destination = spark.destination();
        random.seed(9);  // the same destination again, now from the start
        spark.init(destination, true);
        ASSERT_EQ(spark.destination(), destination);
        const int red = cubesOf(ECoinType::MERKABA1);
        WorldScene::tick(ms);
        EXPECT_FALSE(spark.update());
        EXPECT_EQ(cubesOf(ECoinType::MERKABA1), red + 1);
        EXPECT_TRUE(std::isfinite(spark.position().x) && std::isfinite(spark.position().y));
    }
}

TEST_F(DustSparkleTest, AFlyingSparkTrailsOneStarAFrameAndLandsAsAMerkabaInFallingStars) {
    ASSERT_TRUE(Sparkle::STAR);
    Sparkle::launch(1, Point{500, 400});
    frame();
    std::vector<const Particle*> stars = livingWith(Sparkle::STAR);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->updateInner, &Particle::updateRotate);
    frame();
    EXPECT_EQ(livingWith(Sparkle::STAR).size(), 2u);

    // The spark is driven by hand from here, so Particle::updateAll does not run and the landing
    // stars are still at their starting places when checked.
    const std::shared_ptr<Sparkle> spark = Sparkle::flying()[0];
    while (spark->update()) WorldScene::tick(25);
    ASSERT_EQ(cubes().coins().size(), 1u);
    const Coin& merkaba = *cubes().coins()[0];
    EXPECT_EQ(merkaba.type(), ECoinType::MERKABA0);
    EXPECT_NEAR(merkaba.worldX(), spark->position().x - 10 * s, 1e-9);  // kept centred
    stars.clear();
    for (const Particle* p : livingWith(Sparkle::STAR))
        if (p->updateInner != &Particle::updateRotate) stars.push_back(p);  // not the trail's
    ASSERT_EQ(stars.size(), 10u);
    for (const Particle* p : stars) {
        EXPECT_EQ(p->parent(), merkaba.parent());
        EXPECT_GE(p->x(), merkaba.x());
        EXPECT_LE(p->x(), merkaba.x() + merkaba.width());
    }
    RunParam::speed = 0;
    const Particle& star = *stars[0];
    const double vy = star.speed.y;
    Particle::updateAll();
    EXPECT_GT(star.speed.y, vy);  // they fall
    EXPECT_NE(star.rotation(), 0);
}

TEST_F(DustSparkleTest, WithEveryCubeOutASparkOnlyHides) {
    // Takes cubes until addOneCoin returns nothing, so the landing spark finds none left.
    while (cubes().addOneCoin(100, 100)) {
    }
    Particle::init();
    Sparkle::launch(1, Point{500, 400});
    const std::shared_ptr<Sparkle> spark = Sparkle::flying()[0];
    while (spark->update()) WorldScene::tick(25);
    EXPECT_FALSE(spark->visible());
    EXPECT_EQ(cubesOf(ECoinType::MERKABA0), 0);
    for (const Particle* p : livingWith(Sparkle::STAR)) EXPECT_EQ(p->updateInner, &Particle::updateRotate);
}

TEST_F(DustSparkleTest, TheRunsEndTakesEverySparkBackHidden) {
    Sparkle::launch(7, Point{500, 400});
    frame();
    ASSERT_EQ(Sparkle::flying().size(), 4u);
    // A copy, because resetAll empties the list while the sparks must still be looked at.
    // Launching seven gave three red and one green.
    const std::vector<std::shared_ptr<Sparkle>> sparks = Sparkle::flying();
    Sparkle::resetAll();
    EXPECT_TRUE(Sparkle::flying().empty());
    EXPECT_EQ(Sparkle::freeSparks(), static_cast<std::size_t>(Sparkle::SPARKS));
    for (const auto& spark : sparks) {
        EXPECT_FALSE(spark->visible());
        EXPECT_EQ(spark->x(), -100);
        EXPECT_EQ(spark->y(), -100);
    }
    // Five seconds of frames give a spark left in flight the time to land and show itself by a
    // cube.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_TRUE(cubes().coins().empty());  // none of them landed
}

}  // namespace
}  // namespace tivela
