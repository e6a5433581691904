#include <gtest/gtest.h>

#include "app/Autoplayer.hpp"
#include "components/PauseComponent.hpp"
#include "display/Stage.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// The window losing the focus mid-run pauses it; once the game is active
// again the bot answers the pause screen as a player would, and plays on.
TEST(AutoplayPause, TheBotResumesARunPausedBehindItsBack) {
    test::HeadlessGame game;
    Autoplayer bot(7, 1);
    auto frame = [&] {
        bot.play(game.platform);
        game.frame(17);
    };
    for (int i = 0; i < 20000 && StatesManager::instance().state() != EStates::INGAME; ++i) frame();
    ASSERT_EQ(StatesManager::instance().state(), EStates::INGAME);
    for (int i = 0; i < 120; ++i) frame();
    ASSERT_TRUE(RunStats::finished.empty());
    auto pauseShown = [] { return Root::STAGE->getChildByName(PauseComponent::NAME) != nullptr; };
    // A hint on screen or a fall under way is no moment to pause: a few tries.
    int paused = 0;
    for (int time = 0; time < 4; ++time) {
        SCOPED_TRACE(time);
        game.platform.deactivate();
        game.platform.advance(300);
        if (pauseShown()) ++paused;
        frame();
        game.platform.activate();
        game.platform.advance(300);
        const double before = RunParam::pixelDistance;
        for (int i = 0; i < 300; ++i) frame();
        EXPECT_FALSE(pauseShown());
        if (StatesManager::instance().state() != EStates::INGAME) break;
        EXPECT_GT(RunParam::pixelDistance, before);  // the run goes on
    }
    EXPECT_GT(paused, 0);
    // And the run ends as runs do.
    for (int i = 0; i < Autoplayer::MAX_TICKS_PER_RUN && !bot.done(); ++i) frame();
    EXPECT_TRUE(bot.done());
}

}  // namespace
}  // namespace tivela
