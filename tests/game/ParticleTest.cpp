/*
 * Exercises the particle pool through its static functions: how bursts draw particles from a fixed
 * ring, what look, place and parent they get, how the motion rules move them, and how they retire.
 * The fixture builds a world scene and resets the ring before a test body runs, so the n-th
 * particle taken sits at index n of the master list until the ring comes round. Time passes
 * through a helper that ticks the scene and then updates the particles. Burst lengths are given in
 * seconds, while a particle's remaining life is kept in milliseconds.
 */
#include "game/Particle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "models/RunParam.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::WorldScene;
constexpr double PI = std::numbers::pi;

// Each call makes a separate opaque white picture, so comparing pointers tells whether a particle
// shares the picture it was given.
std::shared_ptr<BitmapData> dot() { return std::make_shared<BitmapData>(4, 4, true, 0xFFFFFFFF); }

// Counts by remaining life, not by visibility or parent: an expired particle stays in the master
// list and under its parent, so neither of those would tell that it is free.
int living() {
    int n = 0;
    for (const auto& p : Particle::masterList()) n += p->lifeTime > 0;
    return n;
}

// The particles the last bursts took, in the order they were taken: the
// ring is walked from the start after `init`.
std::vector<Particle*> taken(int from, int count) {
    // Does not wrap: `from + count` must not go past the end of the master list. The pointers are
    // borrowed from the list, which keeps ownership.
    std::vector<Particle*> list;
    for (int i = from; i < from + count; ++i) list.push_back(Particle::masterList()[i].get());
    return list;
}

// The tick comes first so that the update sees the new elapsed time; the default 25 ms is the base
// step for which the expected values below are worked out.
void frame(int ms = 25) {
    WorldScene::tick(ms);
    Particle::updateAll();
}

class ParticleTest : public ::testing::Test {
protected:
    // Puts the ring back at its start, which the index arithmetic of `taken` depends on. The scene
    // is a member, so it already exists when this runs.
    void SetUp() override { Particle::init(); }
    WorldScene scene{5};
    std::shared_ptr<BitmapData> picture = dot();
};

// The first two bursts fill the pool exactly, 295 + 5, so the third gets nothing. A burst reports
// how many particles it really took, and asking for 20 with five free yields 5 without cutting
// short the living ones.
TEST_F(ParticleTest, ABurstTakesOnlyFreeParticlesAndDropsTheRest) {
    const Particle::Settings settings;
    EXPECT_EQ(Particle::create(picture, 295, 10, settings), 295);
    EXPECT_EQ(Particle::create(picture, 5, 0.05, settings), 5);
    EXPECT_EQ(Particle::create(picture, 20, 1, settings), 0);
    EXPECT_EQ(living(), Particle::COUNT);

    frame();
    frame();  // the five short ones are over
    EXPECT_EQ(living(), 295);
    EXPECT_EQ(Particle::create(picture, 20, 1, settings), 5);
    EXPECT_EQ(living(), Particle::COUNT);
}

TEST_F(ParticleTest, DirectionsAdvanceByHalfAStepToOneAndAHalfAndWrapInsideTheRange) {
    struct Case {
        double low, high;
        int count;
    };
    // Twenty bursts of 4, 10 or 3 take at most 200 particles, so no burst is cut short by an empty
    // pool.
    for (const Case c : {Case{0, 2 * PI, 4}, Case{0, PI, 10}, Case{1, 1.5, 3}}) {
        SCOPED_TRACE(c.count);
        Particle::init();
        Particle::Settings settings;
        settings.range = {c.low, c.high};
        settings.powerRange = {10, 10};
        // The even spacing of the burst: four particles over a full turn give a quarter turn, so
        // neighbours may lie between an eighth and three eighths of a turn apart.
        const double step = (c.high - c.low) / c.count;
        for (int burst = 0; burst < 20; ++burst) {
            ASSERT_EQ(Particle::create(picture, c.count, 1, settings), c.count);
            double previous = 0;
            int i = 0;
            for (const Particle* p : taken(burst * c.count, c.count)) {
                EXPECT_NEAR(std::hypot(p->speed.x, p->speed.y), 10, 1e-9);
                double direction = std::atan2(p->speed.y, p->speed.x);
                // `atan2` answers between -PI and PI, so for the full circle a direction of 1.5 PI
                // comes back as -0.5 PI and needs a turn added before it can be compared with the
                // range.
                if (direction < c.low - 1e-9) direction += 2 * PI;
                EXPECT_GE(direction, c.low - 1e-9);
                EXPECT_LE(direction, c.high + 1e-9);
                if (i == 0) {
                    EXPECT_NEAR(direction, c.low, 1e-9);  // the burst starts at the low end
                } else {
                    double advance = direction - previous;
                    // Ten particles make nine advances of up to 1.5 steps, 13.5 steps in a range
                    // of 10, so a burst can run past the high end and continue from the low one.
                    // Adding the range's width restores the true advance.
                    if (advance < 0) advance += c.high - c.low;  // wrapped
                    EXPECT_GE(advance, 0.5 * step - 1e-9);
                    EXPECT_LE(advance, 1.5 * step + 1e-9);
                }
                previous = direction;
                ++i;
            }
        }
    }
}

TEST_F(ParticleTest, AHalfSecondAtFortyFramesASecondFadesInTwentiethsAndHidesWhereItIs) {
    Particle::Settings settings;
    settings.powerRange = {0, 0};
    ASSERT_EQ(Particle::create(picture, 1, 0.5, settings), 1);
    Particle& p = *Particle::masterList()[0];
    EXPECT_TRUE(p.visible());
    // 0.5 s is 500 ms, or 20 frames of 25 ms. Alpha follows the share of life left: 0.95 after the
    // first frame, 0.05 after the nineteenth, and the twentieth hides the particle.
    for (int k = 1; k < 20; ++k) {
        frame();
        ASSERT_TRUE(p.visible()) << k;
        EXPECT_NEAR(p.alpha(), 1 - k / 20.0, 1e-9) << k;
    }
    frame();
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.x(), -100);
    EXPECT_EQ(p.y(), -100);
    EXPECT_EQ(p.parent(), Root::STAGE.get());  // parked, not removed
}

TEST_F(ParticleTest, TheLookComesFromTheSettings) {
    Particle::Settings settings;
    settings.alphaRange = 0.5;  // one number: that number
    settings.scaleRange = {0.25, 0.5};
    settings.range = {0, PI};
    settings.rotationSpeed = true;
    // Takes the whole ring for a single frame of life, so after one `frame` all are free and the
    // next burst begins at index 0 again.
    ASSERT_EQ(Particle::create(picture, Particle::COUNT, 0.025, settings), Particle::COUNT);
    for (const Particle* p : taken(0, 30)) {
        EXPECT_EQ(p->alpha(), 0.5);
        EXPECT_EQ(p->scaleX(), p->scaleY());
        EXPECT_GE(p->scaleX(), 0.25);
        EXPECT_LE(p->scaleX(), 0.5);
        // The speed's angle is in radians and the rotation in degrees.
        EXPECT_NEAR(p->rotation(), std::atan2(p->speed.y, p->speed.x) * 180 / PI, 1e-6);
        EXPECT_EQ(p->bitmapData(), picture);
        EXPECT_TRUE(p->smoothing());
    }

    // Taken again without the turn, a particle that pointed along its way starts upright.
    frame();
    // The second particle, because the first starts at the low end of the range, direction 0, and
    // its rotation would be 0 even with the turn.
    const Particle& second = *Particle::masterList()[1];
    ASSERT_NE(second.rotation(), 0);
    settings.rotationSpeed = false;
    ASSERT_EQ(Particle::create(picture, 2, 1, settings), 2);
    EXPECT_EQ(second.rotation(), 0);
}

TEST_F(ParticleTest, AParticleMovesToANewParentButKeepsItsPlaceUnderTheSameOne) {
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    Root::addChild(first);
    Root::addChild(second);
    Particle::Settings settings;
    settings.parent = first;
    ASSERT_EQ(Particle::create(picture, Particle::COUNT, 0.025, settings), Particle::COUNT);
    auto marker = std::make_shared<Sprite>();
    first->addChild(marker);  // on top of every particle
    frame();  // all free again; the ring starts over at the first particle
    ASSERT_EQ(living(), 0);

    ASSERT_EQ(Particle::create(picture, 1, 1, settings), 1);
    const Particle* again = Particle::masterList()[0].get();
    EXPECT_EQ(again->parent(), first.get());
    // Adding the particle to the same parent again would have lifted it above the marker; staying
    // below shows that it was left in place.
    EXPECT_LT(first->getChildIndex(again), first->getChildIndex(marker));

    settings.parent = second;
    ASSERT_EQ(Particle::create(picture, 1, 1, settings), 1);
    const Particle* moved = Particle::masterList()[1].get();
    EXPECT_EQ(moved->parent(), second.get());
    EXPECT_EQ(first->getChildIndex(moved), -1);
}

TEST_F(ParticleTest, ATargetGivesItsBoxScaledByItsParentAndItsParentUnlessTheSettingsSayOtherwise) {
    auto holder = std::make_shared<Sprite>();
    holder->setScaleX(2);
    holder->setScaleY(0.5);
    Root::addChild(holder);
    auto target = std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 20, true, 0));
    target->setX(30);
    target->setY(40);
    holder->addChild(target);

    Particle::Settings settings;
    // A plain pointer that does not keep the target alive; the local `shared_ptr` does.
    settings.target = target.get();
    ASSERT_EQ(Particle::create(picture, 50, 1, settings), 50);
    for (const Particle* p : taken(0, 50)) {
        EXPECT_EQ(p->parent(), holder.get());
        EXPECT_GE(p->x(), 30);
        // The box starts at the target's own position and only its size is scaled: 10 wide at
        // scale 2 spans 30 to 50, and 20 high at 0.5 spans 40 to 50.
        EXPECT_LE(p->x(), 30 + 10 * 2);
        EXPECT_GE(p->y(), 40);
        EXPECT_LE(p->y(), 40 + 20 * 0.5);
    }

    auto elsewhere = std::make_shared<Sprite>();
    settings.parent = elsewhere;
    // Only the x range is set, so y still comes from the target's box.
    settings.xRange = Particle::Range{7};
    ASSERT_EQ(Particle::create(picture, 5, 1, settings), 5);
    for (const Particle* p : taken(50, 5)) {
        EXPECT_EQ(p->parent(), elsewhere.get());
        EXPECT_EQ(p->x(), 7);
        EXPECT_GE(p->y(), 40);
        EXPECT_LE(p->y(), 50);
    }
}

TEST_F(ParticleTest, ARegisteredRecordBurstsAtRandomDirectionsFromRangesRewrittenInPlace) {
    Particle::Settings settings;
    settings.range = {1, 2};
    settings.powerRange = {3, 3};
    Particle::Burst record = Particle::registerBurst(picture, 0.2, settings);
    EXPECT_EQ(record.parent.get(), Root::STAGE.get());
    EXPECT_EQ(living(), 0);  // registering makes nothing

    Particle::changeRange(record, 10, 20);
    ASSERT_EQ(Particle::createWithObject(record, 30), 30);
    // Started at the opposite ends of the range, so the first direction replaces both.
    double lowest = 2, highest = 1;
    for (const Particle* p : taken(0, 30)) {
        EXPECT_EQ(p->x(), 10);
        EXPECT_EQ(p->y(), 20);
        EXPECT_EQ(p->lifeTime, 200);
        const double direction = std::atan2(p->speed.y, p->speed.x);
        EXPECT_GE(direction, 1);
        EXPECT_LE(direction, 2);
        lowest = std::min(lowest, direction);
        highest = std::max(highest, direction);
    }
    EXPECT_GT(highest - lowest, 0.5);  // at random, not in order

    auto holder = std::make_shared<Sprite>();
    auto target = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0));
    holder->addChild(target);
    Particle::changeTarget(record, *target);
    EXPECT_EQ(record.parent.get(), holder.get());
    // The target lies at 0, is 8 wide and its parent is unscaled, so the range ends at 8.
    EXPECT_EQ(record.xRange.high, 8);
}

// One base step of every motion rule from the same particle: at (100, 100),
// speed (4, 6), half its life left, scale and alpha 1, the run at 8 pixels a step.
TEST_F(ParticleTest, EachMotionRuleMovesDampsAndFadesItsOwnWay) {
    struct Case {
        const char* name;
        Particle::Rule rule;
        double x, y, speedX, speedY, alpha, scale, rotation;
    };
    const double s = Root::SCALE;
    // Expected values after one step. Damping keeps nine tenths of the speed, 4 to 3.6 and 6 to
    // 5.4, while gravity adds 2 units to the fall instead. A fade or shrink of 0.5 follows the
    // half life left; 0.975 is a fixed 0.025 off. Against the plain 104, `updateFireworkSpeed`
    // ends 4 pixels further left and `updateSmokeSpeed` the run's full 8.
    const Case cases[] = {
        {"gravity", &Particle::updateGravity, 104, 106, 3.6, 6 + 2 * s, 0.5, 1, 0},
        {"gravityDisappear", &Particle::gravityDisappear, 104, 106, 3.6, 6 + 2 * s, 0.975, 1, 0},
        {"firework", &Particle::updateFirework, 104, 106, 3.6, 5.4, 0.5, 1, 0},
        {"fireworkSpeed", &Particle::updateFireworkSpeed, 100, 106, 3.6, 5.4, 0.5, 1, 0},
        {"smoke", &Particle::updateSmoke, 104, 106, 3.6, 5.4, 1, 0.5, 0},
        {"smokeSpeed", &Particle::updateSmokeSpeed, 96, 106, 3.6, 5.4, 1, 0.975, 0},
        {"rotate", &Particle::updateRotate, 100, 100, 4, 6, 0.975, 0.975, 10},
    };
    WorldScene::tick(25);
    RunParam::speed = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh particle outside the pool for each rule, so nothing carries over from the case
        // before.
        Particle p;
        p.setX(100);
        p.setY(100);
        p.speed = {4, 6};
        p.lifeTime = 500;
        p.lifeTimeSave = 1000;
        c.rule(p);
        EXPECT_NEAR(p.x(), c.x, 1e-9);
        EXPECT_NEAR(p.y(), c.y, 1e-9);
        EXPECT_NEAR(p.speed.x, c.speedX, 1e-9);
        EXPECT_NEAR(p.speed.y, c.speedY, 1e-9);
        EXPECT_NEAR(p.alpha(), c.alpha, 1e-9);
        EXPECT_NEAR(p.scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(p.scaleY(), c.scale, 1e-9);
        EXPECT_NEAR(p.rotation(), c.rotation, 1e-9);
    }

    // Gravity stops at the falling speed; shrinking stops at nothing.
    Particle falling;
    falling.speed = {0, 40 * s};
    falling.lifeTime = falling.lifeTimeSave = 1;
    Particle::updateGravity(falling);
    EXPECT_EQ(falling.speed.y, 40 * s);
    Particle tiny;
    // Taking 0.025 from 0.01 would go negative and mirror the picture, so the scale stops at 0.
    // Alpha drops to 0 along with it, although a single step would leave 0.975.
    tiny.setScaleX(0.01);
    Particle::updateRotate(tiny);
    EXPECT_EQ(tiny.scaleX(), 0);
    EXPECT_EQ(tiny.alpha(), 0);
}

TEST_F(ParticleTest, TheCameraRuleHoldsItsPlaceInTheWorldWhileTheCameraMoves) {
    Particle::Settings settings;
    settings.xRange = Particle::Range{200};
    settings.yRange = Particle::Range{300};
    // Without speed of its own, any movement on screen comes from the camera.
    settings.powerRange = {0, 0};
    settings.update = &Particle::updateFireworkCamera;
    GameCamera::xG = -40;
    GameCamera::yG = 10;
    ASSERT_EQ(Particle::create(picture, 1, 1, settings), 1);
    const Particle& p = *Particle::masterList()[0];
    // The world place is the screen place less the camera offset: 200 + 40 and 300 - 10. Adding
    // the new offset gives 240 - 90 = 150 and 290 + 40 = 330.
    EXPECT_EQ(p.xCam, 240);
    EXPECT_EQ(p.yCam, 290);

    GameCamera::xG = -90;  // the view moved 50 pixels right and 30 up
    GameCamera::yG = 40;
    frame();
    EXPECT_EQ(p.x(), 150);
    EXPECT_EQ(p.y(), 330);
    // The offsets are static and would otherwise carry over into later tests.
    GameCamera::xG = GameCamera::yG = 0;
}

TEST_F(ParticleTest, APictureIsDrawnOnceAndShared) {
    const std::shared_ptr<BitmapData> smoke = Particle::picture(Particle::SMOKE);
    // Checked first, since two null pictures would also compare equal below.
    ASSERT_TRUE(smoke);
    EXPECT_EQ(Particle::picture(Particle::SMOKE), smoke);
    EXPECT_FALSE(Particle::picture("NoSuchAsset"));
}

// A panel deleted with its bursts inside must leave the picture for the next burst.
TEST_F(ParticleTest, DeletingAContainerOfParticlesKeepsTheirSharedPicture) {
    auto panel = std::make_shared<Sprite>();
    // An ordinary bitmap with its own picture, for contrast: deleting the panel clears this one's
    // picture but must spare the one the particles share.
    auto plain = std::make_shared<Bitmap>(dot());
    panel->addChild(plain);
    Root::STAGE->addChild(panel);
    Particle::Settings settings;
    settings.parent = panel;
    ASSERT_EQ(Particle::create(picture, 3, 1, settings), 3);
    Root::deleteObject(panel);
    EXPECT_FALSE(picture->disposed());
    EXPECT_TRUE(plain->bitmapData() == nullptr);
    EXPECT_EQ(panel->numChildren(), 0);
    settings.parent = nullptr;
    EXPECT_EQ(Particle::create(picture, 1, 1, settings), 1);
    EXPECT_EQ(picture->getPixel32(1, 1), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tivela
