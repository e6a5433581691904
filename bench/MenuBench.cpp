#include <benchmark/benchmark.h>

#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/MenuStat.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

// From placing the game to the first frame at which the menu's play button
// would take a press: start-up, the art loaded, the title drawn.
void BM_LaunchToInteractiveMenu(benchmark::State& state) {
    for (auto _ : state) {
        test::HeadlessGame game;
        int frames = 0;
        while (!MenuStat::playTakesInput() && frames < 1000) {
            game.frame(17);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_LaunchToInteractiveMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

// Entering the menu back from a run: the title drawn into its bitmap, the
// buttons, the drawer, the world reset, the missions completed and the shop
// visits tried (a new player's: none made).
void BM_MenuInitBackFromARun(benchmark::State& state) {
    test::HeadlessGame game;
    game.frame(17);
    StatesManager& states = StatesManager::instance();
    for (auto _ : state) {
        state.PauseTiming();
        states.setState(EStates::TEST);
        state.ResumeTiming();
        states.setState(EStates::MENU);
    }
}
BENCHMARK(BM_MenuInitBackFromARun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivela
