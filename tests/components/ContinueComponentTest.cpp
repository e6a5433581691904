#include "components/ContinueComponent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Callback.hpp"
#include "base/Object.hpp"
#include "components/PauseComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "models/RunStats.hpp"
#include "platform/InputEvent.hpp"
#include "state/EStates.hpp"
#include "support/RunningGame.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {
namespace {

// A player past the course, with `seeds`.
std::string profile(int seeds) {
    return R"({"seed": )" + std::to_string(seeds) + R"(, "level": 3, "tutorial": {"dico": {"trust": 1}}})";
}

// Videos ready at once and short; `more` adds settings of the video network.
std::string videos(const std::string& more = {}) {
    return R"({"video": {"readyDelayMs": 0, "lengthMs": 300)" + (more.empty() ? "" : ", " + more) + "}}";
}

// A name of its own: callbacks know their class by name.
struct OfferNotices : Object {
    int unpauses = 0;
    int failed = 0;
    void onUnpause() { ++unpauses; }
    void onFailed() { ++failed; }
};

class ContinueComponentTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        Ads::reset();
    }
    // A run of a player with `seeds`, fallen below the world.
    void fallInRun(int seeds, const std::string& services = videos()) {
        game.reset();  // one game at a time
        game = std::make_unique<test::RunningGame>(profile(seeds), services);
        ASSERT_TRUE(game->startRun());
        ASSERT_TRUE(game->fall());
        game->frames(1);
    }
    std::shared_ptr<DisplayObject> panel() const { return game->onStage(ContinueComponent::NAME); }
    std::shared_ptr<DisplayObject> button(std::string_view name) const { return test::RunningGame::part(panel(), name); }
    // Waits out the panel's entrance, then taps one of its buttons.
    void press(std::string_view name) {
        game->seconds(1.5);
        ASSERT_TRUE(button(name)) << name;
        game->tap(button(name));
    }
    bool heroAboveTheWorld() const { return !Hero::instance().isAlmostDead(); }

    std::unique_ptr<test::RunningGame> game;
};

// Every way an offer ends, and what the run, the seeds, the saved profile
// and the run's record come to.
TEST_F(ContinueComponentTest, EveryAnswerToTheOffer) {
    struct Case {
        const char* name;
        int seeds;
        std::string services;
        std::string_view press;  // the button pressed
        bool videoButton;        // shown on the panel
        bool goesOn;             // the hero dropped back in
        int seedsAfter;
        std::string_view cause;  // of the run once it ends
    };
    const Case cases[] = {
        {"the seed", 1, videos(), "payBtn", true, true, 0, RunStats::LOST},
        {"the seed with more left", 3, videos(), "payBtn", true, true, 2, RunStats::LOST},
        {"closed", 2, videos(), "closeBtn", true, false, 2, RunStats::DECLINED},
        {"no video network", 1, R"({"video": {"supported": false}})", "payBtn", false, true, 0, RunStats::LOST},
        {"no video ready", 1, R"({"video": {"readyDelayMs": -1}})", "closeBtn", false, false, 1, RunStats::DECLINED},
        {"a video watched", 1, videos(R"("outcome": "success")"), "freeBtn", true, true, 1, RunStats::LOST},
        {"a video that fails", 1, videos(R"("outcome": "fail")"), "freeBtn", true, false, 1, RunStats::DECLINED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fallInRun(c.seeds, c.services);
        ASSERT_TRUE(panel()) << "the offer";
        const long long ticks = RunStats::current.ticks;
        game->seconds(1);
        EXPECT_EQ(RunStats::current.ticks, ticks) << "the run waits";
        EXPECT_EQ(button("freeBtn") != nullptr, c.videoButton);
        EXPECT_TRUE(button("payBtn"));
        EXPECT_TRUE(button("closeBtn"));

        Player::coins = 777;  // what a save after the continue keeps
        press(c.press);
        // A video's 0.3 s and its answer: until the run goes on or ends.
        for (int i = 0; i < 120 && game->state() == EStates::INGAME && RunStats::current.ticks == ticks; ++i)
            game->frames(1);
        EXPECT_FALSE(panel());
        EXPECT_FALSE(Root::blackScreenShown());
        EXPECT_EQ(Player::seed, c.seedsAfter);
        if (!c.goesOn) {
            EXPECT_EQ(game->state(), EStates::END);
            ASSERT_EQ(RunStats::finished.size(), 1u);
            EXPECT_EQ(RunStats::finished[0].cause, c.cause);
            EXPECT_EQ(RunStats::finished[0].continued, 0);
            continue;
        }
        ASSERT_EQ(game->state(), EStates::INGAME);
        EXPECT_TRUE(heroAboveTheWorld()) << "dropped back in";
        EXPECT_TRUE(Benny::instance().activated());
        EXPECT_GT(RunStats::current.ticks, ticks) << "and running";
        EXPECT_EQ(game->saved()["seed"], c.seedsAfter) << "saved at once";
        EXPECT_EQ(game->saved()["coins"], 777);

        // The offer was this run's: the next fall ends it, seeds or not.
        ASSERT_TRUE(game->fall());
        for (int i = 0; i < 30 && game->state() == EStates::INGAME; ++i) {
            EXPECT_FALSE(panel());
            game->frames(1);
        }
        EXPECT_EQ(game->state(), EStates::END);
        EXPECT_EQ(Player::seed, c.seedsAfter);
        ASSERT_EQ(RunStats::finished.size(), 1u);
        EXPECT_EQ(RunStats::finished[0].cause, c.cause);
        EXPECT_EQ(RunStats::finished[0].continued, 1);
    }
}

// With seeds left after a continue the second fall ends the run at its first tick.
TEST_F(ContinueComponentTest, ASecondFallEndsTheRunAtOnce) {
    fallInRun(2);
    press("payBtn");
    game->seconds(1);
    ASSERT_EQ(game->state(), EStates::INGAME);
    ASSERT_TRUE(game->fall());
    game->frames(1);
    EXPECT_EQ(game->state(), EStates::END);
    EXPECT_EQ(Player::seed, 1);
}

TEST_F(ContinueComponentTest, NoSeedNoOfferEvenWithAVideo) {
    fallInRun(0);
    EXPECT_FALSE(panel());
    for (int i = 0; i < 30 && game->state() == EStates::INGAME; ++i) {
        EXPECT_FALSE(panel());
        game->frames(1);
    }
    EXPECT_EQ(game->state(), EStates::END);
    ASSERT_EQ(RunStats::finished.size(), 1u);
    EXPECT_EQ(RunStats::finished[0].cause, RunStats::LOST);
}

// A network that answers twice (or late, after its time-out) is heard once.
TEST_F(ContinueComponentTest, OnlyTheFirstAnswerOfTheVideoCounts) {
    fallInRun(1, videos(R"("outcome": "silent", "timeoutMs": 500)"));
    press("freeBtn");
    EXPECT_TRUE(Root::blackScreenShown()) << "dark while the video plays";
    EventManager::dispatch(EEvent::V4VC_SUCCESS);
    EventManager::dispatch(EEvent::AD_FAILED);
    game->seconds(1);  // and the time-out's own "adfailed"
    EXPECT_EQ(game->state(), EStates::INGAME);
    EXPECT_FALSE(Root::blackScreenShown());
    EXPECT_EQ(RunStats::current.continued, 1);
    EXPECT_EQ(Player::seed, 1);
}

// The continue video gone by the press is answered at once: nobody waits in the dark.
TEST_F(ContinueComponentTest, AContinueVideoThatCannotBeShownFailsAtOnce) {
    game = std::make_unique<test::RunningGame>(profile(1), R"({"video": {"readyDelayMs": -1}})");
    OfferNotices notices;
    EventManager::addListener(EEvent::AD_FAILED, Callback::of<&OfferNotices::onFailed>(&notices));
    Ads::showV4Life();
    EXPECT_EQ(notices.failed, 1);
    EventManager::removeListener(EEvent::AD_FAILED, Callback::of<&OfferNotices::onFailed>(&notices));
}

// The choice is the player's: the back key, P and the application going to
// the background leave the offer where it is (the sounds alone follow the
// application), and no pause screen opens under it.
TEST_F(ContinueComponentTest, NothingButTheOffersButtonsEndsIt) {
    fallInRun(1);
    OfferNotices notices;
    EventManager::addListener(EEvent::UNPAUSE, Callback::of<&OfferNotices::onUnpause>(&notices));
    const long long ticks = RunStats::current.ticks;
    game->key(InputEvent::KEY_BACK);
    game->key(InputEvent::KEY_P);
    game->game->platform.deactivate();
    game->game->platform.advance(200);
    EXPECT_TRUE(SoundManager::instance().paused());
    game->game->platform.activate();
    game->game->platform.advance(200);
    game->frames(2);
    EXPECT_FALSE(SoundManager::instance().paused());
    EXPECT_TRUE(panel());
    EXPECT_FALSE(game->onStage(PauseComponent::NAME));
    EXPECT_EQ(notices.unpauses, 0);
    EXPECT_EQ(RunStats::current.ticks, ticks);
    EXPECT_EQ(game->state(), EStates::INGAME);
    EventManager::removeListener(EEvent::UNPAUSE, Callback::of<&OfferNotices::onUnpause>(&notices));
}

// On a desktop the arrows go among the offer's buttons and Enter presses the focused one.
TEST_F(ContinueComponentTest, ArrowsAndEnterChoose) {
    fallInRun(1);
    game->seconds(1.5);
    game->key(InputEvent::KEY_DOWN);
    ASSERT_TRUE(ButtonFocus::focused());
    EXPECT_EQ(ButtonFocus::focused()->clip()->name(), "payBtn") << "the seed first";
    game->key(InputEvent::KEY_DOWN);
    EXPECT_EQ(ButtonFocus::focused()->clip()->name(), "freeBtn");
    game->key(InputEvent::KEY_UP);
    game->key(InputEvent::KEY_ENTER);
    game->frames(1);
    EXPECT_FALSE(panel());
    EXPECT_EQ(game->state(), EStates::INGAME);
    EXPECT_EQ(Player::seed, 0);
}

}  // namespace
}  // namespace tivela
