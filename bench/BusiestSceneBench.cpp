#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "SkyTempleRun.hpp"
#include "base/Histogram.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/managers/RockManager.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"

namespace tivela {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int WARM_UP_FRAMES = 2400;  // the entrance, the run, the sky temple opened

// The frames of a scene through the real renderer on the offscreen driver,
// each shown (presented) as the window shows it: the median and p99 of a
// frame, and the screens of pixels it filled, with the renderer's savings
// (Arg 1) or without them, as every quad was drawn before (Arg 0).
template <typename Scene>
void measureFrames(benchmark::State& state, Scene& scene, SdlRenderer& renderer) {
    renderer.setSavings(state.range(0) != 0);
    Histogram nanos, filled;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.frame();
        // Waits for the driver to finish the frame (reading one pixel), then shows it.
        renderer.flush();
        const SDL_Rect pixel{0, 0, 1, 1};
        std::uint32_t p = 0;
        SDL_RenderReadPixels(renderer.sdlRenderer(), &pixel, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        benchmark::DoNotOptimize(p);
        renderer.present();
        nanos.add(static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count()));
        filled.add(renderer.takeStats().filledPixels);
    }
    state.counters["median_ms"] = nanos.percentile(0.5) / 1e6;
    state.counters["p99_ms"] = nanos.percentile(0.99) / 1e6;
    state.counters["screens"] = filled.percentile(0.5) / (WIDTH * HEIGHT);
}

std::unique_ptr<Renderer> offscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto renderer = SdlRenderer::createOffscreen(WIDTH, HEIGHT);
    if (!renderer) state.SkipWithError("no offscreen renderer");
    return renderer;
}

// The sky temple at its busiest: every background layer, the sea and the
// waterfall of a green planet, the temple's sky items, Benny in his ultimate
// form beside the hero, cubes and the obstacles of the run, and a burst of
// smoke every few frames.
struct BusiestRun {
    explicit BusiestRun(Renderer& renderer) : run(&renderer) {
        for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();
    }
    void frame() {
        run.prepare();
        Benny& benny = Benny::instance();
        if (benny.activated() && !benny.surf()) benny.setSurf();
        if (++frames % 8 == 0 && Hero::instance().ingame()) burst();
        run.game().frame(17);
    }
    void burst() {
        Particle::Settings smoke;
        smoke.xRange = Particle::Range(WIDTH * 0.4, WIDTH * 0.6);
        smoke.yRange = Particle::Range(HEIGHT * 0.4, HEIGHT * 0.6);
        if (!picture) picture = Particle::picture(Particle::SMOKE);
        Particle::create(picture, 12, 0.8, smoke);
    }
    bench::SkyTempleRun run;
    std::shared_ptr<BitmapData> picture;
    long long frames = 0;
};

void BM_BusiestFrame(benchmark::State& state) {
    auto renderer = offscreen(state);
    if (!renderer) return;
    BusiestRun scene(*renderer);
    measureFrames(state, scene, static_cast<SdlRenderer&>(*renderer));
}
BENCHMARK(BM_BusiestFrame)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tivela
