#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "components/ShopComponent.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "models/ShopInfo.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"

namespace tivela {
namespace {

// The plants list to its first frame: from the press on "plants" to the first
// frame that shows it, drawn on the offscreen GL renderer, with the 23 buttons, the visit's plant
// pictures (every plant found: made, stopped and placed) and their texts.
void BM_PlantsListToItsFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto renderer = SdlRenderer::createOffscreen(1280, 720);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    test::HeadlessGame game;
    game.frames(60, 17);
    for (ShopItem& item : ShopInfo::DATA.items())
        if (item.isPlant()) item.found = true;
    StageRenderer stageRenderer;
    for (auto _ : state) {
        state.PauseTiming();
        auto shop = std::make_unique<ShopComponent>();
        game.frames(60, 17);
        stageRenderer.render(*game.stage, *renderer);
        state.ResumeTiming();
        Button::clickOn("plants");
        game.frames(20, 17);  // the list fades in after 0.2 s: the frame that first shows it
        stageRenderer.render(*game.stage, *renderer);
        state.PauseTiming();
        if (shop->currentList() != "plants") state.SkipWithError("the plants list did not open");
        shop->dismiss();
        shop.reset();
        MenuLayer::goDown();
        game.frames(60, 17);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlantsListToItsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tivela
