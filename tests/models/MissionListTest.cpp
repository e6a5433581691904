/*
 * Pins down the mission catalogue, the INFO table of mission types and the JSON record of the
 * missions. The catalogue is the fixed starting state, and DATA is the working copy that carries
 * progress and that serialize writes out. A mission's type is an index into INFO, which ties the
 * two tables together. Tests that just read the tables need no fixture; the one that changes DATA
 * has one to put it back.
 */
#include "models/MissionList.hpp"

#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace tivela {
namespace {

using Mission = MissionList::Mission;

// Samples rows from the start, middle and end of the list. Position and id are checked together
// because neither follows from the other: "017b" is at position 11 and "017" at 18.
TEST(MissionListTest, CatalogueRowsReadAsShipped) {
    const auto& list = MissionList::catalogue();
    struct Row {
        int position;  // 1-based, as the list is offered
        Mission mission;
    };
    // Fields not named in a row keep their member defaults.
    const Row rows[] = {
        {1, {.id = "000", .type = MissionList::C_BENNY, .total = 1}},
        {3, {.id = "003", .type = MissionList::C_JUMP, .total = 30, .singleRun = true}},
        {4, {.id = "005", .type = MissionList::B_PLANT, .total = 1, .singleTime = true}},
        {11, {.id = "017b", .type = MissionList::T_SURF, .total = 1, .singleTime = true}},
        {18, {.id = "017", .type = MissionList::B_O2, .total = 10, .showTotal = true}},
        {43, {.id = "039", .type = MissionList::END_AT, .total = 1, .singleTime = true}},
        {66, {.id = "054", .type = MissionList::C_COIN, .total = 200, .biom = "skyTmple"}},
        {70, {.id = "054b", .type = MissionList::C_ROCK, .total = 50, .biom = "skyTmple"}},
        {93, {.id = "094", .type = MissionList::R_NO_GRIP_NO_SURF, .total = 1000, .singleRun = true}},
        {99, {.id = "078", .type = MissionList::C_COIN_MAGNET, .total = 4000}},
        {108, {.id = "089", .type = MissionList::R_NULL, .total = 20000}},
    };
    for (const Row& row : rows) EXPECT_EQ(list[row.position - 1], row.mission) << "position " << row.position;
}

TEST(MissionListTest, IdsAreUniqueKeysAndNoMissionCountsBennyTravel) {
    std::set<std::string> ids;
    for (const Mission& mission : MissionList::catalogue()) {
        // insert answers false in second when the id is already in the set, so a duplicate is
        // reported by name.
        EXPECT_TRUE(ids.insert(mission.id).second) << mission.id;
        // The type is used to index INFO, so it must lie between 0 and TYPE_COUNT - 1.
        EXPECT_GE(mission.type, 0);
        EXPECT_LT(mission.type, MissionList::TYPE_COUNT);
        EXPECT_GT(mission.total, 0) << mission.id;
        EXPECT_NE(mission.type, MissionList::R_BENNY) << mission.id;
        // No progress yet: count tests false here, and the record leaves such a field out.
        EXPECT_FALSE(mission.count) << mission.id;
    }
    EXPECT_EQ(ids.size(), std::size_t{MissionList::COUNT});
}

TEST(MissionListTest, TypesCarryTheirPairTextAndUnit) {
    struct Row {
        int type;
        MissionList::MissionInfo info;
    };
    // The texts are compared letter for letter, so a change of wording in INFO must be made here
    // too. The pair cannot be derived from the constant's name: C_SMS, for one, goes with "run",
    // not "collide".
    const Row rows[] = {
        {MissionList::C_COIN, {"collide", "coin", "collect %count% cubes", false}},
        {MissionList::C_OBSTACLE, {"collide", "obstacle", "hit %count% [obstacle,obstacles]", false}},
        {MissionList::R_NULL, {"run", "null", "travel for %count% meters", false}},
        {MissionList::R_NO_OBSTACLE,
         {"run", "noObstacle", "travel for %count% meters without hitting an obstacle", true}},
        {MissionList::R_FALL, {"run", "fall", "Make a %count% meters fall", false}},
        {MissionList::C_OBSTACLE_SHIELD, {"collide", "rockShield", "destroy %count% rocks with a shield benny", false}},
        {MissionList::C_SMS, {"run", "SMSBenny", "travel for %count% meters on a ultimate benny", true}},
        {MissionList::R_SWING, {"run", "swing", "make a %count% metters swing", true}},
        {MissionList::B_UPGRADE_PLUS, {"buy", "upgrade+", "buy a level %count% upgrade or higher", false}},
        {MissionList::U_PLANT, {"unlock", "plant", "Unlock a plant using seeds", false}},
        {MissionList::C_CHEST, {"collide", "chest", "Collect %count% eggs", false}},
        {MissionList::R_NO_CUBES, {"", "", "Run %count% meters without collecting cubes", true}},
        {MissionList::BACK_AND_FRONT_FLIP, {"", "", "Perform a back flips and a front flip in a row", false}},
        {MissionList::T_SURF, {"", "", "Transform Benny into a surf", false}},
    };
    for (const Row& row : rows) {
        const auto& info = MissionList::INFO[row.type];
        EXPECT_EQ(info.type, row.info.type) << row.type;
        EXPECT_EQ(info.typeParam, row.info.typeParam) << row.type;
        EXPECT_EQ(info.info, row.info.info) << row.type;
        EXPECT_EQ(info.div, row.info.div) << row.type;
    }
}

TEST(MissionListTest, EveryTypeHasATextAndTheNamedOnesAUniquePair) {
    // The views point into INFO's own text and copy nothing.
    std::set<std::pair<std::string_view, std::string_view>> pairs;
    for (int type = 0; type < MissionList::TYPE_COUNT; ++type) {
        const auto& info = MissionList::INFO[type];
        EXPECT_FALSE(info.info.empty()) << type;
        // The order of the constants matters. Those up to C_CHEST have a pair of their own, and
        // those after it leave both parts empty. A new type with a pair therefore belongs before
        // C_CHEST, or this test fails.
        if (type <= MissionList::C_CHEST) {
            EXPECT_TRUE(pairs.insert({info.type, info.typeParam}).second) << type;
        } else {
            EXPECT_TRUE(info.type.empty() && info.typeParam.empty()) << type;
        }
    }
}

// DATA is static, so progress set by a test would otherwise leak into later ones.
class MissionListRecordTest : public ::testing::Test {
protected:
    void TearDown() override { MissionList::reset(); }
};

TEST_F(MissionListRecordTest, RecordsKeepTheirFieldsInOrderWithProgress) {
    // Index 2 is position 3, mission "003". It is marked complete at 12 of 30 on purpose:
    // serialize writes the flag as it stands and does not work it out from count.
    MissionList::DATA[2].count = 12;
    MissionList::DATA[2].complete = true;
    const nlohmann::ordered_json list = MissionList::serialize();
    ASSERT_EQ(list.size(), std::size_t{MissionList::COUNT});
    // Flags such as singleRun appear when set, but complete and deleted are written even when
    // false. The type is stored as its number, so renumbering the constants would change the
    // record.
    EXPECT_EQ(list[0].dump(), R"({"id":"000","type":2,"total":1,"complete":false,"deleted":false})");
    EXPECT_EQ(list[2].dump(),
              R"({"id":"003","type":4,"total":30,"singleRun":true,"count":12.0,"complete":true,"deleted":false})");
    EXPECT_EQ(list[65].dump(),
              R"({"id":"054","type":0,"total":200,"biom":"skyTmple","complete":false,"deleted":false})");
    // Index 17 is position 18, mission "017". Reading an absent key from a const json is
    // undefined, so these two lines rely on the field being written.
    EXPECT_EQ(list[17]["showTotal"], true);
    EXPECT_EQ(list[3]["singleTime"], true);

    // Both count and complete were changed above, so equality with the catalogue shows that reset
    // clears the progress too.
    MissionList::reset();
    EXPECT_EQ(MissionList::DATA, MissionList::catalogue());
}

}  // namespace
}  // namespace tivela
