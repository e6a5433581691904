/*
 * Drives the start-boost panel inside a headless game: what it offers, how choosing a boost moves
 * seeds, and how its next button starts the run. The panel, player, tutorial and sound state are
 * reached through statics and singletons, so a test sets the player up after the game exists and
 * before the panel opens. Time passes only when the test runs frames, so the waits between steps
 * let animations and hints happen.
 */
#include "components/StartBoostComponent.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/MovieClip.hpp"
#include "enums/EEvent.hpp"
#include "game/Benny.hpp"
#include "game/Tutorial.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/MenuStat.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/EventManager.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

// One frame at about 60 a second. The helper seconds() counts 60 frames to a second, so
// seconds(1.2) runs 72 frames, or 1224 ms of game time.
constexpr int FRAME_MS = 17;
constexpr const char* IDS[] = {"beginAt1000", "beginAt2000", "beginAt4000", "time10", "time20", "time30"};

// Hears "launchGame".
struct Launches : Object {
    std::vector<double> distances;
    void heard(double metres) { distances.push_back(metres); }
};

// The start-boost panel of the real game on the menu, a player set up by hand.
class StartBoostComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<test::HeadlessGame>();
        game->frame(FRAME_MS);
    }
    // The panel is not owned by the fixture's game pointer, so it is destroyed by its own call,
    // and before the game goes.
    void TearDown() override {
        StartBoostComponent::destroy();
        game.reset();
    }
    void seconds(double s) { game->frames(static_cast<int>(s * 60), FRAME_MS); }
    // A best of 0 adds no score. Invalidating the six hints makes the player one who has seen
    // them; with hintsSeen false they stay as the new game left them.
    static void player(int best, int level, int seeds, bool hintsSeen = true) {
        if (best > 0) LeaderboardModel::addScore(best, "player");
        Player::level = level;
        Player::seed = seeds;
        if (hintsSeen) {
            for (const char* id : IDS) Tutorial::invalidate(id);
        }
    }
    // The panel in, its buttons built.
    void open() {
        ASSERT_TRUE(StartBoostComponent::show());
        seconds(1.2);
    }
    // Which of the six are offered: row 0 the begin boosts, row 1 the time boosts.
    static std::string offered() {
        // The ids come out in the order of IDS, whatever the layout of the panel, so the tests can
        // compare one fixed string.
        std::string ids;
        for (const char* id : IDS) {
            if (StartBoostComponent::button(id)) ids += std::string(ids.empty() ? "" : " ") + id;
        }
        return ids;
    }
    // The assertion returns from this helper, which is why it must be void. The id in the message
    // tells which boost had no button.
    void click(std::string_view id) {
        const auto button = StartBoostComponent::button(id);
        ASSERT_TRUE(button && button->clip()) << id;
        game->tap(*button->clip());
    }

    std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(StartBoostComponentTest, WhatIsOfferedByTheBestAndTheLevel) {
    struct Case {
        int best, level;
        bool hintsSeen;
        const char* offered;
    };
    // The best score decides the begin boosts and the level the time boosts. A best of 1500 is not
    // yet enough for beginAt1000, while 3000 brings the first two and 6000 all three.
    for (const Case& c : {Case{6000, 19, true, "beginAt1000 beginAt2000 beginAt4000 time10 time20 time30"},
                          Case{1500, 6, true, "time10"}, Case{3000, 13, true, "beginAt1000 beginAt2000 time10 time20"},
                          // A new boost comes alone: its hint holds back those whose hints are new too.
                          Case{6000, 13, false, "beginAt1000"}}) {
        // The first pass also throws away the game that the fixture had just set up, so that every
        // case starts alike.
        TearDown();  // a new player each time
        SetUp();
        player(c.best, c.level, 0, c.hintsSeen);
        open();
        EXPECT_EQ(offered(), c.offered) << c.best << " m, level " << c.level;
    }
}

TEST_F(StartBoostComponentTest, NothingToOfferStartsTheRunAtOnce) {
    // Level 5 is one short of the level 6 that gets time10 in the cases above, and a best of 1500
    // brings no begin boost, so show() declines.
    player(1500, 5, 3);
    EXPECT_FALSE(StartBoostComponent::show());
    EXPECT_FALSE(StartBoostComponent::shown());
}

TEST_F(StartBoostComponentTest, AFirstBoostsHintComesAfterItsButton) {
    player(6000, 13, 0, false);
    Tutorial::invalidate("time10");
    open();
    EXPECT_EQ(offered(), "beginAt1000 time10") << "a time boost whose hint was seen is offered still";
    EXPECT_FALSE(Tutorial::hintDisplayed());
    // The 1.2 s spent in open() bring the button but not yet the hint. Within another 0.9 s the
    // hint is up and already marked as seen.
    seconds(0.9);
    EXPECT_FALSE(Tutorial::isValid("beginAt1000"));
    EXPECT_TRUE(Tutorial::hintDisplayed());
}

TEST_F(StartBoostComponentTest, SeedsAreTakenOnChoosingAndGivenBackOnDropping) {
    player(6000, 19, 3);
    open();
    struct Step {
        const char* click;
        int seeds;
        int distance;
    };
    // The seeds start at 3. beginAt2000 costs 2, leaving 1; beginAt1000 replaces it, so 2 come
    // back and 1 goes, leaving 2; clicking it again drops it, back to 3. time30 takes all 3, and
    // time10 in its place gives 3 back for 1, leaving 2.
    for (const Step& s : {Step{"beginAt2000", 1, 2000}, Step{"beginAt1000", 2, 1000}, Step{"beginAt1000", 3, 0},
                          Step{"time30", 0, 0}, Step{"time10", 2, 0}}) {
        click(s.click);
        EXPECT_EQ(Player::seed, s.seeds) << s.click;
        EXPECT_EQ(StartBoostComponent::beginDistance(), s.distance) << s.click;
    }
    EXPECT_EQ(Benny::instance().bonus(), 2);
}

TEST_F(StartBoostComponentTest, ABoostTheSeedsDoNotCoverIsRefusedButAChosenOneIsNever) {
    player(6000, 19, 1);
    open();
    // The journal belongs to a singleton, so it is switched off again at the end of the test.
    SoundManager::instance().setJournalling(true);
    click("beginAt1000");
    ASSERT_EQ(Player::seed, 0);
    click("beginAt2000");  // 0 + 1 seeds available for 2
    EXPECT_EQ(Player::seed, 0);
    EXPECT_EQ(StartBoostComponent::beginDistance(), 1000);
    const auto& journal = SoundManager::instance().journal();
    ASSERT_FALSE(journal.empty());
    // The refusal is heard: its sound is the last entry in the journal.
    EXPECT_EQ(journal.back(), "playFX more seeds 5 0 1 0");
    Player::seed = 0;
    click("beginAt1000");  // dropped with no seeds at all
    EXPECT_EQ(Player::seed, 1);
    EXPECT_EQ(StartBoostComponent::beginDistance(), 0);
    SoundManager::instance().setJournalling(false);
}

TEST_F(StartBoostComponentTest, NextLaunchesOnceAndTheRunStartsWhereChosen) {
    TearDown();
    game = std::make_unique<test::HeadlessGame>();
    // SetUp runs a single frame, which is too few here, as the test needs the play button of the
    // menu.
    game->frames(120, FRAME_MS);  // the menu in
    player(6000, 13, 3);
    Launches launches;
    // The callback points at a local object, so it is removed below before that object goes out of
    // scope.
    EventManager::addListener(EEvent::LAUNCH_GAME, Callback::of<&Launches::heard>(&launches));
    const auto play = MenuLayer::clip() ? MenuLayer::clip()->getChildByName(MenuStat::PLAY_BUTTON) : nullptr;
    ASSERT_TRUE(play);
    game->tap(*play);
    seconds(1.2);
    ASSERT_TRUE(StartBoostComponent::shown());
    click("beginAt2000");
    click("time10");
    const auto next = StartBoostComponent::nextButton();
    ASSERT_TRUE(next && next->clip());
    // The clip is fetched once, before the first tap, so that both taps go to the same object. The
    // second must not launch again.
    const auto clip = next->clip();
    game->tap(*clip);
    game->tap(*clip);
    EventManager::removeListener(EEvent::LAUNCH_GAME, Callback::of<&Launches::heard>(&launches));
    EXPECT_EQ(launches.distances, std::vector<double>{2000});
    seconds(1);
    EXPECT_FALSE(StartBoostComponent::shown());
    EXPECT_EQ(StatesManager::instance().state(), EStates::INGAME);
    // The run has been going for up to a second, so the distance may have grown past 2000, while
    // the recorded start distance stays exact.
    EXPECT_GE(RunParam::distance, 2000);
    EXPECT_EQ(Benny::instance().bonus(), 2);
    EXPECT_EQ(RunStats::current.startDistance, 2000);
    EXPECT_EQ(RunStats::current.timeBonus, 2);
}

}  // namespace
}  // namespace tivela
