#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "display/StageRenderer.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Hero.hpp"
#include "game/Plant.hpp"
#include "game/SkyBgManager.hpp"
#include "game/managers/RockManager.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "support/WorldScene.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::WorldScene;

constexpr int WIDTH = 1280, HEIGHT = 720;

// The world of the test rocks on the real art, with the planet's backdrop
// drawn for a player with most plants grown.
struct Backdrop {
    Backdrop() {
        Plant::init();
        BackgroundManager::instance().init();
        SkyBgManager::init();
    }
    WorldScene scene{1, WIDTH, HEIGHT, TIVELA_SOURCE_DIR "/assets"};
};

void show(bool on) {
    const BackgroundManager& background = BackgroundManager::instance();
    for (std::size_t i = 0; i < background.count(); ++i) background.getBg(i)->setVisible(on);
}

// One frame drawn on the offscreen GL renderer: 0 the view at the lower
// border without the backdrop, 1 the same with its seven layers (two copies
// each), 2 on the way to the sky temple with its items out, 3 in space.
void BM_BackdropFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto renderer = SdlRenderer::createOffscreen(WIDTH, HEIGHT);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Backdrop backdrop;
    const int which = static_cast<int>(state.range(0));
    if (which == 2) {
        WorldScene::placeHero(0, -3000 * Root::SCALE);
        SkyBgManager::start();
        WorldScene::placeHero(Root::WIDTH * 3.0, -3000 * Root::SCALE);  // the items come in from the right
        SkyBgManager::update();
    } else if (which == 3) {
        WorldScene::placeHero(0, -7600 * Root::SCALE);
    } else {
        WorldScene::placeHero(0, RockManager::BOUND);
        show(which == 1);
    }
    StageRenderer stageRenderer;
    auto& sdl = static_cast<SdlRenderer&>(*renderer);
    for (auto _ : state) {
        stageRenderer.render(*backdrop.scene.stage, *renderer);
        sdl.flush();
        const SDL_Rect pixel{0, 0, 1, 1};
        std::uint32_t p = 0;
        SDL_RenderReadPixels(sdl.sdlRenderer(), &pixel, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        benchmark::DoNotOptimize(p);
        SDL_RenderPresent(sdl.sdlRenderer());
    }
    SkyBgManager::end();
}
BENCHMARK(BM_BackdropFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up's drawing of every layer, and the redraw after a purchase.
void BM_BackdropInit(benchmark::State& state) {
    Backdrop backdrop;
    for (auto _ : state) BackgroundManager::instance().init();
}
BENCHMARK(BM_BackdropInit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BackdropInitChild(benchmark::State& state) {
    Backdrop backdrop;
    for (auto _ : state) BackgroundManager::instance().initChild();
}
BENCHMARK(BM_BackdropInitChild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tivela
