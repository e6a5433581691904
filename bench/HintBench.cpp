#include <benchmark/benchmark.h>

#include <memory>

#include "assets/AssetLibrary.hpp"
#include "display/Stage.hpp"
#include "game/HintPanel.hpp"
#include "game/Tutorial.hpp"
#include "models/Player.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

// The frame a hint costs in a run: the panel laid out for its text and drawn
// into its bitmap, with the OK button, on a 1280 x 720 screen; Benny's (0)
// and Noom's (1) portrait.
void BM_ShowHint(benchmark::State& state) {
    AssetLibrary& library = AssetLibrary::instance();
    library.loadAll();
    if (!library.has(HintPanel::ART)) {
        state.SkipWithError("the hint panel's art is not there");
        return;
    }
    const auto stage = std::make_shared<Stage>();
    const auto before = Root::STAGE;
    Root::STAGE = stage;
    Root::WIDTH = 1280;
    Root::HEIGHT = 720;
    Root::SCALE = 0.72;
    Tween::init();
    const bool noom = state.range(0) == 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tutorial::showHint("catchBenny", true, false, false, noom));
        state.PauseTiming();
        HintPanel::close();
        Root::hideBlackScreen();
        state.ResumeTiming();
    }
    Root::STAGE = before;
}
BENCHMARK(BM_ShowHint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tivela
