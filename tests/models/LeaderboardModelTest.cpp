/*
 * Checks how the local score list is ordered, capped, stored and read back. Runs go in through
 * addScore or load, and the outcome is read through localList, highscore and serialize. The list
 * is static state shared by the whole test program, so the fixture empties it on both sides of
 * each test and every case builds its own list from nothing.
 */
#include "models/LeaderboardModel.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace tivela {
namespace {

using Entry = LeaderboardModel::Entry;

// Drops the names, so that a test of order can compare plain numbers.
std::vector<int> scores() {
    std::vector<int> out;
    for (const Entry& entry : LeaderboardModel::localList()) out.push_back(entry.score);
    return out;
}

class LeaderboardModelTest : public ::testing::Test {
protected:
    void SetUp() override { LeaderboardModel::reset(); }
    void TearDown() override { LeaderboardModel::reset(); }

    // A full list: 300 at the bottom, the rest above it.
    static void fill() {
        // 39 runs scoring 1000 to 1038, plus the 300 below, make exactly TOP_LENGTH entries. The
        // gap between 300 and 1000 leaves room to test scores just under, at and just over the
        // bottom.
        for (int i = 0; i < 39; ++i) LeaderboardModel::addScore(1000 + i, "player");
        LeaderboardModel::addScore(300, "last");
    }
};

TEST_F(LeaderboardModelTest, BestComesFirstWhateverTheOrderOfRuns) {
    EXPECT_EQ(LeaderboardModel::highscore(), 0);
    LeaderboardModel::addScore(80, "player");
    LeaderboardModel::addScore(120, "player");
    LeaderboardModel::addScore(95, "player");
    EXPECT_EQ(scores(), (std::vector<int>{120, 95, 80}));
    EXPECT_EQ(LeaderboardModel::highscore(), 120);
    EXPECT_EQ(LeaderboardModel::getLeaderboard("local"), LeaderboardModel::localList());
    EXPECT_TRUE(LeaderboardModel::getLeaderboard("world").empty());
}

TEST_F(LeaderboardModelTest, AFullListKeepsItsFortyBest) {
    fill();
    // Stops the test here on a wrong size, since back() on an empty vector is undefined.
    ASSERT_EQ(LeaderboardModel::localList().size(), LeaderboardModel::TOP_LENGTH);
    LeaderboardModel::addScore(250, "player");
    EXPECT_EQ(LeaderboardModel::localList().back(), (Entry{300, "last"}));

    // A tie with the last entry enters, and one of the two leaves: still 40, still 300 last.
    LeaderboardModel::addScore(300, "player");
    EXPECT_EQ(LeaderboardModel::localList().size(), LeaderboardModel::TOP_LENGTH);
    EXPECT_EQ(LeaderboardModel::localList().back().score, 300);

    // 400 beats the remaining 300 and pushes it out, so 400 itself is now last, below 1000.
    LeaderboardModel::addScore(400, "player");
    EXPECT_EQ(LeaderboardModel::localList().size(), LeaderboardModel::TOP_LENGTH);
    EXPECT_EQ(LeaderboardModel::localList().back().score, 400);
    EXPECT_EQ(LeaderboardModel::highscore(), 1038);
}

TEST_F(LeaderboardModelTest, StoredListLoadsBackEqual) {
    LeaderboardModel::addScore(120, "player");
    // Equal scores keep the order they came in: "friend" stays behind the first 120 in the stored
    // text below.
    LeaderboardModel::addScore(120, "friend");
    LeaderboardModel::addScore(80, "player");
    const nlohmann::ordered_json stored = LeaderboardModel::serialize();
    EXPECT_EQ(stored.dump(),
              R"([{"score":120,"name":"player"},{"score":120,"name":"friend"},{"score":80,"name":"player"}])");
    const std::vector<Entry> before = LeaderboardModel::localList();
    // Without this the old list would still be there, and the comparison would pass even if load
    // did nothing.
    LeaderboardModel::reset();
    LeaderboardModel::load(&stored);
    EXPECT_EQ(LeaderboardModel::localList(), before);
    EXPECT_EQ(LeaderboardModel::serialize(), stored);
}

TEST_F(LeaderboardModelTest, DamagedRecordsKeepOnlyWellFormedEntriesBestFirst) {
    // Two of the twelve records survive. 99999999999 does not fit a 32-bit int, and 12.5 is
    // refused rather than rounded, while an unknown extra key does no harm. The file has 50 before
    // 700, so load has to sort as well.
    const auto stored = nlohmann::ordered_json::parse(R"([
        {"score": 50, "name": "player"},
        {"score": "900", "name": "text score"},
        {"score": 12.5, "name": "real score"},
        {"score": -3, "name": "negative"},
        {"score": 99999999999, "name": "too big"},
        {"score": 700},
        {"score": 60, "name": 7},
        {"name": "no score"},
        [700, "player"],
        "player",
        null,
        {"score": 700, "name": "player", "extra": true}
    ])");
    LeaderboardModel::load(&stored);
    EXPECT_EQ(LeaderboardModel::localList(), (std::vector<Entry>{{700, "player"}, {50, "player"}}));
}

TEST_F(LeaderboardModelTest, ALongStoredListIsCutToItsFortyBest) {
    nlohmann::ordered_json stored = nlohmann::ordered_json::array();
    // Scores rise from 0 to 49, so the best come last. Cutting before sorting would keep 0 to 39;
    // the right cut keeps 10 to 49.
    for (int i = 0; i < 50; ++i) stored.push_back({{"score", i}, {"name", "player"}});
    LeaderboardModel::load(&stored);
    ASSERT_EQ(LeaderboardModel::localList().size(), LeaderboardModel::TOP_LENGTH);
    EXPECT_EQ(LeaderboardModel::highscore(), 49);
    EXPECT_EQ(LeaderboardModel::localList().back().score, 10);
}

TEST_F(LeaderboardModelTest, AnAbsentOrIllTypedListLeavesTheListAsItIs) {
    LeaderboardModel::addScore(120, "player");
    // An object instead of an array. Its fields would make a valid entry, so a 900 in the list
    // would show that load had taken it.
    const nlohmann::ordered_json notAList = {{"score", 900}, {"name", "player"}};
    LeaderboardModel::load(nullptr);
    LeaderboardModel::load(&notAList);
    EXPECT_EQ(scores(), (std::vector<int>{120}));
}

}  // namespace
}  // namespace tivela
