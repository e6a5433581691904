#include "components/CoinCounterComponent.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "models/Player.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/BitmapText.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::HeadlessGame;

constexpr int FRAME_MS = 10;

CoinCounterComponent& counter() { return CoinCounterComponent::instance(); }
int shown() { return std::stoi(counter().coinText()->text()); }
double swell() { return counter().coinCounter()->scaleX(); }

// A game started on a profile that holds `coins` cubes and 3 seeds.
class CoinCounterTest : public ::testing::Test {
protected:
    void start(int coins) {
        std::ofstream(scratch.path() / "player.json")
            << R"({"player": {"coins": )" << coins << R"(, "seed": 3, "level": 1}})";
        HeadlessPlatform::Options options;
        options.profileDir = scratch.path();
        game = std::make_unique<HeadlessGame>(options);
        game->frame(FRAME_MS);  // start-up, and the first update
    }
    // Frames of FRAME_MS until `ms` have passed.
    void wait(int ms) { game->frames(ms / FRAME_MS, FRAME_MS); }

    test::ScratchFolder scratch;
    std::unique_ptr<HeadlessGame> game;
};

// The first update after start-up counts from "999", the text the glyph set-up
// leaves, down or up to the cubes; a small figure is shown at once.
TEST_F(CoinCounterTest, FirstUpdateCountsFromTheSetUpText) {
    struct Case {
        int coins;
        bool bounces;
    };
    for (const Case c : {Case{5, false}, Case{19, false}, Case{20, true}, Case{500, true}, Case{2400, true}}) {
        SCOPED_TRACE(c.coins);
        start(c.coins);
        ASSERT_EQ(Player::coins, c.coins);
        EXPECT_EQ(counter().seedText()->text(), "3");
        wait(200);
        if (c.bounces) {
            EXPECT_GT(swell(), 1.2);
            const int mid = shown();
            EXPECT_NE(mid, c.coins) << "still counting";
            EXPECT_TRUE(c.coins < 999 ? mid > c.coins && mid < 999 : mid > 999 && mid < c.coins) << mid;
        } else {
            EXPECT_EQ(shown(), c.coins);
            EXPECT_DOUBLE_EQ(swell(), 1);
        }
        wait(700);
        EXPECT_EQ(shown(), c.coins);
        EXPECT_DOUBLE_EQ(swell(), 1);
        game.reset();
    }
}

// Only a gain above 20 in one frame bounces; any other change shows at once.
TEST_F(CoinCounterTest, OnlyAGainAboveTwentyBounces) {
    start(500);
    wait(1000);
    struct Case {
        int change;
        bool bounces;
    };
    for (const Case c : {Case{20, false}, Case{-300, false}, Case{21, true}, Case{1, false}}) {
        SCOPED_TRACE(c.change);
        const int before = Player::coins;
        Player::coins += c.change;
        wait(100);
        EXPECT_EQ(swell() > 1, c.bounces);
        EXPECT_EQ(shown() == Player::coins, !c.bounces) << shown();
        if (c.bounces) {
            EXPECT_GT(shown(), before);
        }
        wait(1000);
        EXPECT_EQ(shown(), Player::coins);
    }
}

// A second payout during a count carries on from the figure on screen and
// ends 0.7 s after it, at the new total.
TEST_F(CoinCounterTest, SecondGainRestartsFromTheTextOnScreen) {
    start(0);
    wait(500);
    Player::coins = 1000;
    wait(350);
    const int midway = shown();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1000);
    Player::coins = 2000;
    game->frame(FRAME_MS);
    EXPECT_GE(shown(), midway);
    EXPECT_LT(shown(), 1000) << "the count did not jump to the old target";
    wait(600);
    EXPECT_LT(shown(), 2000);
    wait(200);
    EXPECT_EQ(shown(), 2000);
}

// The counters stand on the stage whatever the state, and leave with the
// menu's main screen when the layer goes up.
TEST_F(CoinCounterTest, OnTheStageAndMovingWithTheMenuLayer) {
    start(50);
    wait(500);
    const auto& coins = counter().coinCounter();
    const auto& seeds = counter().seedCounter();
    EXPECT_EQ(coins->parent(), game->stage);
    EXPECT_EQ(seeds->parent(), game->stage);
    EXPECT_GT(seeds->x(), coins->x()) << "the seeds right of the cubes";
    const double y = coins->y();
    MenuLayer::goUp();
    wait(500);
    EXPECT_NEAR(coins->y(), y + Root::HEIGHT, 1e-6);
    EXPECT_NEAR(seeds->y(), y + Root::HEIGHT, 1e-6);
    MenuLayer::goDown();
    wait(500);
    EXPECT_NEAR(coins->y(), y, 1e-6);
    counter().hide();
    wait(500);
    EXPECT_DOUBLE_EQ(coins->alpha(), 0);
    EXPECT_DOUBLE_EQ(seeds->alpha(), 0);
    counter().show();
    wait(500);
    EXPECT_DOUBLE_EQ(coins->alpha(), 1);
    StatesManager::instance().setState(EStates::INGAME);
    wait(100);
    EXPECT_EQ(coins->parent(), game->stage);
}

}  // namespace
}  // namespace tivela
