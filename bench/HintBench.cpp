#include <benchmark/benchmark.h>

#include "BenchStage.hpp"
#include "assets/AssetLibrary.hpp"
#include "game/HintPanel.hpp"
#include "game/Tutorial.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// The frame a hint costs in a run: the panel laid out for its text and drawn
// into its bitmap, with the OK button, on a 1280 x 720 screen; Benny's (0)
// and Noom's (1) portrait.
void BM_ShowHint(benchmark::State& state) {
    bench::BenchStage stage;
    if (!AssetLibrary::instance().has(HintPanel::ART)) {
        state.SkipWithError("the hint panel's art is not there");
        return;
    }
    const bool noom = state.range(0) == 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tutorial::showHint("catchBenny", true, false, false, noom));
        state.PauseTiming();
        HintPanel::close();
        Root::hideBlackScreen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowHint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tivela
