/*
 * Plays short runs with Noom in them and checks when he comes, how he leaves and what stays
 * behind. The fixture sets up the managers, startRun() announces the run and untilMoving() brings
 * him into view; the tests then call collide() or put the hero far ahead, and tick on. Results are
 * read from behaviour(), gave(), the SEED coins in the world and distanceSave(). This state is
 * static and outlives a test, so the fixture sets the managers up anew each time and leaves the
 * run in its destructor.
 */
#include "game/managers/NoomManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "collision/CollisionManager.hpp"
#include "collision/CollisionObject.hpp"
#include "enums/EEvent.hpp"
#include "game/Coin.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/Sparkle.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/CoinManager.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "state/EStates.hpp"
#include "support/WorldScene.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using test::WorldScene;
using B = NoomManager::Behaviour;

constexpr int TICK_MS = 25;

class NoomTest : public ::testing::Test {
protected:
    // The scene member is built before this body runs, so the managers and the scaled speed are
    // set with the world already in place. The null course leaves the tutorial nothing to hand
    // out, which the guided-run tests rely on.
    NoomTest() : scene(1, 1280, 720, TIVELA_SOURCE_DIR "/assets") {
        EventManager::init();
        Sequence::init();
        Particle::init();
        CoinManager::instance().init();
        CoinManager::instance().reset();
        Sparkle::init();
        NoomManager::init();
        TutorialCourse::init(nullptr);
        RunStats::clear();
        RunParam::speed = 8 * Root::SCALE;
        WorldScene::placeHero(1000, 0);
    }
    // Both lines undo state that lives outside the fixture. Without them a run still going on, or
    // the flag set by experienced(), would carry over into the next test.
    ~NoomTest() override {
        EventManager::dispatch(EEvent::STATE_CHANGED, {EStates::MENU});
        DebugParam::noTutorial = false;
    }

    // A player past the tutorial.
    static void experienced() { DebugParam::noTutorial = true; }

    static void startRun() {
        // Begun before the event goes out, so that the handlers of INGAME run with the new run's
        // stats already started.
        RunStats::begin();
        EventManager::dispatch(EEvent::STATE_CHANGED, {EStates::INGAME});
    }

    // The run's part of a tick that Noom takes part in: the hero runs level at the run speed.
    static void tick() {
        WorldScene::tick(TICK_MS);
        Hero& hero = Hero::instance();
        // The hero is moved by hand, as no hero update runs here. He and the camera go first so
        // that Noom's update works with this tick's positions, and the collision pass follows once
        // both have moved.
        hero.setX(hero.x() + RunParam::speed * Root::TIMELAP_SCALE);
        hero.speed = {RunParam::speed, 0};
        GameCamera::instance().update();
        NoomManager::update();
        CollisionManager::instance().update();
        Tween::updateAll();
        Sequence::updateAll();
        Particle::updateAll();
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // Ticks until he is in view and coming towards the hero.
    static void untilMoving() {
        // Jumping straight to the distance at which he is due saves running there; ten ticks (250
        // ms) must then be enough. The helper returns void because ASSERT_EQ can only be used in
        // such a function.
        RunParam::distance = NoomManager::appearance();
        for (int i = 0; i < 10 && NoomManager::behaviour() != B::MOVING; ++i) tick();
        ASSERT_EQ(NoomManager::behaviour(), B::MOVING);
    }
    static int seedsInWorld() {
        const auto& coins = CoinManager::instance().coins();
        return static_cast<int>(std::count_if(coins.begin(), coins.end(),
                                              [](const auto& c) { return c->type() == ECoinType::SEED; }));
    }

    WorldScene scene;
};

TEST_F(NoomTest, FormFollowsTheO2LevelAndADamagedProfileGivesTheFirst) {
    // The values sit on the steps between forms: 9 is still form 0 and 10 is form 1, 89 and 90
    // part forms 3 and 4, 129 and 130 part forms 4 and 5. Both ends are held, so -5 gives 0 and
    // 500 gives 5.
    const struct {
        int o2;
        int form;
    } cases[] = {{-5, 0}, {2, 0}, {3, 0}, {9, 0}, {10, 1}, {30, 2}, {60, 3}, {89, 3}, {90, 4}, {129, 4}, {130, 5}, {500, 5}};
    for (const auto& c : cases) {
        Player::o2level = c.o2;
        EXPECT_EQ(NoomManager::form(), c.form) << "O2 " << c.o2;
    }
}

TEST_F(NoomTest, LoadTakesTheSavedSpreadAndZeroGivesTheDefault) {
    NoomManager::load(0);
    EXPECT_EQ(NoomManager::distanceSave(), 200);
    NoomManager::load(350);
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    NoomManager::save(record);
    EXPECT_EQ(record["noom"], 350);
}

TEST_F(NoomTest, ComesWithinTheSpreadAfterTheRunStartOrAtOnceBeforeTrust) {
    startRun();
    EXPECT_EQ(NoomManager::appearance(), 0);  // a new player's tutorial run
    experienced();
    RunParam::distance = 40;
    // With the run starting at 40 and the default spread of 200, he is due 100 to 300 further on:
    // 40 + 100 = 140 and 40 + 300 = 340. The point differs from run to run, so twenty are tried.
    for (int run = 0; run < 20; ++run) {
        startRun();
        EXPECT_GE(NoomManager::appearance(), 140);
        EXPECT_LE(NoomManager::appearance(), 340);
    }
    startRun();
    // One short of the point. The ticks move the hero but do not set the distance here, so Noom
    // must still be waiting.
    RunParam::distance = NoomManager::appearance() - 1;
    ticks(3);
    EXPECT_EQ(NoomManager::behaviour(), B::WAITING);
    EXPECT_FALSE(NoomManager::figure()->visible());
}

TEST_F(NoomTest, MissedOutsideTheTutorialHeIsGoneWithoutASeed) {
    experienced();
    startRun();
    untilMoving();
    // The hero far ahead: Noom drops behind the screen's left edge without a touch.
    Hero::instance().setX(Hero::instance().x() + 4 * Root::WIDTH);
    ticks(3);
    EXPECT_EQ(NoomManager::behaviour(), B::NONE);
    EXPECT_FALSE(NoomManager::gave());
    EXPECT_EQ(seedsInWorld(), 0);
    // A gift raises the spread by 50, so an unchanged 200 shows that the miss did not count as
    // one.
    EXPECT_EQ(NoomManager::distanceSave(), 200);
}

// A guided run whose course has handed out everything ("trust" still to
// come): dropped behind, he still meets the hero and leaves his seed.
TEST_F(NoomTest, MissedAfterTheCoursesLastRockButBeforeTrustHeStillGivesHisSeed) {
    startRun();
    untilMoving();
    ASSERT_TRUE(Tutorial::hasEnded());  // an empty course
    Hero::instance().setX(Hero::instance().x() + 4 * Root::WIDTH);
    ticks(200);
    EXPECT_TRUE(NoomManager::gave());
    EXPECT_EQ(seedsInWorld(), 1);
}

TEST_F(NoomTest, MetHeFliesOffLeavingOneSeedAndTheSpreadGrows) {
    experienced();
    startRun();
    untilMoving();
    // Called directly, so the meeting does not depend on the two boxes overlapping.
    NoomManager::collide();
    EXPECT_EQ(NoomManager::behaviour(), B::MEETING);
    EXPECT_TRUE(NoomManager::mirrored());
    // 200 ticks of 25 ms make 5000 ms; the wait uses 80 of them and 120 are left for the flight.
    ticks(200);  // the 2 s wait and the flight up
    EXPECT_TRUE(NoomManager::gave());
    EXPECT_EQ(NoomManager::behaviour(), B::NONE);
    EXPECT_EQ(seedsInWorld(), 1);
    EXPECT_EQ(NoomManager::distanceSave(), 250);
    EXPECT_TRUE(RunStats::current.noomGift);
    // A hint closing afterwards, or another call for the next point, gives nothing more.
    EventManager::dispatch(EEvent::TUTORIAL_HIDE);
    NoomManager::nextPoint();
    ticks(100);
    EXPECT_EQ(seedsInWorld(), 1);
    EXPECT_EQ(NoomManager::distanceSave(), 250);
}

TEST_F(NoomTest, AnEmptyCubePoolStillGrowsTheSpread) {
    experienced();
    startRun();
    untilMoving();
    // Takes cubes until the pool has none left to give, so the empty body is intended. It runs
    // before the meeting, leaving no cube for the seed.
    while (CoinManager::instance().addOneCoin(0, 0)) {
    }
    NoomManager::collide();
    ticks(200);
    EXPECT_TRUE(NoomManager::gave());
    EXPECT_EQ(seedsInWorld(), 0);
    EXPECT_EQ(NoomManager::distanceSave(), 250);
}

TEST_F(NoomTest, APausedRunFreezesTheWaitAndLeavingForTheMenuHoldsNothing) {
    experienced();
    startRun();
    untilMoving();
    NoomManager::collide();
    EventManager::dispatch(EEvent::PAUSE);
    // Five seconds, well past the 2 s wait, so a wait that ran on during the pause would show up
    // as a gift.
    ticks(200);
    EXPECT_FALSE(NoomManager::gave());
    EXPECT_TRUE(Tween::isTweenOf(NoomManager::figure()));
    // Quit from the pause screen: no "unpause" comes.
    EventManager::dispatch(EEvent::STATE_CHANGED, {EStates::MENU});
    ticks(2);
    EXPECT_FALSE(Tween::isTweenOf(NoomManager::figure()));
    EXPECT_EQ(NoomManager::behaviour(), B::NONE);
    ticks(200);
    EXPECT_FALSE(NoomManager::gave());
}

TEST_F(NoomTest, InTheTutorialEachRunGivesOneGiftOnce) {
    // A tutorial run without waypoints: after the greeting he flies off at once.
    for (int run = 1; run <= 2; ++run) {
        startRun();
        untilMoving();
        NoomManager::collide();
        ticks(200);
        EXPECT_TRUE(NoomManager::gave()) << "run " << run;
        // The spread carries over between runs: 250 after the first, 300 after the second. gave()
        // alone could be left over from run 1, but the second rise proves a second gift.
        EXPECT_EQ(NoomManager::distanceSave(), 200 + 50 * run);
        // Every later hint closing is ignored.
        for (int i = 0; i < 3; ++i) EventManager::dispatch(EEvent::TUTORIAL_HIDE);
        ticks(50);
        EXPECT_EQ(NoomManager::distanceSave(), 200 + 50 * run);
    }
}

TEST_F(NoomTest, FormsArtIsCutAtTheFrameSize) {
    for (int o2 : {3, 130}) {
        // The level has to be set before initSequence(), which cuts the art for the current form.
        // 3 and 130 select the first and the last form of the table tested above.
        Player::o2level = o2;
        NoomManager::initSequence();
        const NoomManager::Form& form = NoomManager::CLIP_LIST[NoomManager::form()];
        ASSERT_GE(NoomManager::standingFrames().size(), 8u);
        // The cast drops the fraction, so the art must be cut the same way: at scale 0.72 a form
        // 101 wide gives 72.72 and so 72 pixels.
        EXPECT_EQ(NoomManager::standingFrames().front()->width(), static_cast<int>(form.width * Root::SCALE));
        EXPECT_EQ(NoomManager::meetingFrames().front()->height(), static_cast<int>(form.height * Root::SCALE));
        EXPECT_EQ(NoomManager::collision()->width, NoomManager::standingFrames().front()->width());
        EXPECT_EQ(NoomManager::flyingPicture()->width(), static_cast<int>(form.width * Root::SCALE));
    }
}

}  // namespace
}  // namespace tivela
