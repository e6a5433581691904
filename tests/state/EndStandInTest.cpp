/*
 * Enters the END state directly, without playing a run, and checks what that change does to the
 * player, the missions, the leaderboard and the stored profile. These live in statics and
 * singletons, so each test builds its own HeadlessGame and runs one frame before touching them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/MissionManager.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

using test::HeadlessGame;

constexpr int FRAME_MS = 17;

std::string_view state() { return StatesManager::instance().state(); }

// One emblem short of level 2 with all three missions complete: the first
// award raises the level, the other two are awarded in the new level.
TEST(EndStandIn, PaysEveryLevelRiseAndSaves) {
    HeadlessGame game;
    game.frame(FRAME_MS);
    MissionManager& missions = MissionManager::instance();
    // Three emblems finish level 1: the first award makes 2 + 1 = 3 and raises the level, and the
    // other two leave the count at 2 again.
    missions.setEmblemNumber(2);
    for (int i = 0; i < MissionManager::SLOTS; ++i) missions.completeMission(missions.mission(i)->type);
    const int coins = Player::coins;
    RunParam::distance = 120;

    StatesManager::instance().setState(EStates::END);
    EXPECT_EQ(Player::level, 2);
    EXPECT_EQ(Player::coins, coins + 100);
    EXPECT_EQ(missions.emblemNumber(), 2);
    for (int i = 0; i < MissionManager::SLOTS; ++i) EXPECT_FALSE(missions.isMissionComplete(i)) << i;
    EXPECT_EQ(LeaderboardModel::localList().front(), (LeaderboardModel::Entry{120, "player"}));

    // No frame has run since setState, so the save must have happened within the state change
    // itself.
    const std::optional<std::string> stored = game.platform.store().read(Player::STORE_NAME);
    ASSERT_TRUE(stored);
    const nlohmann::json saved = nlohmann::json::parse(*stored)["player"];
    EXPECT_EQ(saved["level"], 2);
    EXPECT_EQ(saved["coins"], coins + 100);
    EXPECT_EQ(saved["emblems"], 2);
    EXPECT_EQ(saved["leaderboard"][0]["score"], 120);

    // 30 frames of 17 ms are 510 ms, still in END; 40 more make 1190 ms, by when the menu must be
    // back.
    game.frames(30, FRAME_MS);
    EXPECT_EQ(state(), EStates::END) << "the distance stays a moment";
    game.frames(40, FRAME_MS);
    EXPECT_EQ(state(), EStates::MENU);
}

TEST(EndStandIn, WithNothingCompletedPaysNothing) {
    HeadlessGame game;
    game.frame(FRAME_MS);
    const int coins = Player::coins;
    // Without an empty store here, the last check could pass on a profile saved earlier.
    ASSERT_FALSE(game.platform.store().read(Player::STORE_NAME));  // a new player, never saved
    StatesManager::instance().setState(EStates::END);
    EXPECT_EQ(Player::level, 1);
    EXPECT_EQ(Player::coins, coins);
    EXPECT_TRUE(game.platform.store().read(Player::STORE_NAME)) << "the profile is saved all the same";
}

}  // namespace
}  // namespace tivela
