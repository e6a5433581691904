/*
 * Follows missions through a player's cycle: start() fills three slots, reports from the run count
 * the missions down, stop() ends the counting, and refreshList() awards what is complete, refills
 * slots and raises the level. Most tests mark the missions before a chosen id as awarded, so that
 * known ones land in the slots, and then compare slots, counts and awards. A mission is first
 * complete and becomes deleted once awarded; only then does finished() answer yes. MissionList,
 * Player and the manager are shared, so each test begins with fresh(). The last fixture adds the
 * shop, whose purchases reach the missions through hooks.
 */
#include "game/MissionManager.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "display/Stage.hpp"
#include "enums/EBiom.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/ShopInfo.hpp"
#include "support/HeadlessGame.hpp"
#include "support/WorldScene.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/GamesService.hpp"
#include "tools/RateManager.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using Mission = MissionList::Mission;
using Ids = std::vector<std::string>;

class MissionTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        _scale = Root::SCALE;
        Root::SCALE = 0.72;  // a screen 720 pixels high: 72 pixels a metre
        // Switched on so that the journal read by tracked() receives the messages.
        DebugParam::analytics = true;
        fresh();
    }
    void TearDown() override {
        DebugParam::startMissionId.clear();
        GamesService::reset();
        Upgrades::hooks = {};
        Root::SCALE = _scale;
        Player::reset();
    }
    // A new player at level 1 with no emblems, no cubes and the usual difficulty.
    void fresh() {
        // Besides the player's values this has to empty the mission slots and restore the list, on
        // which every call of start() below relies. Level and cubes are set after it so that the
        // reset does not overwrite them.
        Player::reset();
        Player::level = 1;
        Player::coins = 0;
        Player::setDifficulty(4);
        GAnalytics::clearJournal();
    }
    // Gives write access to the live entry, which some tests use to set a count directly.
    static Mission& mission(std::string_view id) {
        for (Mission& m : MissionList::DATA) {
            if (m.id == id) return m;
        }
        throw std::out_of_range(std::string(id));
    }
    // Every mission listed before `id` counts as awarded, but the exceptions.
    static void awardedBefore(std::string_view id, std::initializer_list<std::string_view> except = {}) {
        // Stops at id in the catalogue's order, which does not follow the numbers: "005" stands
        // before "002" and "004". Exceptions stay open and therefore take slots ahead of id.
        for (Mission& m : MissionList::DATA) {
            if (m.id == id) return;
            if (std::find(except.begin(), except.end(), m.id) != except.end()) continue;
            m.complete = m.deleted = true;
        }
    }
    Ids slots() const {
        Ids ids;
        for (int i = 0; i < MissionManager::SLOTS; ++i)
            ids.push_back(manager.mission(i) ? manager.mission(i)->id : "");
        // An empty slot has no mission and shows as an empty string, so the three positions stay
        // visible in a comparison.
        return ids;
    }
    static bool tracked(std::string_view action, std::string_view label) {
        for (const GAnalytics::Message& m : GAnalytics::journal()) {
            if (m.category == "mission" && m.action == action && m.label == label) return true;
        }
        return false;
    }

    MissionManager& manager = MissionManager::instance();
    double _scale = 0;
};

TEST_F(MissionTrackingTest, ANewPlayerWorksThroughTheCatalogueInOrder) {
    EXPECT_EQ(slots(), (Ids{"", "", ""}));
    manager.start();
    EXPECT_EQ(slots(), (Ids{"000", "001", "003"}));
    EXPECT_EQ(mission("001").count, 40);
    EXPECT_TRUE(manager.hasMission(MissionList::C_JUMP));
    EXPECT_FALSE(manager.hasMission(MissionList::B_PLANT));
    EXPECT_EQ(manager.getMissionIndex(MissionList::C_JUMP), 2);
    // The answer for a type that no slot holds is also 0, so hasMission() has to be asked before
    // the index is trusted.
    EXPECT_EQ(manager.getMissionIndex(MissionList::B_PLANT), 0);

    // Without an amount a report takes one off, which is all "000" needs.
    manager.update(MissionList::C_BENNY);
    EXPECT_TRUE(manager.isMissionOver(0) && manager.isMissionComplete(0));
    EXPECT_EQ(manager.completedMission(), 1);
    EXPECT_FALSE(manager.finished(MissionList::C_BENNY));  // done, not yet awarded
    manager.stop();

    const MissionManager::Awards awards = manager.refreshList();
    EXPECT_EQ(awards.missions, Ids{"000"});
    EXPECT_EQ(awards.levelUp, 0);
    // "005" is the first mission that is neither complete nor active.
    EXPECT_EQ(slots(), (Ids{"005", "001", "003"}));
    EXPECT_EQ(mission("005").count, 1);
    EXPECT_TRUE(mission("000").deleted);
    EXPECT_TRUE(manager.finished(MissionList::C_BENNY));
    EXPECT_TRUE(manager.hasMissionWithId("005"));
    EXPECT_FALSE(manager.hasMissionWithId("000"));
    EXPECT_EQ(manager.emblemNumber(), 1);
    EXPECT_TRUE(tracked("complete", "000"));

    // The next menu keeps the slots: only empty ones are filled.
    manager.start();
    EXPECT_EQ(slots(), (Ids{"005", "001", "003"}));
}

TEST_F(MissionTrackingTest, OnlyReportsBetweenTheMenuAndTheRunsEndCount) {
    manager.start();
    // With the counting stopped, all three ways of reporting are ignored, completeMission()
    // included. The same report counts again after start().
    manager.stop();
    manager.update(MissionList::C_COIN, -5);
    manager.updateType("collide", "coin", -5);
    manager.completeMission(MissionList::C_BENNY);
    EXPECT_EQ(mission("001").count, 40);
    EXPECT_FALSE(mission("000").complete);
    manager.start();
    manager.update(MissionList::C_COIN, -5);
    EXPECT_EQ(mission("001").count, 35);
}

TEST_F(MissionTrackingTest, SingleRunProgressStartsOverEachRunAndTheRestLasts) {
    manager.start();
    // 30 − 18 = 12 jumps and 40 − 15 = 25 cubes remain. The next start() puts the jumps back to
    // 30, as they must be made in one run, and leaves the cubes alone.
    for (int i = 0; i < 18; ++i) manager.update(MissionList::C_JUMP);
    manager.updateType("collide", "coin", -15);
    EXPECT_EQ(mission("003").count, 12);
    EXPECT_EQ(mission("001").count, 25);
    manager.stop();
    manager.start();  // the next run
    EXPECT_EQ(mission("003").count, 30);
    EXPECT_EQ(mission("001").count, 25);

    // Across a restart of the program, through the profile's record.
    for (int i = 0; i < 30; ++i) manager.update(MissionList::C_JUMP);
    const nlohmann::ordered_json stored = MissionList::serialize();
    MissionList::reset();
    manager.reset();
    // Loaded before start(), which fills the empty slots from the list and so has to find the
    // stored progress in it.
    manager.loadMission(&stored);
    manager.start();
    EXPECT_EQ(slots(), (Ids{"000", "001", "003"}));
    EXPECT_EQ(mission("001").count, 25);
    // A finished single-run mission keeps its completion until it is awarded.
    EXPECT_TRUE(mission("003").complete);
    EXPECT_TRUE(manager.isMissionComplete(2));
}

TEST_F(MissionTrackingTest, TheDistanceMissionFollowsTheRunAndStartsOverAt300) {
    awardedBefore("004");
    manager.start();
    ASSERT_EQ(slots(), (Ids{"004", "006", "007"}));
    // With false the amount is the distance covered so far, not a change: 300 − 120 = 180 remain,
    // and at 250 it is 50, not 300 − 370.
    manager.update(MissionList::R_NULL, 120, false);
    EXPECT_EQ(mission("004").count, 180);
    manager.update(MissionList::R_NULL, 250, false);
    EXPECT_EQ(manager.getMissionText(0), "travel for 50 meters in a single run");
    manager.stop();
    manager.start();
    EXPECT_EQ(mission("004").count, 300);
    manager.update(MissionList::R_NULL, 299, false);
    EXPECT_FALSE(mission("004").complete);
    manager.update(MissionList::R_NULL, 300, false);
    EXPECT_TRUE(mission("004").complete);
    // A new distance of 12 would otherwise put 288 back into a mission that is already complete.
    manager.update(MissionList::R_NULL, 12, false);  // done: no longer followed
    EXPECT_EQ(mission("004").count, 0);
}

TEST_F(MissionTrackingTest, TheUpgradeLevelMissionTakesTheLevelBought) {
    awardedBefore("020");
    manager.start();
    ASSERT_EQ(slots(), (Ids{"020", "021", "018b"}));
    // The level bought is set against the goal: 3 − 2 = 1 remains, and 3 − 3 = 0 completes it.
    // Buying level 2 twice would still leave 1.
    manager.update(MissionList::B_UPGRADE_PLUS, 2, false);
    EXPECT_EQ(mission("020").count, 1);
    EXPECT_FALSE(mission("020").complete);
    EXPECT_EQ(manager.getMissionText(0), "buy a level 3 upgrade or higher");  // the goal, always
    manager.update(MissionList::B_UPGRADE_PLUS, 3, false);
    EXPECT_TRUE(mission("020").complete);
}

TEST_F(MissionTrackingTest, RestartsTouchOnlyUnfinishedMissionsOfTheirType) {
    awardedBefore("014");
    manager.start();
    ASSERT_EQ(slots(), (Ids{"014", "015", "016"}));
    EXPECT_EQ(mission("014").count, 100 * 72);  // metres held in pixels
    // 50 metres and one metre, in pixels. The restart of R_NO_GRIP brings its mission back from
    // 3600 to 7200, while "016" keeps its 504 until its own restart.
    manager.update(MissionList::R_NO_GRIP, -3600);
    manager.update(MissionList::R_JUMP, -72);
    manager.reset(MissionList::R_NO_GRIP);
    EXPECT_EQ(mission("014").count, 7200);
    EXPECT_EQ(mission("016").count, 8 * 72 - 72);
    manager.resetType("run", "jump");
    EXPECT_EQ(mission("016").count, 8 * 72);

    manager.updateType("collide", "benny");
    manager.updateType("collide", "benny");
    EXPECT_TRUE(mission("015").complete);
    // The count stays at 0 instead of falling to −1, and the two restarts below do not put it
    // back, since a complete mission must wait unchanged for its award.
    manager.updateType("collide", "benny");  // a complete mission takes no more
    manager.reset(MissionList::C_BENNY);
    manager.resetType("collide", "benny");
    EXPECT_EQ(mission("015").count, 0);
    EXPECT_TRUE(mission("015").complete);
    // The later types have no pair of names.
    manager.updateType("", "");
    // The later types share the empty names, so a report with an empty pair must match none of
    // them.
    EXPECT_EQ(mission("014").count, 7200);
}

TEST_F(MissionTrackingTest, ABiomeMissionAdvancesOnlyInItsBiome) {
    // Needs to exist before the biome is changed, as the terrain belongs to this world.
    test::WorldScene world;  // the terrain, on a screen 720 pixels high
    awardedBefore("054");
    manager.start();
    ASSERT_EQ(slots(), (Ids{"054", "056", "011c"}));
    RockManager& terrain = RockManager::instance();
    terrain.changeBiom(EBiom::NORMAL);
    // update() checks the current biome before it counts; updateType() below does not, so 195
    // falls to 190 even in the normal biome.
    manager.update(MissionList::C_COIN, -5);
    EXPECT_EQ(mission("054").count, 200);
    terrain.changeBiom(EBiom::SKY_TEMPLE);
    manager.update(MissionList::C_COIN, -5);
    EXPECT_EQ(mission("054").count, 195);
    terrain.changeBiom(EBiom::NORMAL);
    manager.updateType("collide", "coin", -5);  // by its pair, the biome is not asked
    EXPECT_EQ(mission("054").count, 190);
    EXPECT_EQ(manager.getMissionText(0, true), "collect 190 cubes in the sky temple");
}

TEST_F(MissionTrackingTest, MissionTextsShowTheGoalOrWhatRemains) {
    struct Case {
        const char* first;                 // the first mission offered
        std::initializer_list<std::string_view> kept;
        int slot;
        double count;                      // what remains, as the mission holds it
        bool complete;
        bool base;
        // With base set, a single-run text gives the full goal. Without it the text shows what
        // remains, unless the mission is complete: then the goal returns, as "jump 0 times" would
        // say nothing.
        const char* text;
    };
    const Case cases[] = {
        {"000", {}, 0, 1, false, false, "catch 1 benny"},
        {"022", {}, 0, 2, false, false, "hit 2 obstacles in a single run"},
        {"022", {}, 0, 1, false, false, "hit 1 obstacle in a single run"},
        {"022", {}, 0, 1, false, true, "hit 2 obstacles in a single run"},
        {"002", {}, 0, 1, false, false, "hit 1 obstacle"},
        {"000", {}, 2, 30, false, true, "jump 30 times in a single run"},
        {"000", {}, 2, 12, false, false, "jump 12 times in a single run"},
        {"000", {}, 2, 0, true, false, "jump 30 times in a single run"},
        {"000", {}, 1, 0, true, false, "collect 40 cubes"},
        {"000", {}, 1, 12, false, true, "collect 12 cubes"},  // cumulative: what remains, even as a goal
        {"011", {}, 0, 59.5 * 72, false, false, "Run 59 meters without collecting cubes in a single run"},
        {"011", {}, 0, 59.5 * 72, false, true, "Run 100 meters without collecting cubes in a single run"},
        {"006", {}, 0, 7.9 * 72, false, false, "make a 7 metters swing"},
        {"006", {}, 0, 7.9 * 72, false, true, "make a 10 metters swing"},
        {"017", {}, 0, 10, false, false, "Bring o2 to level 10 or higher"},
        {"038", {}, 0, 3, false, false, "Catch 3 buzzoids"},
        {"038", {}, 0, 1, false, false, "Catch 1 buzzoid"},
    };
    for (const Case& c : cases) {
        // The cases write into the live list, so each starts from a reset one.
        fresh();
        awardedBefore(c.first, c.kept);
        manager.start();
        Mission& m = mission(manager.mission(c.slot)->id);
        // Pixels are turned back into whole metres by rounding down: 59.5 x 72 shows 59, and 7.9 x
        // 72 shows 7. A remaining count of 1 also switches the noun to the singular.
        m.count = c.count;
        m.complete = c.complete;
        EXPECT_EQ(manager.getMissionText(c.slot, c.base), c.text) << c.first << " slot " << c.slot;
    }
    // Slots run from 0 to 2; an index on either side gives an empty text and no completion.
    EXPECT_EQ(manager.getMissionText(3), "");
    EXPECT_EQ(manager.getMissionText(-1), "");
    EXPECT_FALSE(manager.isMissionOver(3) || manager.isMissionComplete(-1));
}

TEST_F(MissionTrackingTest, AFullSetOfEmblemsRaisesTheLevelAndTheDifficulty) {
    manager.setEmblemNumber(2);
    manager.start();
    manager.update(MissionList::C_BENNY);
    const MissionManager::Awards awards = manager.refreshList();
    EXPECT_EQ(awards.missions, Ids{"000"});
    EXPECT_EQ(awards.levelUp, 2);
    // The reward follows the level reached, 50 x 2. It is reported but not added to the coins,
    // whereas loading stored emblems adds its pay at once.
    EXPECT_EQ(awards.cash, 100);  // paid by the level-up display, not here
    EXPECT_EQ(Player::coins, 0);
    EXPECT_EQ(Player::level, 2);
    EXPECT_EQ(Player::difficulty(), 5);
    // 2 + 1 fills the need of 3 at level 1, and the count starts again from nothing.
    EXPECT_EQ(manager.emblemNumber(), 0);
    EXPECT_TRUE(tracked("levelUp", "2"));
}

TEST_F(MissionTrackingTest, EveryFifthLevelArmsTheRatingPrompt) {
    // These lead to levels 5, 6 and 10: the first and last are multiples of five, and 6 shows that
    // the prompt does not come at the other levels.
    for (const int from : {4, 5, 9}) {
        fresh();
        // Clears the prompt armed by the round before, which would make level 6 look due.
        RateManager::reset();
        Player::level = from;
        // One short of the need, so the single award below raises the level whatever the need is.
        manager.setEmblemNumber(manager.levelEmblems() - 1);
        manager.start();
        manager.update(MissionList::C_BENNY);
        EXPECT_EQ(manager.refreshList().levelUp, from + 1);
        EXPECT_EQ(RateManager::due(), (from + 1) % 5 == 0) << from;
    }
    RateManager::reset();
}

TEST_F(MissionTrackingTest, ASecondCompletionWaitsForTheCallAfterTheLevelUp) {
    manager.setEmblemNumber(2);
    manager.start();
    manager.update(MissionList::C_BENNY);
    manager.update(MissionList::C_COIN, -40);
    // One call raises the level at most once and stops there. The finished "001" stays complete in
    // its slot, and the next call awards it towards the new level.
    const MissionManager::Awards first = manager.refreshList();
    EXPECT_EQ(first.missions, Ids{"000"});
    EXPECT_EQ(first.levelUp, 2);
    EXPECT_EQ(slots(), (Ids{"005", "001", "003"}));
    EXPECT_TRUE(manager.isMissionComplete(1));

    const MissionManager::Awards second = manager.refreshList();
    EXPECT_EQ(second.missions, Ids{"001"});
    EXPECT_EQ(second.levelUp, 0);
    EXPECT_EQ(slots(), (Ids{"005", "002", "003"}));
    EXPECT_EQ(Player::level, 2);
    EXPECT_EQ(manager.emblemNumber(), 1);
}

TEST_F(MissionTrackingTest, EmblemsAboveTheNeedStillRaiseTheLevel) {
    // Level 10 needs 6: five are kept. A profile that then says level 11 (which needs 4)
    // leaves five, more than the need; the next emblem must not leave the player stuck.
    Player::level = 10;
    manager.setEmblemNumber(5);
    // Set directly, so the emblems are not brought in line with the lower need as
    // setEmblemNumber() would do.
    Player::level = 11;
    manager.start();
    manager.update(MissionList::C_BENNY);
    const MissionManager::Awards awards = manager.refreshList();
    // 5 + 1 = 6 passes the 4 needed without ever being equal to it, so the check has to be "at
    // least". The surplus of two is not carried over.
    EXPECT_EQ(awards.levelUp, 12);
    EXPECT_EQ(manager.emblemNumber(), 0);
}

TEST_F(MissionTrackingTest, AtLevel19OnlyTheSlotsThatCanStillEarnAreInPlay) {
    Player::level = 19;
    manager.setEmblemNumber(5);  // 2 of 7 still needed
    manager.start();
    manager.completeMission(MissionList::C_BENNY);
    manager.completeMission(MissionList::C_COIN);
    manager.completeMission(MissionList::C_JUMP);
    // All three are counted as complete, but only the two slots that can still earn a needed
    // emblem show it. Slot 2 answers no to both questions.
    EXPECT_EQ(manager.completedMission(), 3);
    EXPECT_TRUE(manager.isMissionComplete(0) && manager.isMissionOver(0));
    EXPECT_TRUE(manager.isMissionComplete(1) && manager.isMissionOver(1));
    EXPECT_FALSE(manager.isMissionComplete(2) || manager.isMissionOver(2));
}

TEST_F(MissionTrackingTest, AtLevel19TheEarliestMissionsTakeTheSlotsInPlay) {
    // The same steps at two levels: 18 shows the usual refill, 19 the reordering.
    for (int level : {18, 19}) {
        fresh();
        Player::level = level;
        manager.setEmblemNumber(4);
        manager.start();
        // Finishes slot 1, so "005" comes in there. With 4 + 1 = 5 emblems neither level rises. At
        // 19, two more are needed, so slots 0 and 1 are in play, and the order moves "003" into
        // them.
        manager.update(MissionList::C_COIN, -40);
        EXPECT_EQ(manager.refreshList().levelUp, 0);
        // "005" took slot 1, but comes after "003" in the catalogue.
        const Ids expected = level == 19 ? Ids{"000", "003", "005"} : Ids{"000", "005", "003"};
        EXPECT_EQ(slots(), expected) << level;
    }
}

TEST_F(MissionTrackingTest, AHiddenSlotsLastEmblemReportsTheLevelUpToTwenty) {
    Player::level = 19;
    manager.setEmblemNumber(6);  // one needed: only slot 0 is shown
    manager.start();
    manager.update(MissionList::C_COIN, -40);
    // Slot 1 is not in play and reports nothing, yet refreshList() still finds its mission
    // complete and awards it. That gives the seventh emblem.
    ASSERT_FALSE(manager.isMissionComplete(1));
    const MissionManager::Awards awards = manager.refreshList();
    EXPECT_EQ(awards.missions, Ids{"001"});
    EXPECT_EQ(awards.levelUp, Player::MAX_LEVEL);
    // 50 x 20, again by the level reached.
    EXPECT_EQ(awards.cash, 1000);
    EXPECT_EQ(Player::level, Player::MAX_LEVEL);

    // The last level: the missions still complete are awarded, never another level.
    ASSERT_EQ(slots(), (Ids{"000", "005", "003"}));
    manager.completeMission(MissionList::C_BENNY);
    manager.completeMission(MissionList::B_PLANT);
    manager.completeMission(MissionList::C_JUMP);
    // With no level-up to end the call, all three missions are awarded together.
    const MissionManager::Awards last = manager.refreshList();
    EXPECT_EQ(last.missions, (Ids{"000", "005", "003"}));
    EXPECT_EQ(last.levelUp, 0);
    EXPECT_EQ(Player::level, Player::MAX_LEVEL);
    EXPECT_EQ(manager.emblemNumber(), 2);  // short of the need, as a load keeps it
}

TEST_F(MissionTrackingTest, AchievementsComeAtExactCountsOfCompletedMissions) {
    struct Case {
        std::initializer_list<int> types;  // completed among the active "009", "017b", "010"
        Ids unlocked;
    };
    const Case cases[] = {
        {{MissionList::C_SEED}, Ids{"tivela.missions10"}},
        // The 10th and the 11th together: 11 at both checks, so nothing.
        {{MissionList::C_SEED, MissionList::T_SURF}, Ids{}},
    };
    for (const Case& c : cases) {
        fresh();
        test::InstalledPlatform installed;  // a fresh profile folder for games.json
        // Started once the platform with its fresh folder is in place, and reset before that
        // platform goes away at the end of the loop's round.
        GamesService::init();
        // Leaves nine missions complete, so finishing "009" makes ten.
        awardedBefore("009");
        manager.start();
        ASSERT_EQ(slots(), (Ids{"009", "017b", "010"}));
        for (int type : c.types) manager.completeMission(type);
        EXPECT_EQ(manager.refreshList().missions.size(), c.types.size());
        // Both completions are already marked when refreshList() looks at the total, so it sees 11
        // each time and never exactly 10.
        EXPECT_EQ(installed.services->localGames().unlocked(), c.unlocked);
        GamesService::reset();
    }
    // Without a service the tenth mission unlocks nothing, and nothing fails.
    fresh();
    awardedBefore("009");
    manager.start();
    manager.completeMission(MissionList::C_SEED);
    EXPECT_EQ(manager.refreshList().missions, Ids{"009"});
}

TEST_F(MissionTrackingTest, TheStartMissionCountsEverythingBeforeItAsEarned) {
    DebugParam::startMissionId = "005";
    MissionManager::init();
    // Three missions stand before "005", which gives three emblems: exactly the need of level 1,
    // so level 2 is reached with none left. Unlike an award, this pays no cubes and leaves the
    // difficulty at 4.
    EXPECT_TRUE(mission("000").deleted && mission("001").deleted && mission("003").deleted);
    EXPECT_FALSE(mission("005").complete);
    EXPECT_EQ(Player::level, 2);
    EXPECT_EQ(manager.emblemNumber(), 0);
    EXPECT_EQ(Player::coins, 0);
    EXPECT_EQ(Player::difficulty(), 4);
    manager.start();
    EXPECT_EQ(slots(), (Ids{"005", "002", "004"}));

    fresh();
    DebugParam::startMissionId = "none such";
    MissionManager::init();
    // An id that is not found must not mark the whole list as earned.
    EXPECT_EQ(MissionList::DATA, MissionList::catalogue());
}

// The shop's purchases reach the missions through the hooks connected at start-up.
class ShopMissionTest : public MissionTrackingTest {
protected:
    void SetUp() override {
        MissionTrackingTest::SetUp();
        DebugParam::noHint = false;
        DebugParam::noSave = false;
        // The platform is a member and already installed here, so the profile is read from its
        // folder and not from a real player's.
        Player::load();  // a new player in the platform's fresh folder
        ShopInfo::reset();
        Upgrades::reset();
        Tutorial::load(nlohmann::ordered_json::object());
        Tween::init();
        Root::STAGE = std::make_shared<Stage>();
        // Comes after the resets, so that they cannot undo the connection between the shop and the
        // missions.
        MissionManager::init();
    }
    // Hints opened by a purchase may leave the screen locked. The count is shared, so it is
    // brought to zero before the next test. The base class comes last and clears the hooks.
    void TearDown() override {
        while (Root::lockCount() > 0) Root::unlockScreen();
        Root::STAGE.reset();
        ShopInfo::reset();
        Upgrades::reset();
        MissionTrackingTest::TearDown();
    }
    test::InstalledPlatform installed;
};

TEST_F(ShopMissionTest, AnO2RiseCompletesOnlyTheGoalsItReaches) {
    // Without the two exceptions they would count as awarded; left open, they come before "033"
    // and take the first two slots.
    awardedBefore("033", {"017", "026"});
    manager.start();
    ASSERT_EQ(slots(), (Ids{"017", "026", "033"}));  // O2 to 10, a trick, O2 to 30
    Player::coins = 5000;
    // One below 20, so the purchase passes the goal of 10 but not the goal of 30.
    Player::o2level = 19;
    ShopInfo::DATA.item("galesh")->found = true;
    ASSERT_EQ(Upgrades::buyUpgrade("galesh"), Upgrades::Purchase::BOUGHT);
    ASSERT_EQ(Player::o2level, 20);
    EXPECT_TRUE(mission("017").complete);
    EXPECT_FALSE(mission("033").complete);
    // An O2 level short of the goal takes nothing off: the count stays 30, not 30 − 20 = 10.
    EXPECT_EQ(mission("033").count, 30);

    ASSERT_EQ(Upgrades::buyUpgrade("backFlip"), Upgrades::Purchase::BOUGHT);
    EXPECT_TRUE(mission("026").complete);

    // The menu's "every plant at its top" completes every O2 goal outright.
    manager.completeMission(MissionList::B_O2);
    EXPECT_TRUE(mission("033").complete);
}

}  // namespace
}  // namespace tivela
