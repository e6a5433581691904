/*
 * Checks the rocks of a run from the wait before each one, through drift, showing and joining the
 * collision list, to the hit and the return to the pool. frame() advances the clock, the obstacle
 * manager and the particles but runs no collision pass, so a rock breaks only when a test calls
 * pass(), collide() or reset(). The hit tests place the hero and Benny with touch(), call pass(),
 * then read the effects from the mission counts, living particles, sparks and sound journal.
 * Missions, sparks and managers are shared by all tests, so offerOnly() and the resets give each
 * case a known start.
 */
#include "game/managers/ObstacleManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "collision/CollisionManager.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Obstacle.hpp"
#include "game/Particle.hpp"
#include "game/Sparkle.hpp"
#include "models/MissionList.hpp"
#include "models/RunParam.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

using test::WorldScene;

// Only these missions are offered (in catalogue order), each from its full amount.
void offerOnly(std::initializer_list<std::string_view> ids) {
    // The shared catalogue is changed in place and stays so until the next call. The counts are
    // cleared before reset() and start(), so the chosen missions begin from their full amounts
    // again.
    for (MissionList::Mission& m : MissionList::DATA) {
        const bool wanted = std::find(ids.begin(), ids.end(), m.id) != ids.end();
        m.complete = m.deleted = !wanted;
        m.count.reset();
    }
    MissionManager& missions = MissionManager::instance();
    missions.reset();
    missions.start();
}

double remaining(std::string_view id) {
    const MissionManager& missions = MissionManager::instance();
    for (int i = 0; i < MissionManager::SLOTS; ++i) {
        // A slot may hold no mission, hence the null check before the id is compared.
        if (const MissionList::Mission* m = missions.mission(i); m && m->id == id) return *m->count;
    }
    // ADD_FAILURE records the failure and lets the function go on, which a function returning a
    // value needs. The 0 is then only a filler: the test has already failed, even where 0 is the
    // expected count.
    ADD_FAILURE() << "mission " << id << " is not active";
    return 0;
}

// Counts only particles with life left, as the master list also holds spent ones. Tests take the
// difference of two counts, so particles from earlier steps do not matter.
int living() {
    return static_cast<int>(std::count_if(Particle::masterList().begin(), Particle::masterList().end(),
                                          [](const auto& p) { return p->lifeTime > 0; }));
}

// A run on a 1280 x 720 screen (SCALE 0.72), the hero standing still high in
// the sky where no rock reaches, at run speed 8 x SCALE; frames of one base step.
class ObstacleManagerTest : public ::testing::Test {
protected:
    // Expected values are worked out from this constant and not from Root::SCALE, so a wrong scale
    // in the game would show. The run speed becomes 8 x 0.72 = 5.76.
    static constexpr double S = 0.72;

    void SetUp() override {
        Particle::init();
        Sparkle::init();
        Benny::instance().init();
        manager.init();
        // The manager outlives each test; the reset clears rocks left by the one before and starts
        // the 30 s wait again.
        manager.reset();
        RunParam::speed = 8 * S;
        placeHero(2000, -2000);
    }

    static void placeHero(double x, double y) { WorldScene::placeHero(x, y); }
    void frame(int ms = 25) {
        WorldScene::tick(ms);
        manager.update();
        Particle::updateAll();
    }
    // Frames until a rock is sent; its countdown then.
    Obstacle& waitForRock(int ms = 25) {
        const std::size_t before = manager.obstacles().size();
        // A new rock is noticed by the list growing, and the newest stands at its back. The limit
        // of 2000 frames is 50 s at 25 ms, enough for the first wait of 30 s, and keeps a failing
        // test from looping for ever.
        for (int i = 0; i < 2000 && manager.obstacles().size() == before; ++i) frame(ms);
        EXPECT_GT(manager.obstacles().size(), before);
        return *manager.obstacles().back();
    }

    WorldScene scene{3};
    Hero& hero = Hero::instance();
    ObstacleManager& manager = ObstacleManager::instance();
};

TEST_F(ObstacleManagerTest, TheFirstRockWaitsThirtySecondsThenTheyComeEveryEightAtTheStart) {
    for (int i = 0; i < 1200; ++i) frame();  // 30000 ms: the countdown is at 0, not below
    EXPECT_TRUE(manager.obstacles().empty());
    frame();
    // Frame 1201 takes the countdown below 0 and sends the rock, and the countdown already holds
    // the next wait of 8000 ms.
    ASSERT_EQ(manager.obstacles().size(), 1u);
    EXPECT_EQ(manager.countdown(), 8000);
    EXPECT_EQ(manager.freeCount(), ObstacleManager::POOL_SIZE - 1);

    const Obstacle& rock = *manager.obstacles().back();
    // Half a screen either way of the hero at y -2000 is -2360 to -1640; the extra 2 pixels leave
    // room for the movement the rock has made since it was sent.
    EXPECT_GE(rock.worldY(), hero.y() - Root::HEIGHT / 2.0 - 2);
    EXPECT_LE(rock.worldY(), hero.y() + Root::HEIGHT / 2.0 + 2);
    EXPECT_GT(rock.worldX(), hero.x() + Root::WIDTH);  // one screen ahead, and moved on since
    EXPECT_FALSE(rock.onScreen());
    EXPECT_FALSE(rock.visible());
}

TEST_F(ObstacleManagerTest, TheWaitShortensWithTheDistanceAndHighUpInSpace) {
    struct Case {
        int distance;
        double heroY;
        int low, high;
    };
    // Equal bounds pin a fixed wait, the others a range it may vary in. The height rule starts
    // just above y -9000: -9000 still gives 8000 ms and -9001 gives 500. In the last case distance
    // and height both apply, and the wait may be as short as 300.
    for (const Case c : {Case{0, -2000, 8000, 8000}, Case{4000, -2000, 2000, 4000},
                         Case{7000, -2000, 300, 1000}, Case{9000, -2000, 300, 300}, Case{0, -9000, 8000, 8000},
                         Case{0, -9001, 500, 500}, Case{7400, -9001, 300, 500}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " m at y " << c.heroY);
        manager.reset();
        RunParam::distance = c.distance;
        placeHero(2000, c.heroY);
        // The wait can differ from rock to rock, so five are checked in each case. The countdown
        // is read in the frame that sent the rock, before any of the new wait has run off.
        for (int rock = 0; rock < 5; ++rock) {
            waitForRock();
            EXPECT_GE(manager.countdown(), c.low);
            EXPECT_LE(manager.countdown(), c.high);
        }
    }
}

TEST_F(ObstacleManagerTest, WithEveryRockOutTheNextComesTheFrameAfterOneIsFreed) {
    RunParam::distance = 9000;  // one every 300 ms
    for (std::size_t i = 0; i < ObstacleManager::POOL_SIZE; ++i) waitForRock(40);
    ASSERT_EQ(manager.freeCount(), 0u);
    // 20 frames of 40 ms are 800 ms, more than the 300 ms wait, so a rock falls due with none free
    // and the countdown runs on below 0.
    for (int i = 0; i < 20; ++i) frame(40);
    EXPECT_EQ(manager.obstacles().size(), ObstacleManager::POOL_SIZE);
    EXPECT_LT(manager.countdown(), 0);

    manager.obstacles().front()->kill();
    frame(40);  // the parked rock is finished after this frame's spawn
    EXPECT_EQ(manager.freeCount(), 1u);
    frame(40);
    EXPECT_EQ(manager.freeCount(), 0u);
    // The time overdue is not carried over: the new wait is the full 300 ms, although the
    // countdown was below 0.
    EXPECT_EQ(manager.countdown(), 300);
}

TEST_F(ObstacleManagerTest, RocksDriftTwoStepsAFrameSlowerWithTheDistanceAndStandStillFrom10000Metres) {
    struct Case {
        int distance;
        double drift;  // pixels per frame of one base step
    };
    // With the speed at 5.76, the drift is 2 x 5.76 / 6 = 1.92 pixels a frame at the start and
    // half of that, 0.96, at 5000 m. It is 0 at 10000 m and stays 0 beyond, so rocks do not turn
    // back.
    for (const Case c : {Case{0, 2 * 8 * S / 6}, Case{5000, 8 * S / 6}, Case{10000, 0}, Case{15000, 0}}) {
        SCOPED_TRACE(c.distance);
        manager.reset();
        RunParam::distance = c.distance;
        const Obstacle& rock = waitForRock();
        const double x = rock.worldX();
        const double y = rock.worldY();
        frame();
        EXPECT_NEAR(rock.worldX() - x, c.drift, 1e-9);
        // A whole bob of 80 steps brings it back to its height.
        for (int i = 1; i < 40; ++i) frame();
        EXPECT_NEAR(rock.worldY(), y, 1e-6);
    }
}

TEST_F(ObstacleManagerTest, ARockIsShownOnScreenAndJoinsTheCollisionListOnlyNearTheHero) {
    RunParam::speed = 0;  // rocks stay where they are sent
    Obstacle& rock = waitForRock();
    const double s = Root::SCALE;
    ASSERT_FALSE(rock.collision().added());

    // Half a screen is 640 pixels, near enough to be shown but too far for the collision list.
    placeHero(rock.worldX() - Root::WIDTH / 2.0, rock.worldY());
    frame();
    EXPECT_TRUE(rock.onScreen());
    EXPECT_TRUE(rock.visible());
    EXPECT_FALSE(rock.collision().added());

    // The limit is 100 x 0.72 = 72 pixels ahead of the hero: at 77 the rock stays out of the list,
    // at 67 it joins.
    placeHero(rock.worldX() - 100 * s - 5, rock.worldY());
    frame();
    EXPECT_FALSE(rock.collision().added());
    placeHero(rock.worldX() - 100 * s + 5, rock.worldY());
    frame();
    EXPECT_TRUE(rock.collision().added());
    // The box is where the last step left it; the picture is drawn at 0.6.
    EXPECT_NEAR(rock.collision().x, rock.worldX(), 1e-9);
    EXPECT_NEAR(rock.collision().y, rock.worldY(), 2 * s);
    EXPECT_NEAR(rock.shownWidth(), rock.bitmapData()->width() * Obstacle::SHOWN_SCALE, 1e-9);
    EXPECT_EQ(rock.collision().width, rock.shownWidth());

    // Left behind the screen's left edge: back to the pool.
    placeHero(rock.worldX() + Root::WIDTH, rock.worldY());
    frame();
    EXPECT_TRUE(manager.obstacles().empty());
    // The rock goes back to the pool and is not destroyed, so the reference can still be read
    // here.
    EXPECT_FALSE(rock.collision().added());
}

// Puts a shield Benny's box, or the hero's, or both, over a rock.
class ObstacleHitTest : public ObstacleManagerTest {
protected:
    void SetUp() override {
        // Has to come first: the base sets the run speed to 5.76, which the next line replaces
        // with 0 so that rocks keep their x.
        ObstacleManagerTest::SetUp();
        RunParam::speed = 0;
        SoundManager::instance().setJournalling(true);
    }
    void shieldBenny(bool surf = false, bool magnet = false) {
        benny.setFollow();
        benny.setShield();
        if (surf) benny.setSurf();
        if (magnet) benny.setMagnet();
    }
    // Benny's box takes its place about the hero when he updates.
    void moveBennyWithHero(double x, double y) {
        placeHero(x, y);
        benny.update();
        benny.update();
    }
    // The rock's centre under Benny's box or not, the hero's box on the rock or
    // not, the rock in the collision list: ready for the pass.
    void touch(Obstacle& rock, bool byHero, bool byBenny) {
        // Benny's place about the hero is measured, not assumed. With the hero on the rock's
        // centre, dx and dy are the way from him to the centre of Benny's box; putting the hero at
        // cx - dx, cy - dy then brings that box exactly onto the rock. Whoever is not to touch
        // goes three screen heights, 2160 pixels, up.
        const double cx = rock.worldX() + rock.shownWidth() / 2;
        const double cy = rock.worldY() + rock.shownHeight() / 2;
        const double far = 3 * Root::HEIGHT;
        moveBennyWithHero(cx, cy);
        const double dx = benny.rect().x + benny.rect().width / 2 - hero.x();
        const double dy = benny.rect().y + benny.rect().height / 2 - hero.y();
        moveBennyWithHero(byBenny ? cx - dx : cx, byBenny ? cy - dy : cy - far);
        // Moves the hero alone. Benny is not updated again, so his box stays where the line above
        // left it.
        placeHero(byHero ? rock.worldX() + 2 : cx, byHero ? cy : cy - far);
        // Lets the manager add the rock to the collision list. The hero stays close in x in every
        // case, and that is enough even when he is 2160 pixels above.
        frame();
        ASSERT_TRUE(rock.collision().added());
    }
    static void pass() { CollisionManager::instance().update(); }

    Benny& benny = Benny::instance();
};

TEST_F(ObstacleHitTest, WithoutAShieldTheRockKnocksTheHeroIntoATumbleAndBreaks) {
    offerOnly({"002", "019", "036"});
    // Takes 100 off mission "019" first. A hit must bring it back to its full 700 x div(), which
    // could not be told from an untouched count otherwise.
    MissionManager::instance().update(MissionList::R_NO_OBSTACLE, -100);
    Obstacle& rock = waitForRock();
    touch(rock, true, false);
    // Counted after touch(), whose frame also updates particles, so the difference holds only what
    // the pass adds.
    const int before = living();
    pass();

    EXPECT_TRUE(hero.fall());
    EXPECT_TRUE(rock.hit());
    EXPECT_FALSE(rock.visible());
    EXPECT_FALSE(rock.collision().added());
    EXPECT_EQ(living() - before, 10 + 7);  // debris and smoke
    EXPECT_TRUE(Sparkle::flying().empty());
    EXPECT_EQ(remaining("002"), 0);
    EXPECT_EQ(remaining("019"), 700 * MissionManager::instance().div());
    EXPECT_EQ(remaining("036"), 10);
    const auto& journal = SoundManager::instance().journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "playFX obstacle 4 0 0.7 0"), journal.end());

    // The broken rock stays in the list until the manager's next update, which returns it to the
    // pool.
    frame();
    EXPECT_TRUE(manager.obstacles().empty());
    EXPECT_EQ(manager.freeCount(), ObstacleManager::POOL_SIZE);
}

TEST_F(ObstacleHitTest, AShieldBreaksTheRockOnceWhoeverTouchesIt) {
    struct Case {
        const char* name;
        bool byHero, byBenny;
    };
    // In the "both" case two touches fall in one pass, yet the rock may count once: "036" goes
    // from 10 to 9, not 8, and one spark flies, not two.
    for (const Case c :
         {Case{"Benny", false, true}, Case{"the hero", true, false}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        offerOnly({"019", "036", "080"});
        MissionManager::instance().update(MissionList::R_NO_OBSTACLE, -100);
        manager.reset();
        Sparkle::resetAll();
        shieldBenny();
        Obstacle& rock = waitForRock();
        touch(rock, c.byHero, c.byBenny);
        pass();

        EXPECT_TRUE(rock.hit());
        EXPECT_FALSE(hero.fall());
        EXPECT_TRUE(benny.activated());
        EXPECT_EQ(remaining("036"), 9);
        EXPECT_EQ(remaining("080"), 14);
        EXPECT_EQ(remaining("019"), 700 * MissionManager::instance().div());
        ASSERT_EQ(Sparkle::flying().size(), 1u);
        EXPECT_FALSE(Sparkle::flying()[0]->red());
    }
}

TEST_F(ObstacleHitTest, SurfAndMagnetAddSparksToAShieldBreak) {
    struct Case {
        bool surf, magnet;
        int sparks, red;
        double shieldSurfLeft;
    };
    // Surf or magnet alone turns the single spark red; both together give two sparks, one of them
    // red. Only surf counts for "056", which then falls from 3 to 2.
    for (const Case c : {Case{false, false, 1, 0, 3}, Case{true, false, 1, 1, 2}, Case{false, true, 1, 1, 3},
                         Case{true, true, 2, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "surf " << c.surf << ", magnet " << c.magnet);
        offerOnly({"036", "056", "080"});
        manager.reset();
        Sparkle::resetAll();
        // Surf and magnet from the case before would otherwise still be on Benny and change the
        // sparks.
        benny.reset();
        shieldBenny(c.surf, c.magnet);
        Obstacle& rock = waitForRock();
        touch(rock, false, true);
        pass();

        EXPECT_EQ(remaining("036"), 9);
        EXPECT_EQ(remaining("056"), c.shieldSurfLeft);
        EXPECT_EQ(remaining("080"), 14);
        ASSERT_EQ(Sparkle::flying().size(), static_cast<std::size_t>(c.sparks));
        EXPECT_EQ(std::count_if(Sparkle::flying().begin(), Sparkle::flying().end(),
                                [](const auto& spark) { return spark->red(); }),
                  c.red);
    }
}

TEST_F(ObstacleHitTest, ABrokenRockIgnoresEveryLaterTouch) {
    offerOnly({"019", "036", "080"});
    Obstacle& rock = waitForRock();
    // Called directly, without the collision list, so it is the rock itself that must turn down
    // the later touches. "080" falls from 15 to 14 although no shield was put up in this test,
    // unlike "036", which counts shield breaks.
    rock.collide(hero);
    const int particles = living();
    rock.collide(hero);
    rock.collide(benny);
    EXPECT_EQ(remaining("080"), 14);
    EXPECT_EQ(living(), particles);
}

TEST_F(ObstacleManagerTest, AResetBreaksUpEveryRockInTheWorldAndWaitsThirtySecondsAgain) {
    RunParam::distance = 9000;
    std::vector<Obstacle*> rocks;
    for (int i = 0; i < 3; ++i) rocks.push_back(&waitForRock());
    // Brings only the first rock into view, so that the reset is tried on a shown rock as well as
    // on hidden ones.
    placeHero(rocks[0]->worldX() - Root::WIDTH / 2.0, rocks[0]->worldY());
    frame();
    ASSERT_TRUE(rocks[0]->visible());
    const int before = living();
    manager.reset();
    // Each rock gives its 17 particles, on screen or not: 3 x 17 = 51. No frame runs between the
    // two counts, so none can expire.
    EXPECT_EQ(living() - before, 3 * (10 + 7));
    EXPECT_TRUE(manager.obstacles().empty());
    EXPECT_EQ(manager.freeCount(), ObstacleManager::POOL_SIZE);
    EXPECT_EQ(manager.countdown(), ObstacleManager::FIRST_WAIT);
    // The pointers stay usable after the reset because the pool keeps its rocks.
    for (const Obstacle* rock : rocks) {
        EXPECT_FALSE(rock->visible());
        EXPECT_FALSE(rock->collision().added());
    }
}

}  // namespace
}  // namespace tivela
