#include <benchmark/benchmark.h>

#include "BenchStage.hpp"
#include "assets/AssetLibrary.hpp"
#include "components/MissionPanel.hpp"
#include "game/MissionManager.hpp"

namespace tivela {
namespace {

// The one-off cost of opening the mission panel on a 1280 x 720 screen: made
// on first use with its rows and the three banners drawn (0), or drawn again
// as each menu entry and level-up does (1).
void BM_OpenMissionPanel(benchmark::State& state) {
    bench::BenchStage stage;
    const AssetLibrary& library = AssetLibrary::instance();
    if (!library.has(MissionPanel::ART) || !library.has(MissionPanel::BANNER_ART)) {
        state.SkipWithError("the mission panel's art is not there");
        return;
    }
    MissionManager::instance().reset();
    MissionManager::instance().start();
    MissionPanel& panel = MissionPanel::instance();
    const bool firstUse = state.range(0) == 0;
    panel.reset();
    if (!firstUse) panel.initPanel();
    for (auto _ : state) {
        if (firstUse) {
            state.PauseTiming();
            panel.reset();
            stage.stage().removeChildren();
            state.ResumeTiming();
        }
        panel.initPanel();
        benchmark::DoNotOptimize(panel.banner().get());
    }
    panel.reset();
}
BENCHMARK(BM_OpenMissionPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tivela
