/*
 * Times one event dispatched to ten listeners, each adding to its own counter. The counters
 * outlive every dispatch, and init runs again before they go, as the callbacks were given their
 * addresses.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "tools/EventManager.hpp"

namespace tivela {
namespace {

struct Counter : Object {
    long long hits = 0;
    void hit() { ++hits; }
};

void BM_DispatchTenListeners(benchmark::State& state) {
    EventManager::init();
    std::array<Counter, 10> counters;
    for (Counter& c : counters) EventManager::addListener("tutorialHide", Callback::of<&Counter::hit>(&c));
    for (auto _ : state) EventManager::dispatch("tutorialHide");
    benchmark::DoNotOptimize(counters[9].hits);
    EventManager::init();
}
BENCHMARK(BM_DispatchTenListeners);

}  // namespace
}  // namespace tivela
