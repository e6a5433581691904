#include <benchmark/benchmark.h>

#include "assets/AssetLibrary.hpp"
#include "game/managers/NoomManager.hpp"
#include "models/Player.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// Noom's art drawn for a form (the argument: the O2 level), as start-up and a
// purchase that raises the O2 level do: the flying picture, the meeting and
// standing frames with their glow, at SCALE 0.72.
void BM_NoomInitSequence(benchmark::State& state) {
    AssetLibrary& library = AssetLibrary::instance();
    library.loadAll();
    if (!library.has("Noom0Asset") || !library.has("Noom5Asset")) {
        state.SkipWithError("Noom's art is not there");
        return;
    }
    Root::SCALE = 0.72;
    Player::o2level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        NoomManager::initSequence();
        benchmark::DoNotOptimize(NoomManager::standingFrames().data());
    }
    Player::o2level = Player::START_O2LEVEL;
}
BENCHMARK(BM_NoomInitSequence)->Arg(3)->Arg(130)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tivela
