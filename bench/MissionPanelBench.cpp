#include <benchmark/benchmark.h>

#include <memory>

#include "assets/AssetLibrary.hpp"
#include "components/MissionPanel.hpp"
#include "display/Stage.hpp"
#include "game/MissionManager.hpp"
#include "models/Player.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

// The one-off cost of opening the mission panel on a 1280 x 720 screen: made
// on first use with its rows and the three banners drawn (0), or drawn again
// as each menu entry and level-up does (1).
void BM_OpenMissionPanel(benchmark::State& state) {
    AssetLibrary& library = AssetLibrary::instance();
    library.loadAll();
    if (!library.has(MissionPanel::ART) || !library.has(MissionPanel::BANNER_ART)) {
        state.SkipWithError("the mission panel's art is not there");
        return;
    }
    const auto stage = std::make_shared<Stage>();
    const auto before = Root::STAGE;
    Root::STAGE = stage;
    Root::WIDTH = 1280;
    Root::HEIGHT = 720;
    Root::SCALE = 0.72;
    Tween::init();
    Player::reset();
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
            stage->removeChildren();
            state.ResumeTiming();
        }
        panel.initPanel();
        benchmark::DoNotOptimize(panel.banner().get());
    }
    panel.reset();
    Root::STAGE = before;
}
BENCHMARK(BM_OpenMissionPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tivela
