/*
 * Loads stored mission progress into MissionList::DATA through MissionManager and checks what is
 * accepted, corrected or ignored, along with the rules for emblems, levels and pixels per metre. A
 * loaded record changes only a mission's progress; type and total stay as the catalogue has them.
 * DATA, the manager and Player are shared, so fresh() returns them to a new player's state around
 * each test. The manager takes its pixels per metre from Root::SCALE when it is reset, so the
 * scale has to be set before that reset.
 */
#include "game/MissionManager.hpp"

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using Mission = MissionList::Mission;
using json = nlohmann::ordered_json;

class MissionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _scale = Root::SCALE;
        Root::SCALE = 0.72;  // a screen 720 pixels high: 72 pixels a metre
        fresh();
    }
    void TearDown() override {
        // The scale goes back first, so that the reset in fresh() works out its pixels per metre
        // from the restored value.
        Root::SCALE = _scale;
        fresh();
    }
    void fresh() {
        MissionList::reset();
        manager.reset();
        Player::level = 1;
        Player::coins = 0;
    }
    // The live mission in DATA, against which shipped() gives a copy from the untouched catalogue.
    // Both throw on an unknown id, so a mistyped one fails the test instead of comparing nothing.
    static const Mission& mission(std::string_view id) {
        for (const Mission& m : MissionList::DATA) {
            if (m.id == id) return m;
        }
        throw std::out_of_range(std::string(id));
    }
    static Mission shipped(std::string_view id) {
        for (const Mission& m : MissionList::catalogue()) {
            if (m.id == id) return m;
        }
        throw std::out_of_range(std::string(id));
    }

    MissionManager& manager = MissionManager::instance();
    double _scale = 0;
};

TEST_F(MissionManagerTest, StoredProgressLandsOnTheMissionWithItsId) {
    const json stored = json::parse(R"([
        {"id": "003", "count": 12, "complete": false},
        {"id": "000", "count": 0, "complete": true, "deleted": true},
        {"id": "011", "count": 3000.5},
        {"id": "001", "type": 5, "total": 7, "count": 25}
    ])");
    // Records are matched by id, not by position: "003" comes first here. The type and total
    // stored with "001" are dropped, while its count of 25 is taken.
    manager.loadMission(&stored);
    EXPECT_EQ(mission("003").count, 12);
    EXPECT_TRUE(mission("000").complete && mission("000").deleted);
    EXPECT_EQ(mission("000").count, 0);
    EXPECT_EQ(mission("011").count, 3000.5);  // pixels of a 100 m travel mission
    // The catalogue's own fields always follow the catalogue.
    EXPECT_EQ(mission("001").type, MissionList::C_COIN);
    EXPECT_EQ(mission("001").total, 40);
    EXPECT_EQ(mission("001").count, 25);
    // A mission without a record stays as shipped.
    EXPECT_EQ(mission("005"), shipped("005"));
}

TEST_F(MissionManagerTest, CountsAboveTheInitialCountAreCapped) {
    EXPECT_EQ(manager.div(), 72);
    const json stored = json::parse(R"([
        {"id": "001", "count": 55},
        {"id": "011", "count": 9000},
        {"id": "004", "count": 301}
    ])");
    // A count is what remains, so it can never exceed the mission's start: 55 falls to 40, and
    // 9000 pixels to 100 x 72 = 7200.
    manager.loadMission(&stored);
    EXPECT_EQ(mission("001").count, 40);
    EXPECT_EQ(mission("011").count, 100 * 72);  // R_NO_CUBES is held in pixels
    EXPECT_EQ(mission("004").count, 300);       // R_NULL is counted in metres
}

TEST_F(MissionManagerTest, TheFirstRecordOfAnIdWinsAndUnknownIdsAreIgnored) {
    const json stored = json::parse(R"([
        {"id": "999", "count": 1, "complete": true},
        {"id": "001", "count": 30},
        {"id": "001", "count": 5, "complete": true, "deleted": true},
        {"id": "003", "count": "ten"},
        {"id": "003", "count": 10}
    ])");
    manager.loadMission(&stored);
    EXPECT_EQ(mission("001").count, 30);
    EXPECT_FALSE(mission("001").complete || mission("001").deleted);
    // A damaged first record still takes its id: its bad count counts as absent.
    EXPECT_EQ(mission("003"), shipped("003"));
    // Also shows that the unknown "999" has not landed on some other mission.
    for (const Mission& m : MissionList::DATA) {
        if (m.id != "001") {
            EXPECT_EQ(m, shipped(m.id)) << m.id;
        }
    }
}

TEST_F(MissionManagerTest, IllTypedFieldsCountAsAbsent) {
    struct Case {
        const char* record;
        Mission expected;
    };
    // What a record holding only "deleted" must turn into: complete is set along with it.
    Mission awarded = shipped("001");
    awarded.complete = true;
    awarded.deleted = true;
    Mission counted = shipped("001");
    counted.count = 7;
    const Case cases[] = {
        {R"({"id": 1, "count": 7})", shipped("001")},
        {R"({"id": "001", "count": "7"})", shipped("001")},
        {R"({"id": "001", "count": null})", shipped("001")},
        {R"({"id": "001", "count": [7]})", shipped("001")},
        {R"({"id": "001", "complete": "yes"})", shipped("001")},
        {R"({"id": "001", "complete": 1})", shipped("001")},
        {R"({"id": "001", "deleted": "true", "count": 7})", counted},
        // Nothing can finish a mission left unfinished at no count: the count is dropped.
        {R"({"id": "001", "count": 0})", shipped("001")},
        {R"({"id": "001", "count": -12, "complete": false})", shipped("001")},
        // An awarded mission was complete: it must never be offered again.
        {R"({"id": "001", "deleted": true})", awarded},
        {R"(["001", 7])", shipped("001")},
        {R"("001")", shipped("001")},
    };
    for (const Case& c : cases) {
        // Each record meets an untouched mission; progress left by the case before would hide a
        // field that was wrongly ignored.
        fresh();
        // Wraps the single record in a list, the form loadMission() expects; without the list it
        // would be ignored as a whole.
        const json stored = json::array({json::parse(c.record)});
        manager.loadMission(&stored);
        EXPECT_EQ(mission("001"), c.expected) << c.record;
    }
}

TEST_F(MissionManagerTest, AnAbsentOrIllTypedListChangesNothing) {
    const json notAList = json::parse(R"({"id": "001", "count": 7})");
    manager.loadMission(nullptr);
    manager.loadMission(&notAList);
    EXPECT_EQ(MissionList::DATA, MissionList::catalogue());
}

TEST_F(MissionManagerTest, SavedProgressLoadsBackEqual) {
    // A count of 0 is kept here because the mission is complete; on an unfinished one it would be
    // dropped on loading.
    MissionList::DATA[0].count = 0;
    MissionList::DATA[0].complete = true;
    MissionList::DATA[0].deleted = true;
    MissionList::DATA[1].count = 17;
    MissionList::DATA[12].count = 1234.25;  // "011", in pixels
    MissionList::DATA[2].count = 30;
    MissionList::DATA[2].complete = true;
    // A copy, since the reset below overwrites DATA.
    const auto before = MissionList::DATA;
    const json stored = MissionList::serialize();

    MissionList::reset();
    manager.loadMission(&stored);
    EXPECT_EQ(MissionList::DATA, before);
    // Comparing the text also covers the order of the fields, which ordered_json preserves.
    EXPECT_EQ(MissionList::serialize().dump(), stored.dump());
}

TEST_F(MissionManagerTest, EmblemCatchUpPaysOneLevelAndNeverPassesTheLast) {
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        int level;
        int coins;
        int stored;
        int levelAfter;
        int coinsAfter;
        int emblemsAfter;
    };
    const Case cases[] = {
        {1, 0, 2, 1, 0, 2},      // short of the need: kept
        {3, 0, 5, 4, 150, 1},    // 5 at level 3: paid 50 x 3, level 4, 5 - 4 left
        {1, 0, 3, 2, 50, 0},     // exactly the need
        {3, 0, 3, 4, 150, 0},    // 3 - 4 would go below none
        {1, 0, -4, 1, 0, 0},     // a negative count
        {1, 10, 50, 2, 60, 2},   // far over: one level, then short of level 2's need of 3
        {19, 0, 7, 20, 950, 2},  // the last level-up
        {19, 0, 6, 19, 0, 6},
        {20, 0, 2, 20, 0, 2},    // at the last level emblems still count, short of 3
        {20, 0, 9, 20, 0, 2},    // but never raise the level
        {3, most - 10, 5, 4, most, 1},
    };
    for (const Case& c : cases) {
        Player::level = c.level;
        Player::coins = c.coins;
        // The emblems taken are the need of the level reached, not of the level left. With 7 at
        // level 19, level 20 needs 3, so 7 − 3 = 4 remain, and these are held at 2, just short of
        // the need. The pay follows the level left: 50 x 19 = 950. It stops at the largest int
        // instead of overflowing, as the last case shows.
        manager.setEmblemNumber(c.stored);
        EXPECT_EQ(Player::level, c.levelAfter) << c.level << " / " << c.stored;
        EXPECT_EQ(Player::coins, c.coinsAfter) << c.level << " / " << c.stored;
        EXPECT_EQ(manager.emblemNumber(), c.emblemsAfter) << c.level << " / " << c.stored;
    }
}

TEST_F(MissionManagerTest, LevelNeedsAndRewards) {
    EXPECT_EQ(manager.levelEmblems(), 3);
    EXPECT_EQ(manager.cash(), 50);
    Player::level = 10;
    EXPECT_EQ(manager.levelEmblems(), 6);
    EXPECT_EQ(manager.cash(), 500);
    Player::level = 17;
    EXPECT_EQ(manager.levelEmblems(), 7);
    int total = 0;
    // The table starts at index 0 for level 1. The last level is left out, as nothing follows it.
    for (int level = 1; level < Player::MAX_LEVEL; ++level) total += MissionManager::LEVEL_TAB[level - 1];
    EXPECT_EQ(total, 96);  // emblems from level 1 to the last
}

TEST_F(MissionManagerTest, PixelsPerMetreFollowTheScreen) {
    EXPECT_EQ(manager.initialCount(shipped("011")), 7200);  // 100 m on a screen 720 pixels high
    // Only distances are converted to pixels; 30 jumps remain 30 at any scale.
    EXPECT_EQ(manager.initialCount(shipped("003")), 30);
    Root::SCALE = 1.085;
    // A new scale takes effect at the reset. 1.085 x 100 is 108.5, and whole pixels give 108.
    manager.reset();
    EXPECT_EQ(manager.div(), 108);
    Root::SCALE = 0.001;
    manager.reset();
    // 0.001 x 100 would come to less than one pixel; the value stays at 1 so that dividing by it
    // remains possible.
    EXPECT_EQ(manager.div(), 1);
}

}  // namespace
}  // namespace tivela
