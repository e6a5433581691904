/*
 * Plays whole games headless with a bot and looks at the stage each time a run closes, to see that
 * what the run displayed is hidden. The loop compares the state before and after a frame: a frame
 * that begins in INGAME and ends outside it closed a run. Obstacles are sampled on each frame that
 * ends in play, so the sample kept at the close tells whether one was up on the last of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Autoplayer.hpp"
#include "display/Stage.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Obstacle.hpp"
#include "game/Particle.hpp"
#include "game/managers/BoostManager.hpp"
#include "game/managers/ObstacleManager.hpp"
#include "models/RunStats.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

bool anyObstacleShown() {
    for (const auto& obstacle : ObstacleManager::instance().obstacles())
        if (obstacle->visible()) return true;
    return false;
}

// A particle taken off the display list may still have its visible flag set, so it needs a parent
// as well to count as shown.
bool anyParticleShown() {
    for (const auto& p : Particle::masterList())
        if (p->visible() && p->parent()) return true;
    return false;
}

bool bannerShown() { return Benny::instance().banner().bitmap()->visible(); }

// The bot plays runs until a few ended with a rock in flight (about every
// other run does); the moment each run closes, nothing it put on the screen is
// still shown over the end and the menu.
TEST(RunLeftovers, NothingOfARunStaysOverTheScreensAfterIt) {
    constexpr int MAX_RUNS = 12;
    HeadlessPlatform::Options options;
    options.seed = 7;
    test::HeadlessGame game(options);
    RunStats::clear();
    Autoplayer bot(options.seed, MAX_RUNS);
    StatesManager& states = StatesManager::instance();
    int withRock = 0, runs = 0;
    bool rockUp = false;
    for (long long tick = 0; tick < MAX_RUNS * Autoplayer::MAX_TICKS_PER_RUN && !bot.done(); ++tick) {
        const bool inRun = states.state() == EStates::INGAME;
        bot.play(game.platform);
        game.platform.frame();
        if (states.state() == EStates::INGAME) {
            // Taken while the run still goes on: after the close the obstacles should already be
            // hidden, and the sample would say nothing.
            rockUp = anyObstacleShown();
            continue;
        }
        if (!inRun) continue;
        SCOPED_TRACE("run " + std::to_string(++runs));
        // Adds 1 only for a run that had an obstacle up, since a run without one gives the
        // obstacle check nothing to prove.
        withRock += rockUp;
        EXPECT_FALSE(anyObstacleShown());
        EXPECT_FALSE(bannerShown());
        EXPECT_FALSE(anyParticleShown());
        EXPECT_FALSE(BoostManager::instance().fruit()->visible());
        EXPECT_EQ(Hero::instance().fallHint()->parent(), nullptr);
        if (withRock == 2) break;
    }
    EXPECT_EQ(withRock, 2) << "too few runs ended with a rock in flight";
    RunStats::clear();
}

}  // namespace
}  // namespace tivela
