/*
 * Drives the mission panel and its banner through a headless game in 10 ms frames and checks where
 * they stand, what the rows show and when. Each test starts from a copied mid-level profile after
 * one second of play, then completes missions or edits their counts and lets frames pass before it
 * looks. In a run a finished mission is announced by the banner; outside one the panel itself
 * unfolds and marks the row. The panel, missions, states and player level are reached through
 * singletons or statics, so a test must set them up before it asks the panel to redraw.
 */
#include "components/MissionPanel.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ProfileCopy.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/PlaceholderState.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;

constexpr int FRAME_MS = 10;
const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";

// Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
// not lose one: 0.15 s gives 15.5, cut to 15 frames.
int framesOf(double seconds) { return static_cast<int>(seconds * 1000 / FRAME_MS + 0.5); }

std::string rowText(const MovieClip& row) {
    // The cast of a missing child or of one that is no text field yields null, and the row then
    // reads as empty instead of crashing the test.
    auto field = std::dynamic_pointer_cast<TextField>(row.getChildByName("label0"));
    return field ? field->text() : "";
}

// A mid-level player's menu; `run` swaps the run for a state that only holds
// the name "ingame", so that nothing but the panel acts on the missions.
class MissionPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy comes first because its folder is the game's profile directory, which keeps the
        // fixture itself out of the game's hands.
        copy = std::make_unique<ProfileCopy>(FIXTURES / "mid-level");
        HeadlessPlatform::Options options;
        options.profileDir = copy->folder();
        game = std::make_unique<HeadlessGame>(options);
        // One second of play lets the menu come up; the tests take the panel's clip and rows as
        // already made.
        frames(framesOf(1));
    }
    void TearDown() override { game.reset(); }

    void frames(int count) { game->frames(count, FRAME_MS); }
    void run() {
        StatesManager::instance().addState(EStates::INGAME, std::make_shared<PlaceholderState>());
        StatesManager::instance().setState(EStates::INGAME);
    }
    // The mission in the slot done, as the game's reports would make it.
    static void complete(int slot) {
        MissionManager& missions = MissionManager::instance();
        // A failed ASSERT leaves only this helper, not the calling test, but it does keep the null
        // mission from being read on the next line.
        ASSERT_TRUE(missions.mission(slot));
        missions.completeMission(missions.mission(slot)->type);
    }
    static MissionPanel& panel() { return MissionPanel::instance(); }
    // The banner's slot at each frame, until `seconds` have passed.
    std::vector<int> bannerSlots(double seconds) {
        std::vector<int> slots;
        for (int i = 0; i < framesOf(seconds); ++i) {
            frames(1);
            // Sampled after the frame has run, with -1 for a hidden banner, so index i stands for
            // the moment (i + 1) * 10 ms.
            slots.push_back(panel().banner()->visible() ? panel().bannerSlot() : -1);
        }
        return slots;
    }
    // Gives seconds, not an index: a slot seen in the first sample yields 0.01, so a hit is always
    // above 0 and -1 can only mean that it was not seen.
    static double firstFrameOf(const std::vector<int>& slots, int slot, std::size_t from = 0) {
        for (std::size_t i = from; i < slots.size(); ++i)
            if (slots[i] == slot) return (i + 1) * FRAME_MS / 1000.0;
        return -1;
    }
    static double lastFrameOf(const std::vector<int>& slots, int slot) {
        // The test comes before the decrement because the index is unsigned: three samples are
        // read as 2, 1, 0, and an empty list is not entered.
        for (std::size_t i = slots.size(); i-- > 0;)
            if (slots[i] == slot) return (i + 1) * FRAME_MS / 1000.0;
        return -1;
    }

    // Declared before the game, so that it is destroyed after it and the profile folder's owner
    // outlives its user.
    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(MissionPanelTest, TheMenuMakesThePanelOutOfViewOnTopOfTheStage) {
    const auto& clip = panel().clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parent(), game->stage);
    EXPECT_DOUBLE_EQ(clip->x(), Root::WIDTH / 2.0);
    // y grows downwards, so a top edge at or past the stage's height means nothing of the panel is
    // in view.
    EXPECT_GE(clip->y(), Root::HEIGHT) << "below the bottom edge";
    EXPECT_NEAR(clip->width(), 0.7 * Root::WIDTH, 1);
    EXPECT_FALSE(clip->pointerEnabled());
    EXPECT_FALSE(panel().banner()->visible());
    for (int i = 0; i < MissionPanel::ROWS; ++i) {
        EXPECT_EQ(rowText(*panel().row(i)), MissionManager::instance().getMissionText(i, true));
        EXPECT_EQ(panel().row(i)->currentFrame(), 1);
    }
}

// Two missions done in one frame: the first banner is up 3.3 s, the second
// waits in steps of 0.6 s and rises 3.6 s after the first.
TEST_F(MissionPanelTest, TwoMissionsDoneAtOnceInARunShowOneBannerAfterTheOther) {
    run();
    complete(0);
    complete(2);
    // Eight seconds hold both banners: the second rises at 3.6 s and is down again at about 6.9 s.
    const std::vector<int> slots = bannerSlots(8);
    const double first = firstFrameOf(slots, 0);
    const double second = firstFrameOf(slots, 2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NEAR(lastFrameOf(slots, 0) - first, 3.3, 0.03);
    // The waiting steps at 0.6 to 3.0 s still find the first banner up; the sixth, at 3.6 s, is
    // the first to fall after 3.3 s. The tolerance is three frames.
    EXPECT_NEAR(second - first, 3.6, 0.03);
    EXPECT_NEAR(lastFrameOf(slots, 2) - second, 3.3, 0.03);
    EXPECT_GE(panel().clip()->y(), Root::HEIGHT) << "the panel itself stays down in a run";
    EXPECT_TRUE(panel().updated(0));
    EXPECT_TRUE(panel().updated(2));
    EXPECT_FALSE(panel().updated(1));
}

TEST_F(MissionPanelTest, TheBannerRisesFromTheBottomEdgeAndReturnsThere) {
    run();
    complete(1);
    frames(framesOf(0.5));
    const auto& banner = panel().banner();
    ASSERT_TRUE(banner->bitmapData());
    EXPECT_NEAR(banner->x(), 0.175 * Root::WIDTH, 1e-9);
    EXPECT_NEAR(banner->width(), 0.6 * Root::WIDTH, 2);
    EXPECT_LT(banner->y() + banner->height(), Root::HEIGHT) << "wholly in view";
    EXPECT_GT(banner->y() + banner->height(), Root::HEIGHT - 0.05 * Root::HEIGHT) << "just above the edge";
    // Together with the half second above this makes 3.7 s, past the banner's 3.3 s.
    frames(framesOf(3.2));
    EXPECT_FALSE(banner->visible());
    EXPECT_GE(banner->y(), Root::HEIGHT);
    EXPECT_FALSE(panel().bannerMoving());
}

TEST_F(MissionPanelTest, HidingAtTheRunsEndDropsTheBannerAndTheOneWaiting) {
    run();
    complete(0);
    complete(1);
    frames(framesOf(1));
    panel().hide();
    // One second in, the first banner is up and the second would rise at 3.6 s, so six more
    // seconds would catch either of them.
    const std::vector<int> slots = bannerSlots(6);
    EXPECT_EQ(firstFrameOf(slots, 0), -1);
    EXPECT_EQ(firstFrameOf(slots, 1), -1) << "the waiting announcement is cancelled";
    EXPECT_FALSE(panel().clip()->visible());
}

// A purchase in the shop: the panel comes up, a puff marks the row at 0.6 s,
// the panel folds 1.5 s later.
TEST_F(MissionPanelTest, ADoneMissionOutsideARunUnfoldsThePanelAndMarksItsRowInSmoke) {
    const auto& clip = panel().clip();
    complete(1);
    frames(framesOf(0.5));
    EXPECT_TRUE(clip->visible());
    EXPECT_LT(clip->y(), Root::HEIGHT) << "up over the menu";
    EXPECT_EQ(panel().row(1)->currentFrame(), 1) << "not yet marked";
    const auto livingSmoke = [] {
        int n = 0;
        // Only particles still alive and hanging on the panel's clip count; others in the master
        // list are passed over.
        for (const auto& p : Particle::masterList()) n += p->lifeTime > 0 && p->parent() == MissionPanel::instance().clip().get();
        return n;
    };
    EXPECT_EQ(livingSmoke(), 0);
    // Now 0.65 s after completion, just past the puff at 0.6 s. Frame 2 of a row is its done look,
    // frame 1 the open one.
    frames(framesOf(0.15));
    EXPECT_EQ(livingSmoke(), MissionPanel::PUFF_COUNT);
    EXPECT_EQ(panel().row(1)->currentFrame(), 2);
    auto emblem = std::dynamic_pointer_cast<MovieClip>(panel().row(1)->getChildByName("emblem"));
    ASSERT_TRUE(emblem);
    EXPECT_EQ(emblem->currentFrame(), 1) << "the earned emblem";
    EXPECT_EQ(rowText(*panel().row(1)), MissionManager::instance().getMissionText(1));
    // Brings the time to 1.95 s, short of the fold at 2.1 s; the 0.6 s that follow reach 2.55 s,
    // when the fold is over.
    frames(framesOf(1.3));
    EXPECT_LT(clip->y(), Root::HEIGHT) << "still up 1.3 s after the puff";
    frames(framesOf(0.6));
    EXPECT_FALSE(clip->visible()) << "folded away";
    EXPECT_FALSE(panel().banner()->visible()) << "no banner outside a run";
}

TEST_F(MissionPanelTest, ADoneMissionStaysDoneInEveryRedraw) {
    complete(2);
    // Three seconds take the announcement past its fold at 2.1 s, so the redraws start from a
    // panel at rest.
    frames(framesOf(3));
    for (int redraw = 0; redraw < 2; ++redraw) {
        panel().initPanel();
        EXPECT_EQ(panel().row(2)->currentFrame(), 2);
        EXPECT_TRUE(panel().updated(2));
        EXPECT_EQ(panel().row(0)->currentFrame(), 1);
    }
    run();
    const std::vector<int> slots = bannerSlots(1);
    EXPECT_EQ(firstFrameOf(slots, 2), -1) << "announced once, not again in the run";
}

// A mission that is no longer over (a single-run count started over) is announced again when done again.
TEST_F(MissionPanelTest, AMissionOverAgainIsAnnouncedAgain) {
    run();
    MissionManager& missions = MissionManager::instance();
    const MissionList::Mission* m = missions.mission(0);
    ASSERT_TRUE(m);
    // The count is written directly, without completeMission, so the panel has to notice the
    // change by itself in the next frame.
    auto& mission = const_cast<MissionList::Mission&>(*m);
    mission.count = 0;
    frames(1);
    EXPECT_TRUE(panel().updated(0));
    mission.count = 5;
    frames(1);
    EXPECT_FALSE(panel().updated(0));
    // Lets the first banner, up for 3.3 s, go down, so that one seen afterwards must be a new
    // announcement.
    frames(framesOf(4));
    mission.count = 0;
    const std::vector<int> slots = bannerSlots(1);
    EXPECT_GT(firstFrameOf(slots, 0), 0);
}

TEST_F(MissionPanelTest, ARunsStartShowsThePanelForSixSeconds) {
    const auto& clip = panel().clip();
    panel().show();
    frames(framesOf(0.5));
    const double up = clip->y();
    // The inner clip's scaled height added to the top gives the bottom edge, which must rest
    // exactly on the stage's.
    EXPECT_NEAR(up + panel().clip()->getChildByName("inner")->height() * clip->scaleY(), Root::HEIGHT, 1e-6);
    // Reaches 5.9 s, the last check before the fold; the next 0.45 s end at 6.35 s, with the panel
    // already down.
    frames(framesOf(5.4));
    EXPECT_DOUBLE_EQ(clip->y(), up) << "still up before 6 s";
    frames(framesOf(0.45));
    EXPECT_GE(clip->y(), Root::HEIGHT);
    EXPECT_FALSE(clip->visible());
}

TEST_F(MissionPanelTest, WithTextTheRowsShowWhatRemains) {
    MissionManager& missions = MissionManager::instance();
    const MissionList::Mission* m = missions.mission(0);
    ASSERT_TRUE(m && m->count);
    auto& mission = const_cast<MissionList::Mission&>(*m);
    const std::string before = rowText(*panel().row(0));
    // One step is missions.div() for types whose INFO entry sets div, and 1 for the rest.
    mission.count = *mission.count - 1 * (MissionList::INFO[mission.type].div ? missions.div() : 1);
    panel().update(true);
    EXPECT_EQ(rowText(*panel().row(0)), missions.getMissionText(0));
    // A changed text is demanded only of missions that are neither single-run nor shown as a
    // total; for those two kinds the match with getMissionText above is the whole check.
    if (!mission.singleRun && !mission.showTotal) EXPECT_NE(rowText(*panel().row(0)), before);
    mission.count = 0;
    panel().update(true);
    EXPECT_EQ(panel().row(0)->currentFrame(), 2) << "over: shown done";
}

// Hints point into the panel: it comes up, the hole lies over the row, and it folds when the hint closes.
TEST_F(MissionPanelTest, AHintOnAMissionRaisesThePanelAndFoldsItWhenItCloses) {
    const auto& clip = panel().clip();
    const int type = MissionManager::instance().mission(1)->type;
    // Takes the mission's type, not its slot, and answers whether the hint could be shown.
    ASSERT_TRUE(panel().highlightMission(type));
    EXPECT_TRUE(Root::blackScreenShown());
    frames(framesOf(1));
    EXPECT_LT(clip->y(), Root::HEIGHT);
    // Stands in for the hint's closing: the panel listens for this event and folds within half a
    // second.
    EventManager::dispatch(EEvent::TUTORIAL_HIDE);
    frames(framesOf(0.5));
    EXPECT_FALSE(clip->visible());
    // Clears the black screen by hand so that the second hint starts without one.
    Root::hideBlackScreen();
    EXPECT_TRUE(panel().showTutorial());
    Root::hideBlackScreen();
}

// The last level but one and the last: a mid-level player raised there.
class MissionPanelLevelTest : public MissionPanelTest {};

TEST_F(MissionPanelLevelTest, AtLevelNineteenOnlyTheSlotsThatCanEarnShow) {
    MissionManager& missions = MissionManager::instance();
    Player::level = Player::MAX_LEVEL - 1;
    // One emblem short of the level's number, so a single mission is enough to finish it and only
    // the first slot stays. The level is set before levelEmblems() is asked, and both before the
    // redraw.
    missions.setEmblemNumber(missions.levelEmblems() - 1);
    panel().initPanel();
    EXPECT_TRUE(panel().row(0)->visible());
    EXPECT_FALSE(panel().row(1)->visible());
    EXPECT_FALSE(panel().row(2)->visible());
}

TEST_F(MissionPanelLevelTest, AtTheLastLevelThePanelNeverShows) {
    Player::level = Player::MAX_LEVEL;
    panel().initPanel();
    const auto& clip = panel().clip();
    // Hidden beforehand, so that any of the three calls below that showed the clip would be caught
    // by the visibility check.
    clip->setVisible(false);
    panel().show();
    panel().putToFront();
    panel().unfold();
    frames(framesOf(2));
    EXPECT_FALSE(clip->visible());
    EXPECT_GE(clip->y(), Root::HEIGHT);
    EXPECT_FALSE(panel().banner()->visible());
    EXPECT_FALSE(panel().highlightMission(MissionList::C_SEED));
}

}  // namespace
}  // namespace tivela
