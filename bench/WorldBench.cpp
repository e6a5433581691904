#include <benchmark/benchmark.h>

#include "game/managers/RockManager.hpp"
#include "state/list/TestState.hpp"
#include "support/WorldScene.hpp"

namespace tivela {
namespace {

// One tick of the playground with the game's rocks: the collision pass, the
// terrain's tick (rocks placed, moved, retired) and the camera. The run goes
// on from one iteration to the next, so rocks come and go and dangerous
// stretches come round; its first minute is played before timing starts.
// Repeated so that the median of the runs is reported.
void BM_TerrainAndCollisionTick(benchmark::State& state) {
    test::WorldScene scene(3, 1280, 720, TIVELA_ASSET_DIR);
    TestState playground;
    playground.init();
    int tick = 0;
    auto frame = [&] { test::WorldScene::tick(tick++ % 3 == 2 ? 16 : 17); };
    for (int i = 0; i < 3600; ++i) {
        frame();
        playground.update();
    }
    for (auto _ : state) {
        frame();
        playground.update();
    }
    state.counters["rocksInWorld"] = static_cast<double>(RockManager::instance().rocks().size());
}
BENCHMARK(BM_TerrainAndCollisionTick)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tivela
