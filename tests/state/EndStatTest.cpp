#include "state/list/EndStat.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProfileCopy.hpp"
#include "components/DistanceComponent.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "game/MissionManager.hpp"
#include "game/managers/ChestManager.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "models/ScreenLog.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Button.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;

constexpr int FRAME_MS = 10;
const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";

std::string_view state() { return StatesManager::instance().state(); }

EndStat& end() { return *EndStat::current(); }

long screensNamed(std::string_view name) { return std::count(ScreenLog::screens.begin(), ScreenLog::screens.end(), name); }

// A game on a copy of a fixture's profile (none: a new player), brought to the
// end of a run of `distance` metres.
class EndStatTest : public ::testing::Test {
protected:
    void start(const char* fixture, int distance) {
        HeadlessPlatform::Options options;
        if (fixture) {
            copy = std::make_unique<ProfileCopy>(FIXTURES / fixture);
            options.profileDir = copy->folder();
        }
        game = std::make_unique<HeadlessGame>(options);
        game->frame(FRAME_MS);
        RunStats::clear();
        RunStats::begin();
        RunStats::end(RunStats::LOST, distance);
        RunParam::distance = distance;
        StatesManager::instance().setState(EStates::END);
    }
    void wait(double seconds) { game->frames(static_cast<int>(seconds * 1000 / FRAME_MS), FRAME_MS); }
    bool nextShown() const {
        const auto& next = end().nextButton();
        return next && next->clip() && next->alpha() == 1 && !Tween::isTweenOf(next->clip());
    }
    // Taps "next" as soon as it has faded in; false when it never does within `seconds`.
    bool tapNext(double seconds = 10) {
        for (int i = 0; i * FRAME_MS < seconds * 1000; ++i) {
            if (nextShown()) {
                game->tap(*end().nextButton()->clip(), FRAME_MS);
                return true;
            }
            game->frame(FRAME_MS);
        }
        return false;
    }
    nlohmann::json saved() const {
        const std::optional<std::string> text = game->platform.store().read(Player::STORE_NAME);
        return text ? nlohmann::json::parse(*text)["player"] : nlohmann::json();
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<HeadlessGame> game;
};

TEST(DistanceGauge, CountLengthGrowsWithTheLogarithmOfTheDistance) {
    struct Case {
        int distance, seconds;
    };
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{90, 1}, Case{91, 2}, Case{1808, 2}, Case{1809, 3},
                         Case{36315, 3}, Case{36316, 4}})
        EXPECT_EQ(DistanceComponent::duration(c.distance), c.seconds) << c.distance;
}

// The stand-in's duties, carried over: the distance in the leaderboard, the
// hero put away, the profile saved, and the world scrolling on.
TEST_F(EndStatTest, QuietRunLeadsThroughTheDistanceAndThreeOpenRows) {
    start(nullptr, 0);
    const int coins = Player::coins;
    EXPECT_TRUE(saved().is_object()) << "saved as the screen opens";
    ASSERT_TRUE(DistanceComponent::screen());
    EXPECT_EQ(DistanceComponent::counter()->text(), "0");
    game->tap(*end().nextButton()->clip(), FRAME_MS);
    EXPECT_TRUE(DistanceComponent::screen()) << "refused while invisible";
    wait(0.45);
    EXPECT_FALSE(nextShown()) << "begins to fade in after 0.5 s";
    ASSERT_TRUE(tapNext(1.5));
    wait(0.2);
    const auto& panel = end().missionPanel();
    ASSERT_TRUE(panel);
    for (int i = 0; i < MissionManager::SLOTS; ++i) {
        auto row = std::dynamic_pointer_cast<MovieClip>(panel->getChildByName("item" + std::to_string(i)));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->currentFrame(), 1) << i;
        EXPECT_TRUE(row->visible());
    }
    EXPECT_EQ(Player::coins, coins) << "nothing earned";
    ASSERT_TRUE(tapNext(1.5));
    wait(0.1);
    EXPECT_EQ(state(), EStates::MENU);
    EXPECT_EQ(screensNamed("distance"), 1);
    EXPECT_EQ(screensNamed("missions"), 1);
}

// 120 m pays the 50 and 100 milestones; the distance goes into the leaderboard
// once the count ends.
TEST_F(EndStatTest, MilestonesPayAsTheFillPassesThem) {
    start(nullptr, 120);
    const int coins = Player::coins;
    wait(3);
    EXPECT_EQ(Player::coins, coins + 35);
    EXPECT_EQ(DistanceComponent::bonusPaid(), 35);
    EXPECT_EQ(RunStats::finished.back().bonusCubes, 35);
    EXPECT_EQ(LeaderboardModel::localList().front(), (LeaderboardModel::Entry{120, "player"}));
    EXPECT_EQ(DistanceComponent::counter()->text(), "120");
}

// The fill's edge runs 7 units ahead of the travel, which stops at 429: a
// milestone pays once the travel is within 7 units of it, none past 8000 m.
TEST_F(EndStatTest, TheLeadAndTheCapOfTheTravel) {
    struct Case {
        int distance, bonus;
    };
    start(nullptr, 0);
    const auto& gauge = *std::dynamic_pointer_cast<MovieClip>(DistanceComponent::screen()->getChildByName("gauge"));
    const double s50 = gauge.getChildByName("s50")->x();
    // The last metre whose travel stays short of the 50's child by more than the lead, and the next.
    int shy = 1;
    while (static_cast<int>(DistanceComponent::gaugePosition(gauge, shy + 1)) + 7 < s50) ++shy;
    game.reset();
    for (const Case c : {Case{shy, 0}, Case{shy + 1, 10}, Case{1000000, 585}}) {
        SCOPED_TRACE(c.distance);
        start(nullptr, c.distance);
        const int coins = Player::coins;
        wait(6);
        EXPECT_EQ(Player::coins - coins, c.bonus);
        game.reset();
    }
}

TEST_F(EndStatTest, OnlyABetterRunIsANewBest) {
    for (const auto& [distance, best] : {std::pair{900, false}, std::pair{901, true}}) {
        SCOPED_TRACE(distance);
        start("level-4", distance);  // its best is 900 m
        EXPECT_EQ(DistanceComponent::newBest(), best);
        wait(3);
        EXPECT_EQ(DistanceComponent::screen()->getChildByName("highscore")->visible(), best);
        game.reset();
    }
}

// The eggs are paid once however fast "next" is tapped: one opener, one panel.
TEST_F(EndStatTest, DoubleTapOpensOnePanelAndPaysTheEggsOnce) {
    start(nullptr, 0);
    auto& eggs = ChestManager::instance().list();
    eggs.push_back({ChestManager::PLAIN, ChestManager::COIN, 40, {}, false});
    eggs.push_back({ChestManager::SILVER, ChestManager::COIN, 60, {}, false});
    const int coins = Player::coins;
    ASSERT_TRUE(tapNext(2));
    game->tap(*end().nextButton()->clip(), FRAME_MS);
    wait(0.3);
    EXPECT_EQ(screensNamed("eggs"), 1);
    EXPECT_TRUE(end().chestOpener().shown());
    ASSERT_TRUE(tapNext(2)) << "closing the opener unopened";
    game->tap(*end().nextButton()->clip(), FRAME_MS);
    wait(1);
    EXPECT_EQ(screensNamed("eggs"), 1);
    EXPECT_EQ(screensNamed("missions"), 1);
    EXPECT_EQ(Player::coins, coins + 100);
    EXPECT_EQ(RunStats::finished.back().eggsPaid, 2);
    EXPECT_EQ(saved()["coins"], coins + 100);
}

// Level 4 with 3 of 4 emblems and one completed mission: the emblem flies, the
// display plays 1.4 s into the panel and pays 250, the rank panel turns from
// level 4 to 5, and "next" on the upper screen comes back to the panel.
TEST_F(EndStatTest, LevelUpPlaysPaysAndShowsTheNewRank) {
    start("level-4", 60);
    ASSERT_EQ(Player::level, 4);
    ASSERT_TRUE(MissionManager::instance().isMissionComplete(0));
    ASSERT_TRUE(tapNext(3));
    wait(0.1);
    const int coins = Player::coins;
    ASSERT_TRUE(end().missionPanel());
    EXPECT_EQ(Player::level, 5) << "the awards are made as the panel opens";
    wait(1.3);
    EXPECT_FALSE(end().levelUp().shown());
    wait(0.2);
    ASSERT_TRUE(end().levelUp().shown());
    EXPECT_EQ(end().rankPanel().shownLevel(), 4);
    wait(2.7);
    EXPECT_EQ(Player::coins, coins + 250);
    EXPECT_EQ(saved()["coins"], coins + 250);
    wait(3.5);
    EXPECT_EQ(end().rankPanel().shownLevel(), 5);
    EXPECT_FALSE(end().levelUp().shown());
    ASSERT_TRUE(tapNext(2)) << "next on the upper screen";
    ASSERT_TRUE(tapNext(3)) << "next back on the panel";
    wait(0.1);
    EXPECT_EQ(state(), EStates::MENU);
    EXPECT_EQ(RunStats::finished.back().levelUps, std::vector<int>{5});
    EXPECT_EQ(screensNamed("levelUp"), 1);
}

// Level 19, one emblem short, the completed mission in a slot the panel hides:
// the rise to 20 is played and paid all the same, the closing picture takes
// the panel's place, and later runs have no mission panel.
TEST_F(EndStatTest, LastLevelFromAHiddenSlot) {
    start("level-19", 30);
    const int coins = Player::coins;
    ASSERT_TRUE(tapNext(3));
    wait(0.2);
    ASSERT_TRUE(end().missionPanel());
    EXPECT_FALSE(end().missionPanel()->getChildByName("item1")->visible());
    wait(4);
    EXPECT_EQ(Player::level, 20);
    EXPECT_EQ(Player::coins, coins + 1000);
    wait(3);
    ASSERT_TRUE(tapNext(2));
    wait(0.1);
    EXPECT_TRUE(end().closingPicture());
    EXPECT_FALSE(end().missionPanel());
    ASSERT_TRUE(tapNext(3));
    wait(0.1);
    EXPECT_EQ(state(), EStates::MENU);
    EXPECT_EQ(saved()["coins"], coins + 1000);
    EXPECT_EQ(RunStats::finished.back().levelUps, std::vector<int>{20});

    ScreenLog::clear();
    RunParam::distance = 10;
    StatesManager::instance().setState(EStates::END);
    ASSERT_TRUE(tapNext(3));
    wait(0.3);
    EXPECT_EQ(state(), EStates::END);
    wait(0.2);
    EXPECT_EQ(state(), EStates::MENU) << "0.4 s after next, no panel";
    EXPECT_EQ(screensNamed("missions"), 0);
}

// A quit in the middle of the count or of the level-up keeps what the end
// screens owed: the milestones, the leaderboard entry, the completed mission
// awarded and its level-up's reward.
TEST_F(EndStatTest, QuitSettlesWhatIsOwed) {
    struct Case {
        const char* when;
        bool intoLevelUp;
        int owed;
    };
    for (const Case c : {Case{"counting", false, 10 + 25 + 50 + 250}, Case{"in the level-up", true, 250 + 10 + 25 + 50}}) {
        SCOPED_TRACE(c.when);
        start("level-4", 300);
        const int coins = Player::coins;
        if (c.intoLevelUp) {
            ASSERT_TRUE(tapNext(4));
            wait(1.6);
            ASSERT_TRUE(end().levelUp().shown());
        } else {
            wait(0.6);
        }
        game.reset();
        const nlohmann::json record =
            nlohmann::json::parse(test::contentOf(copy->folder() / "player.json"))["player"];
        EXPECT_EQ(record["coins"], coins + c.owed);
        EXPECT_EQ(record["leaderboard"][1]["score"], 300) << "after the best, 900";
    }
}

}  // namespace
}  // namespace tivela
