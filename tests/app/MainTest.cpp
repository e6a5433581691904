/*
 * Drives the main object on a headless platform whose clock the tests move by hand. The first
 * frame after construction runs the initialisation, so tests that look at later behaviour spend
 * one frame on it before they measure or listen. The rest follows the frame clock's cap and scale,
 * the quality chosen from the screen width, and the delayed pause and resume when the program
 * loses or regains activation.
 */
#include "app/Main.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enums/EEvent.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

using test::HeadlessGame;

TEST(FrameClock, ElapsedTimeIsCappedAndScaled) {
    struct Case {
        int ms;
        int timelap;
        double scale;
    };
    // Up to 25 ms the scale is the time divided by 25, so 10 gives 0.4. Above that it also grows
    // by (ms - 25) / 180: 40 gives 1.6 * (1 + 15 / 180) = 1.73333. The time is capped at 40, so
    // 200 gives the same result.
    const Case cases[] = {
        {10, 10, 0.4}, {16, 16, 0.64}, {25, 25, 1.0}, {30, 30, 1.2 * (1 + 5.0 / 180)},
        {33, 33, 1.37867}, {40, 40, 1.73333}, {200, 40, 1.73333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        HeadlessGame game;
        game.frame(17);  // initialisation
        game.frame(c.ms);
        EXPECT_EQ(Root::TIMELAP, c.timelap);
        EXPECT_NEAR(Root::TIMELAP_SCALE, c.scale, 1e-5);
    }
}

TEST(Startup, MeasuresOnPlacementAndInitialisesOnTheNextTick) {
    HeadlessPlatform::Options options;
    options.width = 1920;
    options.height = 1080;
    HeadlessGame game(options);
    EXPECT_EQ(Root::WIDTH, 1920u);
    EXPECT_DOUBLE_EQ(Root::SCALE, 1.08);
    EXPECT_DOUBLE_EQ(Root::SCALE_W, 1.5);
    EXPECT_EQ(game.stage->color, 0xCED3ECu);
    // Construction measures the stage but enters no state; that waits for the first tick.
    EXPECT_FALSE(game.main->initialised());
    EXPECT_EQ(StatesManager::instance().state(), "");

    game.frame(17);
    EXPECT_TRUE(game.main->initialised());
    EXPECT_EQ(StatesManager::instance().state(), "menu");
    EXPECT_EQ(SoundManager::instance().soundCount(), 35u);
    EXPECT_TRUE(SoundManager::instance().hasSound("noomLevelUp"));
    EXPECT_EQ(GAnalytics::journal().front(), (GAnalytics::Message{"view", "Launch", "", ""}));
}

TEST(Startup, QualityFollowsScreenWidth) {
    struct Case {
        int width;
        const char* quality;
    };
    // The widths sit on both sides of each limit: 1280 is still medium and 800 is already low.
    for (const Case& c : {Case{1281, "high"}, Case{1280, "medium"}, Case{801, "medium"}, Case{800, "low"}}) {
        SCOPED_TRACE(c.width);
        HeadlessPlatform::Options options;
        options.width = c.width;
        HeadlessGame game(options);
        game.frame(17);
        EXPECT_EQ(game.stage->quality, c.quality);
        EXPECT_EQ(Root::QUALITY, c.quality);
    }
}

// Counts the activation events and records the states' activation flags.
struct ActivationLog : Object {
    int pauses = 0;
    int resumes = 0;
    void paused() { ++pauses; }
    void resumed() { ++resumes; }
};

class Activation : public ::testing::Test {
protected:
    // Listening starts after the initialising frame, so the log counts only what the test itself
    // brings about.
    void SetUp() override {
        game.frame(17);
        EventManager::addListener(EEvent::SYSTEM_PAUSE, Callback::of<&ActivationLog::paused>(&log));
        EventManager::addListener(EEvent::SYSTEM_RESUME, Callback::of<&ActivationLog::resumed>(&log));
    }
    bool ticking() const { return game.platform.tickConnected(); }
    HeadlessGame game;
    ActivationLog log;
};

// The frame rate drops at once, but the pause waits: at 99 ms frames still tick, and at 100 ms
// they stop and the event goes out. Coming back takes the same 100 ms.
TEST_F(Activation, DeactivationIsConfirmedAfter100ms) {
    game.platform.deactivate();
    EXPECT_EQ(game.stage->frameRate, 1);
    game.platform.advance(99);
    EXPECT_TRUE(ticking());
    game.platform.advance(1);
    EXPECT_FALSE(ticking());
    EXPECT_EQ(log.pauses, 1);
    EXPECT_EQ(game.platform.headlessDisplay().memoryCollections, 1);

    game.platform.activate();
    game.platform.advance(100);
    EXPECT_TRUE(ticking());
    EXPECT_EQ(log.resumes, 1);
    EXPECT_EQ(game.stage->frameRate, 60);
    EXPECT_EQ(game.platform.headlessDisplay().broughtToFront, 1);
}

// Measured from the last frame before the pause, the gap would be over 5000 ms and come out as the
// cap of 40, not 16.
TEST_F(Activation, FirstTickAfterAPauseMeasuresFromTheResume) {
    game.platform.deactivate();
    game.platform.advance(5000);
    game.platform.activate();
    game.platform.advance(100);
    game.frame(16);
    EXPECT_EQ(Root::TIMELAP, 16);
}

// Returning after 50 ms drops the pending pause, yet the resume event is still sent, so its
// listeners must cope with a resume that no pause came before.
TEST_F(Activation, QuickReturnSkipsThePause) {
    game.platform.deactivate();
    game.platform.advance(50);
    game.platform.activate();
    game.platform.advance(200);
    EXPECT_EQ(log.pauses, 0);
    EXPECT_EQ(log.resumes, 1);
    EXPECT_TRUE(ticking());
}

// The second deactivation comes 50 ms into the wait for the resume and cancels it. The game is
// already paused, so no second pause event follows.
TEST_F(Activation, DeactivationRightAfterAnActivationCancelsIt) {
    game.platform.deactivate();
    game.platform.advance(100);
    game.platform.activate();
    game.platform.advance(50);
    game.platform.deactivate();
    game.platform.advance(500);
    EXPECT_EQ(log.resumes, 0);
    EXPECT_EQ(log.pauses, 1);
    EXPECT_FALSE(ticking());
}

// Neither 30 ms wait runs to its end; only the last deactivation does, which gives one pause and
// no resume.
TEST_F(Activation, FlickerWhileActiveStillEndsInTheBackground) {
    game.platform.deactivate();
    game.platform.advance(30);
    game.platform.activate();
    game.platform.advance(30);
    game.platform.deactivate();
    game.platform.advance(500);
    EXPECT_EQ(log.pauses, 1);
    EXPECT_EQ(log.resumes, 0);
    EXPECT_FALSE(ticking());
}

}  // namespace
}  // namespace tivela
