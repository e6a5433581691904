#include <benchmark/benchmark.h>

#include "components/ShopComponent.hpp"
#include "display/MovieClip.hpp"
#include "models/ShopInfo.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "state/list/MenuStat.hpp"

namespace tivela {
namespace {

// The plants list to its first frame: 23 buttons, the visit's plant pictures
// drawn, stopped and placed, the texts made bitmaps, and the frame that shows them.
void BM_PlantsListToItsFirstFrame(benchmark::State& state) {
    test::HeadlessGame game;
    game.frames(60, 17);
    for (ShopItem& item : ShopInfo::DATA.items())
        if (item.isPlant()) item.found = true;  // every plant's picture
    for (auto _ : state) {
        state.PauseTiming();
        ShopComponent shop;
        game.frames(60, 17);
        state.ResumeTiming();
        Button::clickOn("plants");
        game.frame(17);
        state.PauseTiming();
        shop.dismiss();
        MenuLayer::goDown();
        game.frames(60, 17);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlantsListToItsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tivela
