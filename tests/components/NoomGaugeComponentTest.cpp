#include "components/NoomGaugeComponent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/NoomManager.hpp"
#include "models/Player.hpp"
#include "models/ScreenLog.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "support/StageParts.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

using test::HeadlessGame;
using test::clipIn;
using test::textIn;

constexpr int FRAME_MS = 17;
constexpr int SETTLE = 120;  // frames: the title's entrance is over

std::shared_ptr<DisplayObject> fluide() {
    return clipIn(clipIn(NoomGaugeComponent::screen().get(), "gauge").get(), "fluide");
}

// The gauge on the upper screen of a new player's menu, as the shop leaves it.
class NoomGaugeComponentTest : public ::testing::Test {
protected:
    void SetUp() override { game = test::settledMenu(scratch.path(), SETTLE, FRAME_MS); }
    void TearDown() override { game.reset(); }

    // Opens the gauge from `from` with the profile at `now`. Noom's hints are
    // seen already, so that no panel stands over the home button.
    void open(int from, int now, bool hintsSeen = true) {
        if (hintsSeen) {
            Tutorial::invalidate("thanks");
            Tutorial::invalidate("stronger");
        }
        MenuLayer::goUp();
        seconds(0.5);
        Player::o2level = now;
        SoundManager::instance().clearJournal();
        SoundManager::instance().setJournalling(true);
        NoomGaugeComponent::show(from);
        ASSERT_TRUE(NoomGaugeComponent::shown());
    }
    void seconds(double s) { game->frames(static_cast<int>(s * 1000 / FRAME_MS) + 1, FRAME_MS); }
    // Until the home button has faded in (or a minute has gone).
    void playToTheEnd() {
        for (int i = 0; i < 60000 / FRAME_MS && !homeShown(); ++i) game->frame(FRAME_MS);
        seconds(0.1);  // its fade let go of it: it takes a press
    }
    static bool homeShown() {
        const auto& home = NoomGaugeComponent::homeButton();
        return home && home->clip() && home->clip()->alpha() == 1;
    }

    test::ScratchFolder scratch;
    std::unique_ptr<HeadlessGame> game;
};

TEST(NoomGaugeStates, TheStateIsTheLastThresholdReachedUpToTheSixthForm) {
    const std::pair<int, int> cases[] = {{0, 0},  {3, 0},   {9, 0},   {10, 1},  {29, 1},  {30, 2},  {35, 2},
                                         {60, 3}, {90, 4},  {129, 4}, {130, 5}, {199, 5}, {200, 5}, {250, 5},
                                         {1 << 30, 5}};
    for (const auto& [o2, state] : cases) EXPECT_EQ(NoomGaugeComponent::stateOf(o2), state) << o2;
}

TEST_F(NoomGaugeComponentTest, TheFillRunsFromFiftyToTheSpanLessFiftyAndThenFillsIt) {
    open(10, 10);
    // The emblems stand 1220 units apart: the fill's span.
    const auto current = clipIn(NoomGaugeComponent::screen().get(), "current");
    const auto next = clipIn(NoomGaugeComponent::screen().get(), "next");
    ASSERT_TRUE(current && next);
    EXPECT_EQ(static_cast<int>(next->x() - current->x()), 1220);
    EXPECT_EQ(NoomGaugeComponent::index(), 1);
    const std::pair<int, int> widths[] = {{10, 50}, {11, 50 + 1120 / 20}, {20, 610}, {29, 1114}, {30, 1220}, {90, 1220}};
    for (const auto& [o2, width] : widths) EXPECT_EQ(NoomGaugeComponent::fillWidth(o2), width) << o2;

    EXPECT_EQ(current->currentFrame(), 2);
    EXPECT_EQ(next->currentFrame(), 3);
    EXPECT_EQ(textIn(current.get(), "element"), "WATER");
    EXPECT_EQ(textIn(current.get(), "lvl"), "lvl 10");
    EXPECT_EQ(textIn(next.get(), "element"), "FIRE");
    EXPECT_EQ(textIn(next.get(), "lvl"), "lvl 30");
    EXPECT_DOUBLE_EQ(clipIn(next.get(), "noom")->alpha(), 0);
    EXPECT_EQ(textIn(NoomGaugeComponent::screen().get(), "changeTxt"), "");
    EXPECT_NEAR(fluide()->width(), 50, 0.5);
}

TEST_F(NoomGaugeComponentTest, TheSameLevelKeepsTheFillAndTheHomeButtonComesAfterPointEightSeconds) {
    open(20, 20);
    ASSERT_TRUE(NoomGaugeComponent::homeButton());
    const auto home = NoomGaugeComponent::homeButton()->clip();
    EXPECT_DOUBLE_EQ(home->alpha(), 0);
    // Not yet faded in: a press does nothing.
    seconds(0.5);
    game->tap(*home, FRAME_MS);
    EXPECT_TRUE(NoomGaugeComponent::shown());
    EXPECT_DOUBLE_EQ(home->alpha(), 0);

    seconds(1.0);
    EXPECT_TRUE(homeShown());
    EXPECT_NEAR(fluide()->width(), NoomGaugeComponent::fillWidth(20), 0.5);
    EXPECT_EQ(NoomGaugeComponent::transformations(), 0);
    EXPECT_FALSE(NoomGaugeComponent::changeNoom());

    game->tap(*home, FRAME_MS);
    EXPECT_FALSE(NoomGaugeComponent::shown());
    EXPECT_FALSE(MenuLayer::up());
    // The menu's music is held down while the gauge shows.
    std::string volumes;
    for (const std::string& call : SoundManager::instance().journal())
        if (call.starts_with("setMusicVolume")) volumes += call + ";";
    EXPECT_EQ(volumes, "setMusicVolume 0.15;setMusicVolume 0.5;");
    seconds(1);
    EXPECT_FALSE(NoomGaugeComponent::form());
    EXPECT_FALSE(NoomGaugeComponent::homeButton());
    EXPECT_EQ(ScreenLog::screens.back(), "noomGauge");
}

TEST_F(NoomGaugeComponentTest, RisingFromEightToThirtyFiveTransformsTwiceAndFillsOnWithinFire) {
    open(8, 35);
    seconds(1.2);
    // The fill has run to the end of "EARTH" and the chakra of "WATER" turns.
    EXPECT_NEAR(fluide()->width(), 1220, 0.5);
    EXPECT_TRUE(NoomGaugeComponent::changeNoom());
    EXPECT_EQ(NoomGaugeComponent::lastO2(), 10);
    EXPECT_EQ(textIn(NoomGaugeComponent::screen().get(), "changeTxt"), "NOOM HAS REACHED THE WATER STATE!");
    seconds(1.5);
    ASSERT_TRUE(NoomGaugeComponent::ray());
    seconds(2);
    EXPECT_EQ(NoomGaugeComponent::transformations(), 1);
    EXPECT_EQ(NoomGaugeComponent::index(), 1);

    playToTheEnd();
    EXPECT_EQ(NoomGaugeComponent::transformations(), 2);
    EXPECT_EQ(NoomGaugeComponent::index(), 2);
    EXPECT_EQ(textIn(NoomGaugeComponent::screen().get(), "changeTxt"), "NOOM HAS REACHED THE FIRE STATE!");
    EXPECT_NEAR(fluide()->width(), NoomGaugeComponent::fillWidth(35), 0.5);
    EXPECT_EQ(NoomGaugeComponent::fillWidth(35), 50 + 1120 * 5 / 30);
    EXPECT_FALSE(NoomGaugeComponent::ray());
}

TEST_F(NoomGaugeComponentTest, RisingToExactlyAThresholdTransformsOnceAndFillsNoFurther) {
    open(8, 10);
    playToTheEnd();
    EXPECT_TRUE(homeShown());
    EXPECT_EQ(NoomGaugeComponent::transformations(), 1);
    EXPECT_EQ(NoomGaugeComponent::index(), 1);
    EXPECT_NEAR(fluide()->width(), 50, 0.5);
    seconds(5);
    EXPECT_NEAR(fluide()->width(), 50, 0.5);
    EXPECT_EQ(NoomGaugeComponent::transformations(), 1);
}

// Noom speaks once the fill has nowhere to go: his thanks after a fill, how he grew after reaching a state.
TEST_F(NoomGaugeComponentTest, NoomThanksAfterAFill) {
    open(20, 25, false);
    playToTheEnd();
    EXPECT_FALSE(Tutorial::isValid("thanks"));
    EXPECT_TRUE(Tutorial::isValid("stronger"));
    EXPECT_TRUE(Tutorial::hintDisplayed());
}

TEST_F(NoomGaugeComponentTest, NoomTellsOfHisGrowthAfterReachingAStateExactly) {
    open(8, 10, false);
    playToTheEnd();
    EXPECT_FALSE(Tutorial::isValid("stronger"));
    EXPECT_TRUE(Tutorial::isValid("thanks"));
}

// A damaged profile may hold any O2 level: Noom grows to his sixth form and no further.
TEST_F(NoomGaugeComponentTest, AnO2LevelOfTwoHundredFiftyEndsAtTheSixthForm) {
    for (const int from : {130, 95}) {
        open(from, 250);
        playToTheEnd();
        ASSERT_TRUE(homeShown()) << from;
        EXPECT_EQ(NoomGaugeComponent::index(), NoomGaugeComponent::LAST_FORM) << from;
        EXPECT_EQ(NoomGaugeComponent::transformations(), from == 130 ? 0 : 1) << from;
        EXPECT_NEAR(fluide()->width(), 1220, 0.5) << from;
        game->tap(*NoomGaugeComponent::homeButton()->clip(), FRAME_MS);
        seconds(1);
        EXPECT_FALSE(NoomGaugeComponent::shown());
    }
}

}  // namespace
}  // namespace tivela
