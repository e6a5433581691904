#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Autoplayer.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

bool inRun() { return StatesManager::instance().state() == EStates::INGAME; }

// One frame of the whole game while the bot plays runs: the hero, the
// camera, the terrain, Benny, cubes, obstacles, fruit, sparkles and the
// collision pass, with the tweens and particles of Main's tick. Only frames
// that start inside a run are timed; the menu, the entrance and the end
// screens between runs, and the bot's own thinking, are untimed. Reports the
// median and the 99th percentile of the frames that also end inside a run.
void BM_RunTick(benchmark::State& state) {
    test::HeadlessGame game;
    Autoplayer bot(7, 1 << 30);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    auto frame = [&] {
        bot.play(game.platform);
        game.frame(17);
    };
    for (auto _ : state) {
        while (!inRun()) frame();
        bot.play(game.platform);
        const auto start = std::chrono::steady_clock::now();
        game.frame(17);
        const auto end = std::chrono::steady_clock::now();
        const double spent = std::chrono::duration<double, std::micro>(end - start).count();
        state.SetIterationTime(spent / 1e6);
        if (inRun()) micros.push_back(spent);
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_RunTick)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivela
