#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "SkyTempleRun.hpp"
#include "app/Autoplayer.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

bool inRun() { return StatesManager::instance().state() == EStates::INGAME; }

// Times one frame of the whole game per iteration, only frames that start
// inside a run; the menu, the entrance and the end screens between runs, and
// `prepare` before every frame (the bot's own thinking, a scene's set-up),
// are untimed. Reports the median and the 99th percentile of the frames that
// also end inside a run.
template <class Prepare>
void timeRunFrames(benchmark::State& state, test::HeadlessGame& game, Prepare prepare) {
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        while (!inRun()) {
            prepare();
            game.frame(17);
        }
        prepare();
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

// The bot's runs: the hero, the camera, the terrain, Benny, cubes, obstacles,
// fruit, eggs, plants, sparkles and the collision pass, with the tweens and
// particles of Main's tick.
void BM_RunTick(benchmark::State& state) {
    test::HeadlessGame game;
    Autoplayer bot(7, 1 << 30);
    timeRunFrames(state, game, [&] { bot.play(game.platform); });
}
BENCHMARK(BM_RunTick)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The same in the sky temple with Benny a magnet and a shield: the temple's
// rocks and cube rows, the magnet drawing cubes, the shield breaking rocks,
// the fruit of a grown-plants player (the surf and the ultimate form among
// them) and eggs.
void BM_SkyTempleRunTick(benchmark::State& state) {
    bench::SkyTempleRun scene;
    timeRunFrames(state, scene.game(), [&] { scene.prepare(); });
}
BENCHMARK(BM_SkyTempleRunTick)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivela
