#include <benchmark/benchmark.h>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"

namespace tivela {
namespace {

// What the start adds to reading the art: every declared class built once and
// searched for its parts and frames (nothing is rasterised).
void BM_ArtCheckAtStart(benchmark::State& state) {
    AssetLibrary& library = AssetLibrary::instance();
    if (!library.done()) library.loadAll();
    for (auto _ : state) benchmark::DoNotOptimize(AssetRegistry::checkAll(library));
    state.counters["classes"] = static_cast<double>(AssetRegistry::needs().size());
}
BENCHMARK(BM_ArtCheckAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivela
