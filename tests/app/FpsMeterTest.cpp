/*
 * Drives FpsMeter with a clock moved by hand and checks when it changes the stage's quality. Each
 * step advances the platform's time and calls update() once, window() strings steps into one
 * second with a chosen number of frames, and the tests read the result from the stage and the
 * analytics journal. The stage, the states and the journal outlive a single test, so the fixture
 * sets them up anew each time.
 */
#include "app/FpsMeter.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "display/Stage.hpp"
#include "state/StatesManager.hpp"
#include "state/list/PlaceholderState.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

class FpsMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::init();
        Root::STAGE = std::make_shared<Stage>();
        Root::STAGE->quality = "medium";
        StatesManager::instance().clear();
        for (const char* name : {"menu", "ingame"})
            StatesManager::instance().addState(name, std::make_shared<PlaceholderState>());
        StatesManager::instance().setState("ingame");
        GAnalytics::clearJournal();
        // Built last, because the meter takes its starting quality from the stage when it is
        // constructed.
        meter = std::make_unique<FpsMeter>();
    }
    void TearDown() override {
        StatesManager::instance().clear();
        Root::STAGE.reset();
    }

    void step(int ms) {
        now += ms;
        installed.platform.advance(ms);
        meter->update();
    }
    // One closed one-second window holding exactly `frames` frames.
    void window(int frames) {
        // With 49 frames this makes 47 steps that take no time, one that takes the whole second
        // and one more at the same time: 49 updates. It needs at least 2 frames, since the last
        // two steps are made regardless.
        for (int i = 0; i < frames - 2; ++i) step(0);
        step(1000);
        step(0);
    }
    void windows(int count, int frames) {
        for (int i = 0; i < count; ++i) window(frames);
    }
    const std::string& quality() const { return Root::STAGE->quality; }

    test::InstalledPlatform installed;
    std::unique_ptr<FpsMeter> meter;
    long long now = 0;
};

TEST_F(FpsMeterTest, FiveSlowWindowsLowerTheQuality) {
    // 49 frames is just below the limit, as 50 already counts as good in a later test. Four such
    // windows change nothing; the fifth lowers the quality.
    windows(4, 49);
    EXPECT_EQ(quality(), "medium");
    window(49);
    EXPECT_EQ(quality(), "low");
    EXPECT_EQ(GAnalytics::journal().back(), (GAnalytics::Message{"event", "LowerQuality", "low", ""}));
    windows(10, 10);
    EXPECT_EQ(quality(), "low");  // already the lowest
}

TEST_F(FpsMeterTest, TenFastWindowsRaiseTheQuality) {
    windows(9, 60);
    // The nine windows before this one no longer count, so it takes ten more at 60 to reach
    // "high", not one.
    window(59);  // not fast: the streak starts over
    windows(9, 60);
    EXPECT_EQ(quality(), "medium");
    window(60);
    EXPECT_EQ(quality(), "high");
    EXPECT_EQ(GAnalytics::journal().back(), (GAnalytics::Message{"event", "IncreaseQuality", "high", ""}));
    windows(20, 61);
    EXPECT_EQ(quality(), "high");
}

TEST_F(FpsMeterTest, AGoodWindowStartsTheSlowStreakOver) {
    windows(4, 40);
    window(50);
    windows(4, 40);
    EXPECT_EQ(quality(), "medium");
    window(40);
    EXPECT_EQ(quality(), "low");
}

TEST_F(FpsMeterTest, WindowsOutsideARunChangeNothing) {
    StatesManager::instance().setState("menu");
    windows(12, 10);
    windows(12, 70);
    StatesManager::instance().setState("ingame");
    // Four slow windows are one short of the five that lower the quality, so a slow streak carried
    // over from the menu would show here.
    windows(4, 10);
    EXPECT_EQ(quality(), "medium");
}

TEST(FpsMeterStart, StartsFromTheDisplayQuality) {
    test::InstalledPlatform installed;
    Root::STAGE = std::make_shared<Stage>();
    // Case is ignored, and a name that is none of the known ones starts at the middle index, 1.
    for (auto [name, index] : {std::pair{"LOW", 0}, {"High", 2}, {"best", 1}}) {
        Root::STAGE->quality = name;
        EXPECT_EQ(FpsMeter().qualityIndex(), index) << name;
    }
    Root::STAGE.reset();
}

}  // namespace
}  // namespace tivela
