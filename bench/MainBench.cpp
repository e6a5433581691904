#include <benchmark/benchmark.h>

#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

// One tick of the whole game with nothing on screen yet: the frame clock,
// the state, the frame meter, the tweens and sequences.
void BM_EmptyTickOfMain(benchmark::State& state) {
    test::HeadlessGame game;
    game.frame(17);  // initialisation
    for (auto _ : state) game.frame(17);
}
BENCHMARK(BM_EmptyTickOfMain);

}  // namespace
}  // namespace tivela
