#include "components/PauseComponent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Callback.hpp"
#include "base/Object.hpp"
#include "components/MissionPanel.hpp"
#include "components/SoundOptionComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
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

namespace tivela {
namespace {

constexpr const char* PLAYER = R"({"coins": 10, "level": 3, "tutorial": {"dico": {"trust": 1}}})";

// The bus's pause notices, counted (a name of its own: callbacks know their class by name).
struct PauseScreenNotices : Object {
    int pauses = 0;
    int unpauses = 0;
    void onPause() { ++pauses; }
    void onUnpause() { ++unpauses; }
};

class PauseComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<test::RunningGame>(PLAYER);
        EventManager::addListener(EEvent::PAUSE, Callback::of<&PauseScreenNotices::onPause>(&notices));
        EventManager::addListener(EEvent::UNPAUSE, Callback::of<&PauseScreenNotices::onUnpause>(&notices));
    }
    void TearDown() override {
        EventManager::removeListener(EEvent::PAUSE, Callback::of<&PauseScreenNotices::onPause>(&notices));
        EventManager::removeListener(EEvent::UNPAUSE, Callback::of<&PauseScreenNotices::onUnpause>(&notices));
        game.reset();
    }
    std::shared_ptr<DisplayObject> screen() const { return game->onStage(PauseComponent::NAME); }
    std::shared_ptr<DisplayObject> button(std::string_view name) const { return test::RunningGame::part(screen(), name); }
    static bool sounds() { return !SoundManager::instance().paused(); }
    static bool switchesShown() { return Button::getListByName(SoundOptionComponent::LIST) != nullptr; }
    // The mission panel stands over the pause screen, risen into view.
    bool missionsUp() const {
        const auto& panel = MissionPanel::instance().clip();
        const Stage& stage = *game->game->stage;
        return panel && screen() && panel->visible() && panel->y() < Root::HEIGHT &&
               stage.getChildIndex(panel.get()) > stage.getChildIndex(screen().get());
    }

    PauseScreenNotices notices;
    std::unique_ptr<test::RunningGame> game;
};

TEST_F(PauseComponentTest, OpensOverTheRunAndResumesIt) {
    ASSERT_TRUE(game->startRun());
    game->key(InputEvent::KEY_P);
    ASSERT_TRUE(screen());
    EXPECT_FALSE(sounds());
    EXPECT_EQ(notices.pauses, 1);
    EXPECT_TRUE(switchesShown());
    EXPECT_TRUE(button("resumeBtn") && button("menuBtn"));
    const long long ticks = RunStats::current.ticks;
    game->seconds(0.5);
    EXPECT_EQ(RunStats::current.ticks, ticks);
    EXPECT_TRUE(missionsUp());

    game->tap(button("resumeBtn"));
    EXPECT_FALSE(screen());
    EXPECT_FALSE(switchesShown());
    EXPECT_TRUE(sounds());
    EXPECT_EQ(notices.unpauses, 1);
    game->seconds(0.5);
    EXPECT_GT(RunStats::current.ticks, ticks);
    EXPECT_FALSE(MissionPanel::instance().clip()->visible()) << "folded away";
}

// Paused while the run's start still shows the missions: the panel stays up for as long as the pause.
TEST_F(PauseComponentTest, MissionsStayUpWhenPausedAsTheRunStarts) {
    ASSERT_TRUE(game->startRun());
    game->key(InputEvent::KEY_P);
    ASSERT_TRUE(screen());
    game->seconds(MissionPanel::HIDE_AFTER_SHOW + 1);
    EXPECT_TRUE(missionsUp());
    game->tap(button("resumeBtn"));
    game->seconds(0.5);
    EXPECT_FALSE(MissionPanel::instance().clip()->visible()) << "folded away";
}

// Back to the menu: the sounds go on (no "unpause": the run is over), the
// run's cubes are saved at once, and the next run pauses and resumes as the first.
TEST_F(PauseComponentTest, BackToTheMenuSavesAndTheNextRunPausesAgain) {
    ASSERT_TRUE(game->startRun());
    Player::coins = 17;  // the run's cubes
    game->key(InputEvent::KEY_BACK);
    ASSERT_TRUE(screen());
    game->tap(button("menuBtn"));
    EXPECT_EQ(game->state(), EStates::MENU);
    EXPECT_FALSE(screen());
    EXPECT_TRUE(sounds());
    EXPECT_EQ(notices.unpauses, 0);
    EXPECT_EQ(game->saved()["coins"], 17);
    ASSERT_EQ(RunStats::finished.size(), 1u);
    EXPECT_EQ(RunStats::finished[0].cause, RunStats::QUIT);

    ASSERT_TRUE(game->startRun());
    game->key(InputEvent::KEY_P);
    EXPECT_TRUE(screen());
    EXPECT_FALSE(sounds());
    game->key(InputEvent::KEY_P);
    EXPECT_FALSE(screen());
    EXPECT_TRUE(sounds());
    EXPECT_EQ(notices.pauses, 2);
    EXPECT_EQ(notices.unpauses, 1);
}

// On a desktop the arrows go between resume and menu (not into the sound
// switches shown with them) and Enter presses the focused one.
TEST_F(PauseComponentTest, ArrowsGoBetweenResumeAndMenu) {
    ASSERT_TRUE(game->startRun());
    game->key(InputEvent::KEY_P);
    game->key(InputEvent::KEY_DOWN);
    ASSERT_TRUE(ButtonFocus::focused());
    EXPECT_EQ(ButtonFocus::focused()->clip()->name(), "resumeBtn") << "resume first";
    game->key(InputEvent::KEY_DOWN);
    EXPECT_EQ(ButtonFocus::focused()->clip()->name(), "menuBtn");
    game->key(InputEvent::KEY_RIGHT);
    EXPECT_EQ(ButtonFocus::focused()->clip()->name(), "menuBtn") << "nothing that way";
    game->key(InputEvent::KEY_UP);
    game->key(InputEvent::KEY_ENTER);
    EXPECT_FALSE(screen());
    EXPECT_EQ(notices.unpauses, 1);

    game->key(InputEvent::KEY_P);
    game->key(InputEvent::KEY_ENTER);  // the default: resume
    EXPECT_FALSE(screen());
    EXPECT_EQ(notices.unpauses, 2);
}

}  // namespace
}  // namespace tivela
