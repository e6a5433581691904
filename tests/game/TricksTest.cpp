/*
 * Checks how finger points become flips and poses, and what those pay in sparkles. A test puts a
 * swipe in through move(), which feeds Tricks::recordPoint, then runs Tricks::update through
 * ticks() to turn the hero and collect the pay; lifting the finger or landing ends the turn.
 * Tricks, Root, RunStats and the shop records are static state shared by the tests, so SetUp must
 * grant the tricks, start the jump and open a touch before a swipe is made, and counters are
 * compared with a value taken beforehand.
 */
#include "game/Tricks.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Upgrades.hpp"
#include "models/MissionList.hpp"
#include "models/RunStats.hpp"
#include "models/ShopInfo.hpp"
#include "support/WorldScene.hpp"
#include "tools/Animation.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// The hero in the world scene's test figure, airborne with the jump held, at
// 96 dpi (half a centimetre is 18.9 pixels) and 25 ms ticks. Swipes are given
// as the finger's movement on the screen: x to the right, y downward.
class TricksTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dpi = Root::DPI;
        Root::DPI = 96;
        test::WorldScene::tick(25);
        Root::TIME = 10000;
        RunStats::begin();
        for (const char* key : {"frontFlip", "backFlip", "trick0", "trick1", "trick2", "trick3"}) own(key);
        Tricks::resetRunFlips();
        hero.jump();
        ASSERT_TRUE(hero.isJumping());
        Tricks::stopRotation();  // whatever touch came before has lifted
        touch(640, 400);
        _sparkles = Tricks::sparklesLaunched();
    }
    void TearDown() override {
        Root::DPI = _dpi;
        RunStats::clear();
    }

    static void own(std::string_view key, int level = 1) { ShopInfo::DATA.item(key)->level = level; }

    // A touch begins at (x, y).
    void touch(int x, int y) {
        _x = x;
        _y = y;
        Tricks::recordPoint(x, y);
    }
    // The finger moves by (dx, dy) in three points, 10 ms apart.
    void move(int dx, int dy) {
        // The offsets are integers: 24 pixels give points at 8, 16 and 24, and 23 give 7, 15 and
        // 23. The last point lands on the full distance, so _x and _y stay true to the finger.
        for (int i = 1; i <= 3; ++i) {
            Root::TIME += 10;
            Tricks::recordPoint(_x + dx * i / 3, _y + dy * i / 3);
        }
        _x += dx;
        _y += dy;
    }
    // The run's ticks: the sparkles launched meanwhile.
    int ticks(int n) {
        const int before = Tricks::sparklesLaunched();
        for (int i = 0; i < n; ++i) Tricks::update();
        return Tricks::sparklesLaunched() - before;
    }
    int sparkles() const { return Tricks::sparklesLaunched() - _sparkles; }
    const std::string& sequence() const { return hero.animation()->sequence(); }
    // The jump touch lifts.
    void release() {
        hero.stopJump();
        Tricks::stopRotation();
    }

    test::WorldScene scene;
    Hero& hero = Hero::instance();
    int _x = 0, _y = 0;
    int _sparkles = 0;
    double _dpi = 0;
};

TEST_F(TricksTest, SwipesChooseTheFlipOrThePose) {
    struct Case {
        const char* name;
        int dx, dy;
        int step;              // the flip's step after the swipe
        const char* sequence;  // null: the figure keeps its sequence
        int sparkles;
    };
    // A swipe needs 18.9 pixels. The diagonal rows move 18 on each axis, less than that, but about
    // 25.5 along the diagonal, while 15 falls short. The two flips share one sequence and differ
    // in the sign of the step.
    const Case cases[] = {
        {"right: front flip", 24, 0, 10, "backFlip", 0},
        {"left: back flip", -24, 0, -10, "backFlip", 0},
        {"down", 0, 24, 0, "trick0", 1},
        {"up", 0, -24, 0, "trick1", 1},
        {"down and left", -18, 18, 0, "trick2", 1},
        {"up and left", -18, -18, 0, "trick3", 1},
        {"up and right", 18, -18, 0, nullptr, 0},
        {"down and right", 18, 18, 0, nullptr, 0},
        {"too short", 15, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the flip or pose of the previous row would still be in force when the next
        // swipe comes.
        Tricks::reset(false);
        hero.animation()->setSequence("jumpDown");
        const int before = sparkles();
        move(c.dx, c.dy);
        EXPECT_EQ(Tricks::rotationStep(), c.step);
        // A pose does not count as performing here: it changes the sequence and pays a sparkle but
        // leaves the step at 0.
        EXPECT_EQ(Tricks::notPerforming(), c.step == 0);
        EXPECT_EQ(sequence(), c.sequence ? c.sequence : "jumpDown");
        EXPECT_EQ(sparkles() - before, c.sparkles);
    }
}

TEST_F(TricksTest, APointRepeatingTheLastOneKeepsTheSwipeGoing) {
    // Neither half reaches 18.9 pixels by itself; the step of 10 shows that 12 and 12 were added
    // up across the repeated point.
    move(12, 0);
    Root::TIME += 10;
    Tricks::recordPoint(_x, _y);  // no movement: neither a turn of direction nor a restart
    move(12, 0);
    EXPECT_EQ(Tricks::rotationStep(), 10);
}

TEST_F(TricksTest, PointsFarApartStartTheSwipeOver) {
    for (const int pause : {400, 600}) {
        SCOPED_TRACE(pause);
        Tricks::reset(false);
        move(12, 0);
        // move() adds 10 ms before its first point, so the gaps are 410 and 610 ms. After a
        // restart the second 12 pixels stand alone and are too short, which leaves the step at 0.
        Root::TIME += pause;
        move(12, 0);
        EXPECT_EQ(Tricks::rotationStep(), pause <= Tricks::SWIPE_RESTART_MS ? 10 : 0);
    }
}

TEST_F(TricksTest, ANewTouchIsNotASwipeFromTheLastOne) {
    for (const bool lifted : {false, true}) {
        SCOPED_TRACE(lifted);
        Tricks::reset(false);
        Tricks::stopRotation();
        touch(640, 400);
        // Lifting between the touches discards the earlier point. Without it the same two points
        // read as one swipe of 100 pixels to the left, hence the step of -10.
        if (lifted) Tricks::stopRotation();
        touch(540, 400);  // 100 pixels to the left, 10 ms later
        EXPECT_EQ(Tricks::rotationStep(), lifted ? 0 : -10);
    }
}

TEST_F(TricksTest, TheSpinLevelSetsTheStep) {
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        own("spin", level);
        Tricks::reset();
        // The argument and the step have opposite signs: -1 gives a positive step and 1 a negative
        // one. At level 2 the step is 15, so two ticks turn the figure 30 degrees.
        Tricks::startRotation(-1);
        ASSERT_EQ(Tricks::rotationStep(), Upgrades::spinStep());
        ticks(2);
        EXPECT_DOUBLE_EQ(hero.rotation(), 2 * Upgrades::spinStep());
        EXPECT_DOUBLE_EQ(Tricks::turned(), 2 * Upgrades::spinStep());
        Tricks::startRotation(1);
        EXPECT_EQ(Tricks::rotationStep(), -Upgrades::spinStep());
    }
    own("spin", 2);
    EXPECT_EQ(Upgrades::spinStep(), 15);
}

TEST_F(TricksTest, EveryFullTurnOfAFrontFlipCountsAndTheSecondPaysTwo) {
    move(24, 0);
    // Ten degrees a tick: 35 ticks reach 350, and the 36th completes the turn at 360 and pays. The
    // count of turns goes on within the jump, so the one completed at 720 pays 2.
    EXPECT_EQ(ticks(35), 0);
    EXPECT_DOUBLE_EQ(Tricks::turned(), 350);
    EXPECT_DOUBLE_EQ(hero.rotation(), -10);  // the figure reads back within -180 to 180
    EXPECT_EQ(ticks(1), 1);
    EXPECT_EQ(Tricks::frontFlips(), 1);
    EXPECT_EQ(ticks(35), 0);
    EXPECT_EQ(ticks(1), 2);
    EXPECT_EQ(Tricks::frontFlips(), 2);
    EXPECT_EQ(Tricks::backFlips(), 0);
    EXPECT_DOUBLE_EQ(Tricks::turned(), 720);
    EXPECT_EQ(Tricks::runFlips(), 2);
    EXPECT_EQ(RunStats::current.flips, 2);
}

TEST_F(TricksTest, ABackFlipAfterAFrontFlipPaysForTheChangeAndCompletesTheFlipMissions) {
    // Only the two flip missions are left to offer.
    for (MissionList::Mission& m : MissionList::DATA) {
        if (m.type != MissionList::BACK_FLIP && m.type != MissionList::BACK_AND_FRONT_FLIP)
            m.complete = m.deleted = true;
    }
    MissionManager& missions = MissionManager::instance();
    missions.start();
    ASSERT_TRUE(missions.hasMission(MissionList::BACK_FLIP));
    ASSERT_TRUE(missions.hasMission(MissionList::BACK_AND_FRONT_FLIP));
    const auto done = [&](int type) { return missions.isMissionComplete(missions.getMissionIndex(type)); };

    move(24, 0);
    EXPECT_EQ(ticks(36), 1);
    EXPECT_FALSE(done(MissionList::BACK_AND_FRONT_FLIP));
    move(-24, 0);  // the other way: replaced at once
    EXPECT_EQ(Tricks::rotationStep(), -10);
    EXPECT_EQ(ticks(36), 3);  // two flips, and the change of direction
    EXPECT_EQ(Tricks::backFlips(), 1);
    EXPECT_TRUE(done(MissionList::BACK_AND_FRONT_FLIP));
    // One back flip is not enough for this mission; it completes with the next 36 ticks, which
    // bring the second.
    EXPECT_FALSE(done(MissionList::BACK_FLIP));
    EXPECT_EQ(ticks(36), 3);  // three flips, no change
    EXPECT_TRUE(done(MissionList::BACK_FLIP));
    EXPECT_EQ(Tricks::runFlips(), 3);
}

TEST_F(TricksTest, AFlipInAPosePaysOneMore) {
    move(24, 0);
    ticks(5);
    move(0, -24);  // trick 1: the turn starts over from the pose
    EXPECT_EQ(sequence(), "trick1");
    // The 50 degrees turned before the pose are dropped, so a whole 36 ticks are needed again.
    // They pay 1 for the first flip and 1 for the pose.
    EXPECT_DOUBLE_EQ(Tricks::turned(), 0);
    EXPECT_EQ(ticks(36), 2);
}

TEST_F(TricksTest, AFlipAskedForInAPoseDoesNotTurn) {
    move(0, 24);
    move(24, 0);
    // The swipe is taken and sets a step, yet ten ticks leave the figure upright. The order
    // matters: in AFlipInAPosePaysOneMore the flip came first and went on turning.
    EXPECT_EQ(Tricks::rotationStep(), 10);
    EXPECT_EQ(sequence(), "trick0");
    ticks(10);
    EXPECT_DOUBLE_EQ(hero.rotation(), 0);
}

// Each case needs a jump of its own: the fixture's.
struct Release {
    const char* name;
    int turnedTicks;
    // Reads within -180 to 180: 20 ticks turn 200 degrees, which is -160, and 15 ticks turn 150.
    double figureAtRelease;
    int sparkles;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Release;
// failures then print the name instead of raw bytes.
void PrintTo(const Release& c, std::ostream* os) { *os << c.name; }

class TricksReleaseTest : public TricksTest, public ::testing::WithParamInterface<Release> {};

TEST_P(TricksReleaseTest, LettingGoPastTheHalfCompletesTheFlip) {
    const Release& c = GetParam();
    move(24, 0);
    ticks(c.turnedTicks);
    release();
    EXPECT_EQ(sequence(), "jumpDown");
    EXPECT_DOUBLE_EQ(hero.rotation(), c.figureAtRelease);
    ticks(1);
    // Upright is approached by 2 degrees in this tick from whichever side the figure is on: -160
    // goes to -158, 150 to 148. At that pace the 100 ticks that follow are more than either needs.
    EXPECT_DOUBLE_EQ(hero.rotation(), c.figureAtRelease + (c.figureAtRelease < 0 ? 2 : -2));
    EXPECT_EQ(ticks(100), c.sparkles);
    EXPECT_DOUBLE_EQ(hero.rotation(), 0);
    EXPECT_EQ(Tricks::frontFlips(), c.sparkles);
    EXPECT_EQ(Tricks::turned() > 360, c.sparkles == 1);
}

INSTANTIATE_TEST_SUITE_P(Angles, TricksReleaseTest,
                         ::testing::Values(Release{"At200TheFigureTurnsOn", 20, -160, 1},
                                           Release{"At150ItTurnsBack", 15, 150, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TricksTest, ALongFrameDoesNotCarryTheFigurePastUpright) {
    release();
    hero.setRotation(3);  // as the grip's swing may leave him
    test::WorldScene::tick(60);  // a turn of 5.7 degrees back
    // The first tick would take him from 3 to -2.7 if it were not held at 0; the second checks
    // that he stays there.
    ticks(2);
    EXPECT_DOUBLE_EQ(hero.rotation(), 0);
}

TEST_F(TricksTest, AFlipWithin25DegreesOfCompleteCountsAtTheLanding) {
    for (const int turned : {340, 320}) {
        SCOPED_TRACE(turned);
        Tricks::reset();
        move(24, 0);
        // 340 leaves 20 degrees to go, inside the limit of 25, and 320 leaves 40. The reset()
        // below stands for the landing, and runFlips is compared by difference because it keeps
        // counting across jumps.
        ticks(turned / 10);
        const int flips = Tricks::runFlips();
        const int before = sparkles();
        Tricks::reset();
        EXPECT_EQ(sparkles() - before, turned == 340 ? 1 : 0);
        EXPECT_EQ(Tricks::runFlips() - flips, turned == 340 ? 1 : 0);
        EXPECT_DOUBLE_EQ(hero.rotation(), 0);
        EXPECT_DOUBLE_EQ(Tricks::turned(), 0);
        EXPECT_TRUE(Tricks::notPerforming());
    }
}

TEST_F(TricksTest, WhatIsNotOwnedDoesNothing) {
    struct Case {
        const char* item;
        int dx, dy;
    };
    for (const Case c : {Case{"frontFlip", 23, 0}, Case{"backFlip", -23, 0}, Case{"trick1", 0, -23},
                         Case{"trick3", -18, -18}}) {
        SCOPED_TRACE(c.item);
        // One item is taken away at a time and given back at the end of the round, so the other
        // cases still own theirs.
        own(c.item, 0);
        Tricks::reset(false);
        hero.animation()->setSequence("jumpDown");
        move(c.dx, c.dy);
        EXPECT_TRUE(Tricks::notPerforming());
        EXPECT_EQ(sequence(), "jumpDown");
        EXPECT_EQ(sparkles(), 0);
        ticks(5);
        EXPECT_DOUBLE_EQ(hero.rotation(), 0);
        own(c.item);
    }
}

TEST_F(TricksTest, APosePaysOnceAJump) {
    move(-18, -18);
    EXPECT_EQ(sequence(), "trick3");
    EXPECT_EQ(Tricks::currentTrick(), 3);
    EXPECT_EQ(sparkles(), 1);
    move(-18, -18);
    EXPECT_EQ(sparkles(), 1);
    Tricks::reset(false);  // the next jump
    move(-18, -18);
    EXPECT_EQ(sparkles(), 2);
}

struct Busy {
    const char* name;
    void (*enter)(Hero&);
};

void PrintTo(const Busy& c, std::ostream* os) { *os << c.name; }

class TricksWhileBusyTest : public TricksTest, public ::testing::WithParamInterface<Busy> {};

TEST_P(TricksWhileBusyTest, SwipesDoNothing) {
    GetParam().enter(hero);
    for (const auto& [dx, dy] : {std::pair{24, 0}, std::pair{0, -24}, std::pair{-18, -18}}) move(dx, dy);
    EXPECT_TRUE(Tricks::notPerforming());
    EXPECT_EQ(sparkles(), 0);
}

// The anchor is 300 to the right and 400 up, as y grows downward. googletest builds a new fixture
// for each state, so each one is entered from a fresh jump.
INSTANTIATE_TEST_SUITE_P(
    States, TricksWhileBusyTest,
    ::testing::Values(Busy{"Gripping", [](Hero& h) { h.createAnchor({h.x() + 300, h.y() - 400}); }},
                      Busy{"Surfing", [](Hero& h) { h.setOnSurf(true); }},
                      Busy{"Tumbling", [](Hero& h) { h.startFall(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tivela
