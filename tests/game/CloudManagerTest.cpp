/*
 * Checks the chain of clouds a hero hits while running high above the ground: the count starts at
 * 8, falls by one a hit, and at 0 the sky temple opens. Time moves through frame(), and contacts
 * are made by calling collide() directly instead of waiting for a collision pass. The managers,
 * mission data, run statistics and sound journal outlive a test, so SetUp() brings them to a known
 * state and TearDown() closes the run.
 */
#include "game/managers/CloudManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "enums/EBiom.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "game/Plant.hpp"
#include "game/SkyBgManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "support/WorldScene.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using test::WorldScene;

constexpr double S = 0.72;  // a 1280 x 720 screen
constexpr std::string_view CLOUD_MISSION = "043";  // hit 20 clouds, over any number of runs

CloudManager& clouds() { return CloudManager::instance(); }

// Reads the live countdown of a current mission. An empty slot is skipped; an id in none of the
// slots records a failure and yields 0, and the calling test goes on.
double remaining(std::string_view id) {
    const MissionManager& missions = MissionManager::instance();
    for (int i = 0; i < MissionManager::SLOTS; ++i) {
        if (const MissionList::Mission* m = missions.mission(i); m && m->id == id) return *m->count;
    }
    ADD_FAILURE() << "mission " << id << " is not active";
    return 0;
}

// The clouds of a run on the real art, the hero standing at a height of his
// own (world pixels) while the run speed carries the view; frames of one base step.
class CloudManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Particle::init();
        Plant::init();
        BackgroundManager::instance().init();
        SkyBgManager::init();
        clouds().init();
        // All missions but the cloud one are marked done before start(), which leaves it free to
        // take a slot.
        for (MissionList::Mission& m : MissionList::DATA) {
            m.complete = m.deleted = m.id != CLOUD_MISSION;
            m.count.reset();
        }
        MissionManager::instance().reset();
        MissionManager::instance().start();
        RunStats::begin();
        RunParam::speed = 8 * S;
        SoundManager::instance().setJournalling(true);
        SoundManager::instance().clearJournal();
        at(-2000 * S);
    }
    // The eighth hit changes the biome of a shared manager, so the normal one is put back for the
    // next test.
    void TearDown() override {
        SoundManager::instance().setJournalling(false);
        RunStats::clear();
        SkyBgManager::end();
        RockManager::instance().changeBiom(EBiom::NORMAL);
        clouds().park();
    }

    void at(double y) {
        _heroY = y;
        WorldScene::placeHero(Hero::instance().x(), y);
    }
    // One frame: the hero runs on at his height.
    void frame() {
        WorldScene::tick(25);
        // The height is set again each frame, so only at() moves the hero up or down.
        WorldScene::placeHero(Hero::instance().x() + RunParam::speed, _heroY);
        clouds().update();
    }
    // Frames until a cloud flies (at most `limit`): whether one came.
    bool waitForCloud(int limit = 100) {
        // A cloud already flying ends the wait at once, without a frame.
        for (int i = 0; i < limit && !clouds().moving(); ++i) frame();
        return clouds().moving();
    }
    // The cloud may still be far from the hero, as the contact is handed over directly. A failed
    // wait leaves only this helper, not the test that called it.
    void hit() {
        ASSERT_TRUE(waitForCloud());
        clouds().collide(Hero::instance());
    }
    // Counts journal entries equal to the whole text, arguments included.
    static int played(std::string_view call) {
        const auto& journal = SoundManager::instance().journal();
        return static_cast<int>(std::count(journal.begin(), journal.end(), std::string(call)));
    }

    WorldScene scene{1, 1280, 720, TIVELA_SOURCE_DIR "/assets"};
    double _heroY = 0;
};

TEST_F(CloudManagerTest, CloudsComeOnlyBetweenTheirHeights) {
    struct Case {
        double y;  // design units
        bool comes;
    };
    // Up is negative: clouds come from 500 to 4000 units above zero, so -501 x 0.72 = -360.72
    // pixels is just inside.
    for (const Case& c : {Case{-499, false}, Case{-501, true}, Case{-3999, true}, Case{-4001, false}}) {
        SCOPED_TRACE(c.y);
        // A cloud left from the case before would satisfy the wait immediately.
        clouds().park();
        at(c.y * S);
        EXPECT_EQ(waitForCloud(), c.comes);
    }
}

TEST_F(CloudManagerTest, TheCloudShowsTheCountWithItsCounterAndJoinsThePassNearTheHero) {
    ASSERT_TRUE(waitForCloud(12));  // 10 base steps, then the frame past 0
    EXPECT_TRUE(clouds().cloud()->visible());
    EXPECT_TRUE(clouds().counter()->visible());
    EXPECT_NEAR(clouds().counter()->x() - clouds().cloud()->x(), 79 * S, 1e-9);
    EXPECT_NEAR(clouds().counter()->y() - clouds().cloud()->y(), 27 * S, 1e-9);
    EXPECT_FALSE(clouds().collision().added());
    for (int i = 0; i < 400 && !clouds().collision().added(); ++i) frame();
    EXPECT_TRUE(clouds().collision().added());
    // The limit is 182.9 + 72, about 254.9 pixels from the left edge.
    EXPECT_LT(clouds().cloud()->x(), 1280 / 7.0 + 100 * S);
}

TEST_F(CloudManagerTest, AMissOrTheGroundStartsTheChainAgain) {
    hit();
    hit();
    EXPECT_EQ(clouds().count(), 6);
    // Let the next one by.
    ASSERT_TRUE(waitForCloud());
    for (int i = 0; i < 2000 && clouds().moving(); ++i) frame();
    EXPECT_FALSE(clouds().moving());
    EXPECT_EQ(clouds().count(), 8);
    hit();
    EXPECT_EQ(clouds().count(), 7);
    // The hit before brought the count to 7, so the return to 8 can only come from the ground.
    at(10);  // down at ground level
    frame();
    EXPECT_EQ(clouds().count(), 8);
}

TEST_F(CloudManagerTest, TheEighthHitCountsOpensTheSkyTempleAndThenNoneComesUntilTheGround) {
    const double before = remaining(CLOUD_MISSION);
    for (int i = 0; i < 7; ++i) hit();
    EXPECT_EQ(RockManager::instance().biom(), EBiom::NORMAL);
    EXPECT_EQ(played("playFX sky 8 1 1 1"), 0);
    hit();
    EXPECT_EQ(clouds().count(), 0);
    EXPECT_EQ(before - remaining(CLOUD_MISSION), 8);
    EXPECT_EQ(played("playFX cloud 5 0 1.4 0"), 8);
    EXPECT_EQ(played("playFX sky 8 1 1 1"), 1);
    EXPECT_EQ(RockManager::instance().biom(), EBiom::SKY_TEMPLE);
    EXPECT_TRUE(SkyBgManager::enabled());
    EXPECT_EQ(RunStats::current.clouds, 8);
    EXPECT_EQ(RunStats::current.skyTemples, 1);

    // The hero is still at cloud height here, where a wait of 100 frames is otherwise enough.
    EXPECT_FALSE(waitForCloud(300));
    at(10);
    // at() only places the hero; the manager needs this update to see him on the ground before he
    // rises again.
    frame();
    at(-2000 * S);
    EXPECT_TRUE(waitForCloud());
}

TEST_F(CloudManagerTest, TwoContactsInOneTickBurstTheCloudOnce) {
    ASSERT_TRUE(waitForCloud());
    clouds().collide(Hero::instance());
    // No frame runs between the two contacts, so the second meets a cloud already burst and the
    // count stops at 7.
    clouds().collide(Hero::instance());
    EXPECT_EQ(clouds().count(), 7);
    EXPECT_EQ(RunStats::current.clouds, 1);
    EXPECT_EQ(played("playFX cloud 5 0 1.4 0"), 1);
}

TEST_F(CloudManagerTest, AParkedCloudIsHiddenOutOfThePassAndWaits) {
    ASSERT_TRUE(waitForCloud());
    for (int i = 0; i < 400 && !clouds().collision().added(); ++i) frame();
    // The cloud must be in the pass first, or its absence after park() would prove nothing.
    ASSERT_TRUE(clouds().collision().added());
    clouds().park();
    EXPECT_FALSE(clouds().collision().added());
    EXPECT_FALSE(clouds().cloud()->visible());
    EXPECT_FALSE(clouds().counter()->visible());
    EXPECT_FALSE(clouds().moving());
}

}  // namespace
}  // namespace tivela
