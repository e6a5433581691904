#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "OffscreenGame.hpp"
#include "components/NoomGaugeComponent.hpp"
#include "game/Tutorial.hpp"
#include "models/Player.hpp"
#include "tools/MenuLayer.hpp"

namespace tivela {
namespace {

constexpr int FRAME_MS = 17;

// One frame of the whole game, drawn by the offscreen GL renderer, while Noom's
// beam of light stands on the menu: the glow, the beam and its pulsing core,
// the ten streaks, then the new form with its signs and the petals. Frames
// outside the beam (the fill, the gauge coming back) are untimed; the gauge
// opens again whenever a transformation is over. Reports the median and the
// 99th percentile (quoted for 2 cores: taskset -c 0,1). Argument 0 times the
// same upper screen of the menu with no gauge, for the beam's share.
void BM_NoomGaugeRayFrame(benchmark::State& state) {
    bench::OffscreenGame scene;
    if (scene.failed()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    test::HeadlessGame& game = scene.game();
    game.frames(120, FRAME_MS);
    Tutorial::invalidate("thanks");
    Tutorial::invalidate("stronger");
    MenuLayer::goUp();
    game.frames(30, FRAME_MS);
    Player::o2level = 10;

    SdlRenderer& sdl = scene.renderer();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    const bool gauge = state.range(0) != 0;
    for (auto _ : state) {
        while (gauge && !NoomGaugeComponent::ray()) {
            if (!NoomGaugeComponent::shown() || NoomGaugeComponent::transformations() > 0) {
                NoomGaugeComponent::reset();
                NoomGaugeComponent::show(8);
            }
            game.frame(FRAME_MS);
        }
        const auto start = std::chrono::steady_clock::now();
        game.frame(FRAME_MS);
        // The driver draws for real only when the pixels are asked for.
        const SDL_Rect pixel{0, 0, 1, 1};
        std::uint32_t p = 0;
        SDL_RenderReadPixels(sdl.sdlRenderer(), &pixel, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        benchmark::DoNotOptimize(p);
        SDL_RenderPresent(sdl.sdlRenderer());
        const auto end = std::chrono::steady_clock::now();
        const double spent = std::chrono::duration<double, std::micro>(end - start).count();
        state.SetIterationTime(spent / 1e6);
        micros.push_back(spent);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_NoomGaugeRayFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivela
