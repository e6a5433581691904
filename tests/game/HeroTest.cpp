/*
 * Drives the single Hero through his moves in a headless world: jump, tumble, grip and swing,
 * surf, rescue and loss. The fixture places him and gives him the run speed, and ticks() then
 * advances the world clock before he is updated, so what a tick does follows from elapsed time.
 * The tests read back his speed, position and flags, and the animation sequence that results from
 * them. Hero, camera, rocks and RunParam are shared state, so a test that needs another start
 * calls init() again and sets position and speed itself. Distances and speeds in design units are
 * multiplied by S before they are compared.
 */
#include "game/Hero.hpp"

#include <gtest/gtest.h>

#include "collision/CollisionManager.hpp"
#include "game/MissionManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/ShopInfo.hpp"
#include "support/WorldScene.hpp"
#include "tools/Animation.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using test::WorldScene;

// The hero in a run on a 1280 x 720 screen (SCALE 0.72), high in the sky
// where no rock can reach him, past the first metres' hold, at run speed
// 8 x SCALE; one base step of 25 ms a tick unless a test says otherwise.
class HeroTest : public ::testing::Test {
protected:
    static constexpr double S = 0.72;

    void SetUp() override {
        GameCamera::instance().setTarget(hero.clip());
        RunParam::speed = 8 * S;
        RunParam::distance = 100;
        // Position and speed are set after init(), so that the values below are the ones a test
        // starts from.
        hero.init();
        hero.setX(2000);
        hero.setY(-2000);
        hero.speed = {RunParam::speed, 0};
        WorldScene::tick(25);
    }
    // The clock moves first, since he reads the elapsed time in update(). Tweens and platform time
    // stand still here; a test that waits for a delayed call has to advance them itself.
    void ticks(int n, int ms = 25) {
        for (int i = 0; i < n; ++i) {
            WorldScene::tick(ms);
            hero.update();
            hero.updateJoinLine();
        }
    }
    // The key has to exist in the shop's data, because the pointer is followed without a check.
    static ShopItem& item(std::string_view key) { return *ShopInfo::DATA.item(key); }

    WorldScene scene{1};
    Hero& hero = Hero::instance();
};

// The menu's entrance follows him with a step: he moves himself, the camera only follows.
TEST_F(HeroTest, TheCameraStepNeverMovesHim) {
    GameCamera& camera = GameCamera::instance();
    const double x = hero.x();
    camera.update(13);
    EXPECT_EQ(hero.x(), x);
    // The camera keeps him a seventh of the screen's width from the left edge, about 183 of 1280
    // pixels.
    EXPECT_NEAR(camera.x(), x - 1280.0 / 7, 1e-9);
}

TEST_F(HeroTest, TheHeldJumpLosesLiftOverItsFirst150Milliseconds) {
    // Jump level 0: lift −(25 − 1.4 × ms / 25) plus gravity 1.4, design units.
    hero.jump();
    // After one tick: −(25 − 1.4 x 1) + 1.4 = −22.2. After five, at 125 ms: −(25 − 1.4 x 5) + 1.4
    // = −16.6. The lift is set anew each tick, not added up.
    ticks(1);
    EXPECT_NEAR(hero.speed.y, -22.2 * S, 1e-9);
    ticks(4);
    EXPECT_NEAR(hero.speed.y, -16.6 * S, 1e-9);
    // From the tick at 150 ms on only gravity changes it.
    ticks(1);
    const double at150 = hero.speed.y;
    // −16.6 + 1.4 = −15.2: the sixth tick no longer sets the lift, so the speed now builds on its
    // previous value.
    EXPECT_NEAR(at150, -16.6 * S + 1.4 * S, 1e-9);
    ticks(1);
    EXPECT_NEAR(hero.speed.y - at150, 1.4 * S, 1e-9);
}

TEST_F(HeroTest, HigherJumpLevelsRiseHigher) {
    double peak[2] = {};
    for (int level : {0, 5}) {
        item("jump").level = level;
        hero.init();
        hero.setY(-2000);
        hero.speed = {RunParam::speed, 0};
        hero.jump();
        const double start = hero.y();
        double top = start;
        for (int i = 0; i < 80; ++i) {
            ticks(1);
            // y grows downwards, so the highest point is the smallest y and the rise is start −
            // top. 80 ticks are two seconds of flight.
            top = std::min(top, hero.y());
        }
        peak[level == 5] = start - top;
    }
    EXPECT_GT(peak[1], peak[0]);
}

TEST_F(HeroTest, ReleasingTheJumpEndsTheRiseAtOnce) {
    hero.jump();
    ticks(2);  // 50 ms
    ASSERT_LT(hero.speed.y, 0);
    // The release sets the vertical speed to zero instead of letting gravity use it up, so the
    // next tick shows gravity's 1.4 alone.
    hero.stopJump();
    EXPECT_EQ(hero.speed.y, 0);
    EXPECT_FALSE(hero.isJumping());
    ticks(1);
    EXPECT_NEAR(hero.speed.y, 1.4 * S, 1e-9);
}

TEST_F(HeroTest, ASecondPressWithoutBennyOnlyCountsForTheMissions) {
    MissionManager& missions = MissionManager::instance();
    missions.start();
    const int slot = missions.getMissionIndex(MissionList::C_JUMP);
    ASSERT_GE(slot, 0) << "a new player's missions hold the jump count";
    const double before = *missions.mission(slot)->count;
    hero.jump();
    // 200 ms, past the 150 ms in which a held jump still sets his speed.
    ticks(8);
    hero.stopJump();
    const double vy = hero.speed.y;
    hero.jump();
    EXPECT_FALSE(hero.isJumping());
    EXPECT_EQ(hero.speed.y, vy);
    EXPECT_EQ(hero.jumpCount(), 2);
    // A mission counts down to zero, and both presses are reported, although the second gives no
    // lift: 30 would become 28.
    EXPECT_EQ(*missions.mission(slot)->count, before - 2);
}

TEST_F(HeroTest, ALandingOutsideTheSafeAnglesTumbles) {
    struct Case {
        double rotation;
        bool tumbles;
    };
    // The cases close in on the limits: 70 still lands and 80 tumbles, −44 still lands and −45
    // tumbles.
    for (const Case c : {Case{80, true}, Case{70, false}, Case{-44, false}, Case{-45, true}, Case{180, true}}) {
        hero.init();
        hero.speed = {RunParam::speed, 5};
        Rock* rock = RockManager::instance().placeRock(0, hero.x() - 100, hero.y() + 60 * S);
        ASSERT_TRUE(rock);
        hero.setRotation(c.rotation);
        hero.collide(*rock);
        EXPECT_EQ(hero.fall(), c.tumbles) << c.rotation;
        // Landing straightens him whether he tumbles or not, so the angle has to be judged before
        // it is cleared.
        EXPECT_EQ(hero.rotation(), 0);
        EXPECT_TRUE(hero.onRock());
        // The flag changes in collide(), but the sequence is looked at after the next update.
        ticks(1);
        EXPECT_EQ(hero.animation()->sequence(), c.tumbles ? "fall" : "run");
        // Clears the rock of this case so that the next one lands on its own. The rock pointer is
        // not used after this.
        RockManager::instance().reset();
    }
}

TEST_F(HeroTest, TheFifthReleaseEndsTheTumble) {
    Player::level = 3;
    hero.startFall();
    EXPECT_TRUE(hero.fallHint()->parent()) << "below level 5 the hint shows";
    // Four releases are not enough. While he tumbles, jump() and shootGraplin() are ignored, and
    // the fifth release frees him and takes the hint away.
    for (int i = 0; i < 4; ++i) hero.tryStopFall();
    EXPECT_TRUE(hero.fall());
    hero.jump();
    hero.shootGraplin();
    EXPECT_FALSE(hero.isJumping());
    EXPECT_FALSE(hero.join());
    hero.tryStopFall();
    EXPECT_FALSE(hero.fall());
    EXPECT_FALSE(hero.fallHint()->parent());

    // Level 5 is the first without the hint; the tumble itself still starts.
    Player::level = 5;
    hero.startFall();
    EXPECT_FALSE(hero.fallHint()->parent());
}

TEST_F(HeroTest, TheGripLaunchesAlongTheCircleJustFasterThanTheRun) {
    // Anchor 300 right of and 400 above him: (300, −400) at length 12 x SCALE
    // is (7.2, −9.6) x SCALE, swapped and made positive.
    hero.createAnchor({hero.x() + 300, hero.y() - 400});
    EXPECT_TRUE(hero.join());
    // The rope is 500 long, so 400 / 500 x 12 = 9.6 across and 300 / 500 x 12 = 7.2 down. Across,
    // that is a little more than the run's 8.
    EXPECT_NEAR(hero.speed.x, 9.6 * S, 1e-9);
    EXPECT_NEAR(hero.speed.y, 7.2 * S, 1e-9);
    EXPECT_TRUE(hero.animation()->aiming());
}

TEST_F(HeroTest, TheSwingKeepsTheRopeLengthAndLetsGoMovingBackPastTheAnchor) {
    const Point anchor{hero.x() + 300, hero.y() - 400};
    hero.createAnchor(anchor);
    EXPECT_EQ(hero.laser()->alpha(), 0) << "the line shows only from a shot";
    bool passed = false;
    // The 400 ticks are only a stop for a swing that would never let go; the test expects join()
    // to end it.
    for (int i = 0; i < 400 && hero.join(); ++i) {
        ticks(1);
        // He may let go within this tick, and from then on the rope no longer fixes his distance.
        if (!hero.join()) break;
        // 500 is the rope's length at the grip, from the sides 300 and 400. The narrow tolerance
        // shows that the length does not drift over the swing.
        EXPECT_NEAR(std::hypot(hero.x() - anchor.x, hero.y() - anchor.y), 500, 1e-6);
        passed = passed || hero.x() > anchor.x;
    }
    EXPECT_TRUE(passed);
    EXPECT_FALSE(hero.join()) << "swinging back left while right of the anchor lets go";
    EXPECT_GT(hero.x(), anchor.x);
    EXPECT_FALSE(hero.animation()->aiming());
}

TEST_F(HeroTest, GrippingFromARockJumpsFirstAndAimsAgainATenthLater) {
    RockManager& rocks = RockManager::instance();
    rocks.reset();
    GameCamera& camera = GameCamera::instance();
    hero.init();
    // Puts him where the camera holds him, a seventh of the width from its left edge.
    hero.setX(camera.x() + Root::WIDTH / 7.0);
    // A rock under him and one ahead, high enough to hang from.
    Rock* ground = rocks.placeRock(0, hero.x() - 200, hero.y() + 60 * S, 0);
    ASSERT_TRUE(rocks.placeRock(1, hero.x() + 250, hero.y() - 350, 1));
    ASSERT_TRUE(ground);
    camera.update();
    rocks.updateMenu();
    hero.speed = {RunParam::speed, 5};
    hero.collide(*ground);
    ASSERT_TRUE(hero.onRock());
    // Standing on a rock, the shot starts a jump and no grip yet; the second aim comes from a
    // delayed call.
    hero.shootGraplin();
    EXPECT_TRUE(hero.isJumping());
    EXPECT_FALSE(hero.join());
    ticks(1);
    EXPECT_FALSE(hero.onRock());
    // Six rounds are 150 ms, enough for the tenth of a second. Platform time, world tick and
    // tweens all advance, but hero.update() is not called, so the grip must come from the delayed
    // call.
    for (int i = 0; i < 6 && !hero.join(); ++i) {
        scene.installed.platform.advance(25);
        WorldScene::tick(25);
        Tween::updateAll();
    }
    EXPECT_TRUE(hero.join());
    EXPECT_FALSE(hero.isJumping());
    EXPECT_EQ(hero.jumpCount(), 0) << "a grip gives the jumps back";
}

TEST_F(HeroTest, TheFirstMetresHoldHimAboveTheGroundLine) {
    RunParam::distance = 0;
    hero.setY(RockManager::BASE_Y + 100);
    ticks(1);
    // He is first set to the hold line, 46.8 pixels above the ground line, and then moved by this
    // tick's fall. That is why speed.y is part of the expected height.
    EXPECT_NEAR(hero.y(), RockManager::BASE_Y - 65 * S + hero.speed.y, 1e-9);
    RunParam::distance = 76;  // past the longest hold, the tutorial's
    hero.setY(RockManager::BASE_Y + 100);
    ticks(1);
    EXPECT_GT(hero.y(), RockManager::BASE_Y + 100);
}

TEST_F(HeroTest, BelowTheBorderHeIsAlmostLostThenLost) {
    hero.createAnchor({hero.x() + 300, hero.y() - 400});
    // One pixel past each limit: the first at BOUND, the second 36 pixels (50 x S) lower. Between
    // them he can no longer hang or jump, but he still moves.
    hero.setY(RockManager::BOUND + 1);
    EXPECT_TRUE(hero.isAlmostDead());
    EXPECT_FALSE(hero.isDead());
    ticks(1);
    EXPECT_FALSE(hero.join());
    hero.jump();
    EXPECT_FALSE(hero.isJumping());
    hero.setY(RockManager::BOUND + 50 * S + 1);
    EXPECT_TRUE(hero.isDead());
    const double y = hero.y();
    ticks(1);
    EXPECT_EQ(hero.y(), y) << "a lost hero's tick does nothing";
}

TEST_F(HeroTest, TheSurfDoublesTheRunOnceAndEndingItTwiceHalvesItOnce) {
    const double run = RunParam::speed;
    hero.setOnSurf(true);
    hero.setOnSurf(true);
    // From 5.76 to 11.52. A second start must not double again, and a second end must not halve
    // the plain run speed.
    EXPECT_DOUBLE_EQ(RunParam::speed, 2 * run);
    EXPECT_EQ(hero.animation()->sequence(), "onSurf");
    hero.setOnSurf(false);
    hero.setOnSurf(false);
    EXPECT_DOUBLE_EQ(RunParam::speed, run);
    hero.setOnSurf(true);
    hero.beginRescue();
    EXPECT_DOUBLE_EQ(RunParam::speed, run) << "a rescue ends the surf through the same path";
}

TEST_F(HeroTest, TheRescueLiftsHimFarAboveAndStartsAHop) {
    hero.setY(RockManager::BOUND + 10);
    hero.startFall();
    hero.beginRescue(false);
    // 1880 x 0.72 is 1353.6 pixels upwards, counted from where he was when the rescue began.
    EXPECT_NEAR(hero.y(), RockManager::BOUND + 10 - 1880 * S, 1e-9);
    EXPECT_FALSE(hero.fall());
    EXPECT_EQ(hero.speed.y, -16 * S);
    EXPECT_EQ(hero.speed.x, RunParam::speed);
    EXPECT_EQ(hero.animation()->sequence(), "jumpDown");
}

TEST_F(HeroTest, TheSequenceFollowsTheFlight) {
    hero.jump();
    ticks(2);
    EXPECT_EQ(hero.animation()->sequence(), "jumpUp");
    // Held to the top of the rise: the turn-over plays, then the fall.
    for (int i = 0; i < 40 && hero.speed.y <= -5 * S; ++i) ticks(1);
    EXPECT_EQ(hero.animation()->sequence(), "jumpTransition");
    hero.stopJump();
    // One second of falling is long enough for the turn-over to play out and hand over to the
    // fall.
    ticks(40);
    EXPECT_EQ(hero.animation()->sequence(), "jumpDown");
    hero.createAnchor({hero.x() + 300, hero.y() - 400});
    ticks(1);
    EXPECT_EQ(hero.animation()->sequence(), "join");
}

}  // namespace
}  // namespace tivela
