/*
 * Shows hints through Tutorial and checks when they are refused, what they lock, dim or bring
 * forward, and when they may be closed. Tutorial decides whether a hint opens, HintPanel builds
 * and closes it, and the event bus tells the rest of the game; Heard records what the bus sends.
 * Time passes only through seconds(), which matters because a hint refuses to close until its
 * button has faded in. One hint is open at a time, so a test that shows several closes each before
 * the next.
 */
#include "game/HintPanel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/PointerEvent.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "models/Texts.hpp"
#include "support/WorldScene.hpp"
#include "tools/Button.hpp"
#include "tools/EventManager.hpp"
#include "tools/ImageText.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using test::WorldScene;

// What the bus heard of the hints.
struct Heard {
    int shown = 0;
    int hidden = 0;
    // Names in the order they were sent; a test that shows several hints clears the list between
    // them.
    std::vector<std::string> buttons;
    void onShow() { ++shown; }
    void onHide() { ++hidden; }
    void onButton(std::string_view which) { buttons.emplace_back(which); }
};

class HintTest : public ::testing::Test {
protected:
    HintTest() : scene(1, 1280, 720, TIVELA_SOURCE_DIR "/assets") {
        EventManager::init();
        // An empty record: no hint counts as seen when a test begins.
        Tutorial::load(nlohmann::ordered_json::object());
        Tutorial::init();
        // The bus keeps pointers to heard. It is a member, so it already exists when the
        // constructor's body runs.
        EventManager::addListener(EEvent::TUTORIAL_SHOW, Callback::of<&Heard::onShow>(&heard));
        EventManager::addListener(EEvent::TUTORIAL_HIDE, Callback::of<&Heard::onHide>(&heard));
        EventManager::addListener(EEvent::SHOW_BUTTON, Callback::of<&Heard::onButton>(&heard));
    }
    ~HintTest() override {
        // Closing still reports to heard, so the bus is set up anew only after it, and before
        // heard is destroyed.
        HintPanel::close();
        Root::hideBlackScreen();
        EventManager::init();
    }
    static void seconds(double s) {
        // 40 ticks of 25 ms make a second, so 0.5 runs 20 rounds. The tweens are run in the same
        // rounds because the fades depend on them.
        for (int i = 0; i < s * 40; ++i) {
            WorldScene::tick(25);
            Tween::updateAll();
        }
    }
    static void touchAnywhere() {
        PointerEvent e;
        e.type = PointerEvent::TOUCH_BEGIN;
        // Handed straight to the stage's listeners, as a touch that hits no particular object.
        Root::STAGE->callListeners(PointerEvent::TOUCH_BEGIN, &e);
    }

    WorldScene scene;
    Heard heard;
};

TEST_F(HintTest, ASeenHintIsRefusedUnlessForcedAndNoneWhileOneIsOpen) {
    Tutorial::invalidate("jump");
    EXPECT_FALSE(Tutorial::showHint("jump"));
    EXPECT_EQ(heard.shown, 0);
    // Force overrides only the mark "seen". It neither clears the mark nor opens a second hint
    // over the first.
    EXPECT_TRUE(Tutorial::showHint("jump", true));
    EXPECT_TRUE(Tutorial::hintDisplayed());
    EXPECT_FALSE(Tutorial::showHint("grip", true));  // forced, but one is open
    EXPECT_EQ(heard.shown, 1);
    EXPECT_FALSE(Tutorial::isValid("jump"));
}

TEST_F(HintTest, AHintWithoutTextAnswersNoBeforeLockingAnything) {
    const int locks = Root::lockCount();
    // The missing text has to be found before the screen is locked: a lock taken for a hint that
    // never opens would have nothing to release it. The id is not marked as seen either.
    EXPECT_FALSE(Tutorial::showHint("noSuchHint"));
    EXPECT_EQ(Root::lockCount(), locks);
    EXPECT_TRUE(Tutorial::isValid("noSuchHint"));
    EXPECT_FALSE(Root::blackScreenShown());
    EXPECT_EQ(heard.shown, 0);
}

TEST_F(HintTest, ATouchClosesOnlyOnceTheOkButtonHasFadedIn) {
    ASSERT_TRUE(Tutorial::showHint("helpMe", false, false, false, true));
    EXPECT_GT(Root::lockCount(), 0);
    // Halfway through the fade the screen is still locked, and both ways of closing are refused.
    // At 1.1 seconds the lock is gone and the same touch works.
    seconds(0.5);
    touchAnywhere();
    EXPECT_TRUE(Tutorial::hintDisplayed());
    EXPECT_FALSE(Tutorial::closeHint());  // the back key neither, yet
    seconds(0.6);
    EXPECT_EQ(Root::lockCount(), 0);
    touchAnywhere();
    EXPECT_FALSE(Tutorial::hintDisplayed());
    EXPECT_EQ(heard.hidden, 1);
    EXPECT_FALSE(Root::blackScreenShown());
}

TEST_F(HintTest, AnOkTapThatIsAlsoATouchAnywhereClosesOnce) {
    ASSERT_TRUE(Tutorial::showHint("gideYou"));
    seconds(1.1);
    ASSERT_NE(HintPanel::okButton(), nullptr);
    // Its "OK" is drawn once into a bitmap, not laid out live every frame.
    const auto ok = HintPanel::okButton()->clip();
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ImageText>(ok->getChildByName("label")), nullptr);
    touchAnywhere();
    HintPanel::close();  // the button's click of the same tap
    touchAnywhere();
    // Three closing attempts, one announcement: closing when nothing is open must stay silent, or
    // listeners would react twice to one tap.
    EXPECT_EQ(heard.hidden, 1);
    EXPECT_FALSE(Tutorial::hintDisplayed());
}

TEST_F(HintTest, EachHintShowsItsHighlight) {
    const struct {
        const char* id;
        const char* button;  // the run's button brought forward, or none
        bool dimmed;         // the whole screen dimmed
    } cases[] = {
        {"jump", "jump", false},        {"jumpToReach", "jump", false}, {"jumpAgain", "jump", false},
        {"grip", "grip", false},        {"gripAgain", "grip", false},   {"formMix", nullptr, true},
        {"firstMission", nullptr, true}, {"O2needed", nullptr, true},   {"videoEgg", nullptr, false},
    };
    for (const auto& c : cases) {
        heard.buttons.clear();
        // Forced, so that the result does not depend on which hints were seen before.
        ASSERT_TRUE(Tutorial::showHint(c.id, true)) << c.id;
        if (c.button) EXPECT_EQ(heard.buttons, std::vector<std::string>{c.button}) << c.id;
        else EXPECT_TRUE(heard.buttons.empty()) << c.id;
        EXPECT_EQ(Root::blackScreenShown(), c.dimmed) << c.id;
        // Without this the next hint would be refused, as one would still be open.
        HintPanel::close();
    }
}

TEST_F(HintTest, APurchaseShowsItsHintThroughTheUpgradesHook) {
    ASSERT_NE(Upgrades::hooks.showHint, nullptr);
    // The hint goes in through the function held in Upgrades::hooks, not through Tutorial, and the
    // other hook must see it as open.
    EXPECT_TRUE(Upgrades::hooks.showHint("O2unlock", false, false, false, false));
    EXPECT_TRUE(Upgrades::hooks.hintDisplayed());
}

TEST_F(HintTest, TheEarnedHintTellsTheCubesOrSeeds) {
    Tutorial::showEarned(120, 0);
    // The finished sentence is stored under the hint's text key, so each call replaces the one
    // before. The second argument chooses the word: 0 gives cubes, 1 gives seeds.
    EXPECT_EQ(Texts::getText("earnedHint"), "You earned 120 cubes!");
    EXPECT_TRUE(Tutorial::hintDisplayed());
    HintPanel::close();
    Tutorial::showEarned(2, 1);
    EXPECT_EQ(Texts::getText("earnedHint"), "You earned 2 seeds!");
}

TEST_F(HintTest, TheBubbleGrowsWithItsTextAndNoomTakesBennysPlace) {
    const auto oneLine = HintPanel::build("gripAgain", "Grip again!", false);
    // Four line breaks before the words make five lines, against one in the other panel. build()
    // is used directly, so nothing is shown or locked.
    const auto long4 = HintPanel::build("upgrades", std::string(4, '\n') + "Buy upgrades", false);
    const auto bubble = [](const std::shared_ptr<MovieClip>& p) { return p->getChildByName("bubble")->height(); };
    EXPECT_GT(bubble(long4), bubble(oneLine));
    const auto noom = HintPanel::build("thanks", "Thank you!", true);
    EXPECT_EQ(noom->getChildByName("benny"), nullptr);
    EXPECT_NE(oneLine->getChildByName("benny"), nullptr);
}

}  // namespace
}  // namespace tivela
