/*
 * Plays the egg opener inside a headless game and checks what eggs pay, when they are saved, which
 * plants get a badge, when the button list drags and how the video egg behaves. Each test launches
 * the game with chosen video settings, fills ChestManager's list, shows the opener and taps or
 * drags through the platform's input. Results are read from the static Player, ShopInfo and
 * RunStats data, so the game must be launched before those are set or read.
 */
#include "components/ChestOpenerComponent.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "components/DragListComponent.hpp"
#include "components/ShopPanel.hpp"
#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/ChestManager.hpp"
#include "models/Player.hpp"
#include "models/RunStats.hpp"
#include "models/ShopInfo.hpp"
#include "platform/InputEvent.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Button.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {
namespace {

using Content = ChestManager::Content;

constexpr std::string_view NO_VIDEO = R"({"video": {"supported": false}})";
// Ready at once and 500 ms long, so a wait of two seconds outlasts the video.
constexpr std::string_view VIDEO_PAYS = R"({"video": {"readyDelayMs": 0, "lengthMs": 500, "outcome": "success"}})";
constexpr std::string_view VIDEO_FAILS = R"({"video": {"readyDelayMs": 0, "lengthMs": 500, "outcome": "fail"}})";

Content cubes(int value, int rarity = 0) { return {rarity, ChestManager::COIN, value, {}, false}; }
Content seeds(int value, int rarity = 1) { return {rarity, ChestManager::SEED, value, {}, false}; }
// A plant is identified by its name, so its amount stays 0.
Content plant(std::string name, int rarity = 3) { return {rarity, ChestManager::PLANT, 0, std::move(name), false}; }

// A plant of the catalogue not found yet.
std::string unfoundPlant() {
    for (const auto& art : ShopInfo::PLANT) {
        const ShopItem* item = ShopInfo::DATA.item(art.key);
        // The found flag is optional, and an unset one counts as not found. With no such plant
        // left the result is an empty string.
        if (item && !item->found.value_or(false)) return std::string(art.key);
    }
    return {};
}

bool found(std::string_view plant) {
    const ShopItem* item = ShopInfo::DATA.item(plant);
    return item && item->found.value_or(false);
}

// The egg opener on the real game's stage after a run, with the run's eggs
// put in by hand and touches through the platform.
class ChestOpenerComponentTest : public ::testing::Test {
protected:
    // The opener goes before the game whose stage it was shown on. Some tests call this by hand to
    // launch again; the later call by the test framework then meets pointers that are already
    // empty.
    void TearDown() override {
        opener.reset();
        game.reset();
        Ads::reset();
    }
    void launch(std::string_view services = NO_VIDEO, bool hintsSeen = true) {
        // The settings are written before the game is built on the same folder. The folder
        // outlives a relaunch within a test, and so does the profile saved in it.
        test::writeServiceSettings(folder.path(), std::string(services));
        HeadlessPlatform::Options options;
        options.profileDir = folder.path();
        game = std::make_unique<test::HeadlessGame>(options);
        game->frame(17);
        // Marks the hints as done, because a hint on display keeps the video egg away.
        if (hintsSeen) {
            for (const char* id : {"openYourChests", "rareEggs", "unlockNeeded", "videoEgg", "videoEgg1",
                                   "unlockButBuy"})
                Tutorial::invalidate(id);
        }
        // Stands for the run just ended: the opener's results, eggsPaid and videoEgg, are read
        // back from this last record.
        RunStats::finished.push_back(RunRecord{});
        opener = std::make_unique<ChestOpenerComponent>();
    }
    // Sixty frames of 17 ms make 1.02 s, so a wait is slightly longer than asked; the frame count
    // is cut to a whole number.
    void seconds(double s) { game->frames(static_cast<int>(s * 60), 17); }
    void open(std::vector<Content> eggs) {
        // The list must be filled before show, which lays out the buttons for it.
        ChestManager::instance().list() = std::move(eggs);
        opener->show();
        seconds(1.2);  // in, and the list too
    }
    void tap(const std::shared_ptr<Button>& button) {
        // A failed assertion leaves this helper alone; the calling test carries on.
        ASSERT_TRUE(button && button->clip());
        game->tap(*button->clip());
    }
    // A finger's drag over the first button, most of a page to the left.
    void dragLeft() {
        // The touch starts on the right edge of the first button, halfway down, which leaves room
        // to move left.
        const Rectangle box = opener->buttons()[0]->clip()->getBounds(game->stage);
        const double x = box.x + box.width, y = box.y + box.height / 2;
        using Type = InputEvent::Type;
        game->platform.queueInput(InputEvent{Type::TOUCH_BEGIN, 1, x, y});
        game->frame(17);
        // Ten moves of a fifteenth of the screen's width add up to two thirds of it, the same spot
        // where the touch ends. A frame after each move lets the game see a gradual drag.
        for (int step = 1; step <= 10; ++step) {
            game->platform.queueInput(InputEvent{Type::TOUCH_MOVE, 1, x - step * Root::WIDTH / 15.0, y});
            game->frame(17);
        }
        game->platform.queueInput(InputEvent{Type::TOUCH_END, 1, x - Root::WIDTH / 1.5, y});
        seconds(1);
    }
    bool hasBadge(const Button& button) const {
        return button.clip() && button.clip()->getChildByName("newLabel") != nullptr;
    }

    test::ScratchFolder folder;
    std::unique_ptr<test::HeadlessGame> game;
    std::unique_ptr<ChestOpenerComponent> opener;
};

TEST_F(ChestOpenerComponentTest, ClosingUnopenedPaysWhatOpeningEveryEggWouldWithoutTheSounds) {
    // A copy of the results, since the game is torn down before the two rounds are compared.
    struct Outcome {
        int coins, seeds;
        bool plantFound;
        std::vector<std::string> sounds;
    };
    auto play = [&](bool byHand) {
        launch();
        // Chosen anew in each round, as the plant of the first round has been found by then.
        const std::string name = unfoundPlant();
        Player::coins = 100;
        Player::seed = 1;
        SoundManager::instance().setJournalling(true);
        open({cubes(50), seeds(2), plant(name), cubes(200, 2)});
        // Drops the sounds of the panel's entrance, so the journal holds what opening and closing
        // play.
        SoundManager::instance().clearJournal();
        if (byHand) {
            for (const auto& button : opener->buttons()) tap(button);
        }
        opener->hide();
        seconds(1);
        Outcome outcome{Player::coins, Player::seed, found(name), SoundManager::instance().journal()};
        EXPECT_FALSE(opener->shown());
        // Both ways must count all four eggs as paid, whether tapped or not.
        EXPECT_EQ(RunStats::finished.back().eggsPaid, 4);
        SoundManager::instance().setJournalling(false);
        TearDown();
        return outcome;
    };
    const Outcome byHand = play(true);
    const Outcome onClosing = play(false);
    // 100 to start with, plus 50 and 200 from the two cube eggs; the seeds go from 1 to 3.
    EXPECT_EQ(byHand.coins, 350);
    EXPECT_EQ(byHand.seeds, 3);
    EXPECT_TRUE(byHand.plantFound);
    EXPECT_EQ(onClosing.coins, byHand.coins);
    EXPECT_EQ(onClosing.seeds, byHand.seeds);
    EXPECT_EQ(onClosing.plantFound, byHand.plantFound);
    const auto opened = [](const std::vector<std::string>& journal) {
        return std::count_if(journal.begin(), journal.end(),
                             [](const std::string& line) { return line.starts_with("playFX open chest"); });
    };
    EXPECT_EQ(opened(byHand.sounds), 4);
    EXPECT_EQ(opened(onClosing.sounds), 0);
}

TEST_F(ChestOpenerComponentTest, AnEggOpensOnceAndIsSavedAtOnce) {
    launch();
    Player::coins = 0;
    open({cubes(50), cubes(100, 1)});
    tap(opener->buttons()[1]);
    tap(opener->buttons()[1]);  // switched off: nothing more
    EXPECT_EQ(Player::coins, 100);
    EXPECT_FALSE(opener->buttons()[1]->activeted());
    EXPECT_EQ(opener->buttons()[1]->text(), "X100");

    // The profile on disk already holds it.
    opener.reset();
    game.reset();
    launch();
    // Still 100 and not 150: the egg of 50 was never opened, and the opener was dropped without
    // hide.
    EXPECT_EQ(Player::coins, 100);
}

TEST_F(ChestOpenerComponentTest, TheNewBadgeOnlyForAPlantFoundNow) {
    launch();
    const std::string name = unfoundPlant();
    ASSERT_FALSE(name.empty());
    // A plant found earlier but not bought yet: no badge either.
    std::string earlier;
    for (const auto& art : ShopInfo::PLANT) {
        if (art.key != name && !found(art.key)) {
            earlier = art.key;
            break;
        }
    }
    ASSERT_FALSE(earlier.empty());
    ShopInfo::DATA.item(earlier)->found = true;
    // The first egg marks the plant as found, so the second, with the same name, already comes too
    // late for a badge.
    open({plant(name), plant(name), plant(earlier)});
    for (const auto& button : opener->buttons()) tap(button);
    EXPECT_TRUE(hasBadge(*opener->buttons()[0]));
    EXPECT_FALSE(hasBadge(*opener->buttons()[1]));
    EXPECT_FALSE(hasBadge(*opener->buttons()[2]));
    EXPECT_TRUE(found(name));
    EXPECT_EQ(opener->buttons()[0]->text(), name);
}

// "LVL 9" as in the shop: the counters' font has its space.
TEST_F(ChestOpenerComponentTest, TheLevelCounterKeepsItsSpace) {
    launch();
    open({cubes(10)});
    const auto panel = std::dynamic_pointer_cast<MovieClip>(game->stage->getChildByName(ChestOpenerComponent::NAME));
    ASSERT_TRUE(panel);
    // The cast gives null if the field is not drawn as bitmap text, and the assertion below stops
    // there.
    const auto level = std::dynamic_pointer_cast<BitmapText>(ShopPanel::part<TextField>(*panel, "levelTxt"));
    ASSERT_TRUE(level && level->alphabet());
    EXPECT_EQ(level->text(), "LVL " + std::to_string(Player::o2level));
    // The string would hold the space even if the font had no glyph for it, so the alphabet is
    // checked too.
    EXPECT_TRUE(level->alphabet()->contains(U' '));
}

TEST_F(ChestOpenerComponentTest, SevenButtonsDragSixDoNot) {
    struct Case {
        int eggs;
        std::string_view services;
        bool video;
        bool drags;
    };
    // The video egg takes a button of its own: 6 eggs and a video make 7 and drag, 5 and a video
    // make 6 and do not.
    for (const Case& c : {Case{6, NO_VIDEO, false, false}, Case{7, NO_VIDEO, false, true},
                          Case{6, VIDEO_PAYS, true, true}, Case{5, VIDEO_PAYS, true, false}}) {
        launch(c.services);
        open(std::vector<Content>(static_cast<std::size_t>(c.eggs), cubes(50)));
        EXPECT_EQ(opener->videoButton() != nullptr, c.video) << c.eggs;
        dragLeft();
        // The list's position falls below 0 once it has been dragged left.
        EXPECT_EQ(DragListComponent::currentX() < 0, c.drags) << c.eggs << " eggs, video " << c.video;
        opener->hide();
        seconds(1);
        TearDown();
    }
}

TEST_F(ChestOpenerComponentTest, TheVideoEggPaysOnceAfterADoubleTap) {
    launch(VIDEO_PAYS);
    open({cubes(50)});
    ASSERT_TRUE(opener->videoButton());
    EXPECT_EQ(opener->videoButton()->text(), "Video egg");
    const int coins = Player::coins, seed = Player::seed;
    tap(opener->videoButton());
    // Comes while the first tap's video is still awaited, and must not lead to a second payment.
    tap(opener->videoButton());
    seconds(2);  // the video to its end
    EXPECT_TRUE(opener->videoEggPaid());
    EXPECT_FALSE(opener->waitingForVideo());
    EXPECT_FALSE(Root::blackScreenShown());
    // The prize may be cubes or seeds, so the sum of both is compared.
    EXPECT_GT(Player::coins + Player::seed, coins + seed);
    const int paid = Player::coins + Player::seed;
    EventManager::dispatch(EEvent::V4VC_SUCCESS);  // a stray answer pays nothing more
    EXPECT_EQ(Player::coins + Player::seed, paid);
    opener->hide();
    seconds(1);
    EXPECT_TRUE(RunStats::finished.back().videoEgg);
    // Closing adds the 50 of the ordinary egg that was left unopened, and nothing more for the
    // video egg.
    EXPECT_EQ(Player::coins + Player::seed, paid + 50);
}

TEST_F(ChestOpenerComponentTest, AFailedVideoLeavesTheEggClosedAndClickable) {
    launch(VIDEO_FAILS);
    // The video egg is offered even with no eggs from the run.
    open({});
    ASSERT_TRUE(opener->videoButton());
    const int coins = Player::coins, seed = Player::seed;
    tap(opener->videoButton());
    EXPECT_FALSE(opener->videoButton()->activeted());
    seconds(2);
    EXPECT_FALSE(opener->videoEggPaid());
    EXPECT_FALSE(Root::blackScreenShown());
    // The failure switches the button back on, which makes the second try below possible.
    EXPECT_TRUE(opener->videoButton()->activeted());
    tap(opener->videoButton());
    // Twelve frames, about 204 ms, end well inside the 500 ms video, so the answer is still due
    // when the panel closes.
    seconds(0.2);
    EXPECT_TRUE(opener->waitingForVideo());

    // Closing ends the wait; the unwatched egg pays nothing.
    opener->hide();
    EXPECT_FALSE(opener->waitingForVideo());
    EXPECT_FALSE(Root::blackScreenShown());
    // Long enough for the video's own answer to fall due after closing; it must change neither
    // count.
    seconds(2);
    EXPECT_EQ(Player::coins, coins);
    EXPECT_EQ(Player::seed, seed);
    EXPECT_FALSE(RunStats::finished.back().videoEgg);
}

TEST_F(ChestOpenerComponentTest, NoVideoEggBesideAFirstVisitsHint) {
    // Same video settings as in the paying test, but with the hints left unseen, so the missing
    // button comes down to the hint.
    launch(VIDEO_PAYS, false);
    open({cubes(50)});
    EXPECT_TRUE(Tutorial::hintDisplayed());
    EXPECT_FALSE(opener->videoButton());
}

}  // namespace
}  // namespace tivela
