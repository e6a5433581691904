#include "state/list/EndStat.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProfileCopy.hpp"
#include "assets/AssetLibrary.hpp"
#include "components/DistanceComponent.hpp"
#include "components/DragListComponent.hpp"
#include "components/MissionPanel.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/ChestManager.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "models/ScreenLog.hpp"
#include "platform/InputEvent.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Root.hpp"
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
    // A key pressed and let go, then a little time for what it moved.
    void key(std::int32_t code) {
        InputEvent e;
        e.type = InputEvent::Type::KEY_DOWN;
        e.key = code;
        game->platform.queueInput(e);
        game->frame(FRAME_MS);
        e.type = InputEvent::Type::KEY_UP;
        game->platform.queueInput(e);
        wait(0.1);
    }
    std::shared_ptr<MovieClip> row(int index) const {
        return std::dynamic_pointer_cast<MovieClip>(end().missionPanel()->getChildByName("item" + std::to_string(index)));
    }
    // The right end of the row's dark ink (its text), in the row's units, drawn as the game draws it.
    static double inkRight(const std::shared_ptr<MovieClip>& row) {
        const Rectangle box = row->getBounds(row.get());
        const auto drawn = Root::convertToBmp(row, false, false);
        const BitmapData& pixels = *drawn->bitmapData();
        for (int x = pixels.width() - 1; x >= 0; --x) {
            for (int y = 0; y < pixels.height(); ++y) {
                const std::uint32_t p = pixels.getPixel32(x, y);
                const bool ink = (p >> 24) > 0x80 && ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80;
                if (ink) return box.x + (x + 1) * box.width / pixels.width();
            }
        }
        return box.x;
    }
    static std::string rowText(const MovieClip& row) {
        const auto label = std::dynamic_pointer_cast<TextField>(row.getChildByName("label0"));
        return label ? std::string(label->text()) : std::string();
    }
    void TearDown() override {
        DebugParam::keyboardControls = _keyboard;
        game.reset();
    }

    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<HeadlessGame> game;

private:
    bool _keyboard = DebugParam::keyboardControls;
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

// The longest mission texts stay inside their rows, as drawn, also the text of
// the mission that refills a row after its emblem flew.
TEST_F(EndStatTest, LongMissionTextsFitTheirRows) {
    start("level-4", 0);
    MissionManager& missions = MissionManager::instance();
    struct Long {
        int slot, type, total;
    };
    for (const Long l : {Long{1, 50, 10000}, Long{2, 13, 10000}}) {
        auto& mission = const_cast<MissionList::Mission&>(*missions.mission(l.slot));
        mission.type = l.type;
        mission.total = l.total;
        mission.count = l.total;
        mission.singleRun = true;
    }
    std::vector<std::string> before;
    for (int i = 0; i < MissionManager::SLOTS; ++i) before.push_back(missions.getMissionText(i, true));
    ASSERT_TRUE(tapNext(3));
    wait(0.5);
    // Each row's drawing, its text included, within the row's own art.
    const auto blank = AssetLibrary::instance().create(std::string(MissionPanel::ROW_ART));
    ASSERT_TRUE(blank);
    const double art = blank->getBounds(blank.get()).right();
    auto checkRows = [&](const char* when, const std::vector<std::string>& texts) {
        for (int i = 0; i < MissionManager::SLOTS; ++i) {
            const auto item = row(i);
            ASSERT_TRUE(item) << when;
            EXPECT_EQ(rowText(*item), texts[static_cast<std::size_t>(i)]) << when << " row " << i;
            EXPECT_LE(item->getBounds(item.get()).right(), art + 0.5) << when << " row " << i;
            // Drawn whole: a text made smaller to fit reaches nearly to the end of its room.
            if (texts[static_cast<std::size_t>(i)].size() > 60)
                EXPECT_GT(inkRight(item), 0.9 * (art - MissionPanel::TEXT_MARGIN)) << when << " row " << i;
        }
    };
    ASSERT_GT(before[1].size(), 60u) << before[1];
    checkRows("open", before);
    before[0] = missions.getMissionText(0, true);
    wait(1.5);
    checkRows("refilled", before);
}

// The continue step after a level-up rebuilds the strip of missions that the
// menu and the next run show, with the mission now in the completed slot.
TEST_F(EndStatTest, TheContinueStepRebuildsTheMissionStrip) {
    start("level-4", 0);
    ASSERT_TRUE(tapNext(3));
    wait(0.1);
    const std::string next = MissionManager::instance().getMissionText(0, true);
    const auto strip = MissionPanel::instance().row(0);
    ASSERT_TRUE(strip);
    EXPECT_NE(rowText(*strip), next) << "the strip still shows the mission completed in the run";
    wait(7);
    ASSERT_TRUE(tapNext(2)) << "next on the upper screen";
    wait(0.6);
    EXPECT_EQ(state(), EStates::END);
    EXPECT_EQ(rowText(*MissionPanel::instance().row(0)), next);
}

// The keys on the egg opener: the first arrow takes "next", the arrows go on
// to the eggs and turn the list to one on its second page, Enter opens the
// focused egg, then presses "next", which leads on with the rest paid.
TEST_F(EndStatTest, TheArrowsWalkTheEggsAndNext) {
    start(nullptr, 0);
    for (const char* id : {"openYourChests", "rareEggs", "unlockNeeded", "videoEgg", "videoEgg1", "unlockButBuy"})
        Tutorial::invalidate(id);
    DebugParam::keyboardControls = true;
    auto& eggs = ChestManager::instance().list();
    for (int i = 0; i < 7; ++i) eggs.push_back({ChestManager::PLAIN, ChestManager::COIN, 10 + i, {}, false});
    const int coins = Player::coins;
    ASSERT_TRUE(tapNext(2));
    wait(1.5);
    const std::vector<std::shared_ptr<Button>> buttons = end().chestOpener().buttons();
    ASSERT_EQ(buttons.size(), 7u);
    key(InputEvent::KEY_RIGHT);
    EXPECT_EQ(ButtonFocus::focused(), end().nextButton());
    key(InputEvent::KEY_LEFT);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), ButtonFocus::focused()), buttons.end()) << "an egg";
    // To the first egg, then along the upper row into the second page.
    for (int i = 0; i < 4; ++i) key(InputEvent::KEY_LEFT);
    key(InputEvent::KEY_UP);
    wait(1);
    ASSERT_EQ(ButtonFocus::focused(), buttons[0]);
    EXPECT_EQ(DragListComponent::currentX(), 0);
    for (int i = 0; i < 3; ++i) key(InputEvent::KEY_RIGHT);
    wait(1);
    ASSERT_EQ(ButtonFocus::focused(), buttons[3]);
    EXPECT_LT(DragListComponent::currentX(), 0) << "the fourth column is on the second page";
    key(InputEvent::KEY_ENTER);
    EXPECT_TRUE(eggs[3].open);
    EXPECT_EQ(Player::coins, coins + 13);
    // The opened egg is off: Enter now presses "next".
    key(InputEvent::KEY_ENTER);
    wait(1);
    ASSERT_TRUE(end().missionPanel());
    EXPECT_EQ(Player::coins, coins + 10 + 11 + 12 + 13 + 14 + 15 + 16);
    ASSERT_TRUE(tapNext(2)) << "the same next on the panel";
    wait(0.1);
    EXPECT_EQ(state(), EStates::MENU);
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
