#include <benchmark/benchmark.h>

#include <memory>

#include "assets/AssetLibrary.hpp"
#include "display/MovieClip.hpp"
#include "models/ShopInfo.hpp"
#include "tools/Animation.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// The start-up cost of the hero's figure: every frame of every sequence of
// the game's HeroAnimAsset drawn in the costume "normal" at SCALE 0.72 x 1.2,
// on this thread alone and with worker threads (the argument; 0: one per core).
void BM_HeroBake(benchmark::State& state) {
    AssetLibrary& library = AssetLibrary::instance();
    library.loadAll();
    if (!library.has("HeroAnimAsset") || !library.has("RunAsset")) {
        state.SkipWithError("the hero's art is not there");
        return;
    }
    const double scale = 0.72 * 1.2;
    for (auto _ : state) {
        state.PauseTiming();
        Animation hero(library.createAs<MovieClip>("HeroAnimAsset"));
        hero.changeCostume(library.create("RunAsset"));
        hero.setScaleX(scale);
        hero.setScaleY(scale);
        state.ResumeTiming();
        hero.convertToBitmap(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(hero.shootArmBmp());
    }
}
BENCHMARK(BM_HeroBake)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shop's costume change: the hero's figure, set up and baked once, takes
// each costume of the catalogue in turn and bakes again, on this thread alone
// and with fork-join workers (the argument; 0: one per core).
void BM_CostumeRebake(benchmark::State& state) {
    AssetLibrary& library = AssetLibrary::instance();
    library.loadAll();
    if (!library.has("HeroAnimAsset")) {
        state.SkipWithError("the hero's art is not there");
        return;
    }
    const double scale = 0.72 * 1.2;
    Animation hero(library.createAs<MovieClip>("HeroAnimAsset"));
    hero.setScaleX(scale);
    hero.setScaleY(scale);
    hero.convertToBitmap(0);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto& costume = ShopInfo::COSTUME[next++ % ShopInfo::COSTUME.size()];
        state.ResumeTiming();
        hero.changeCostume(library.create(costume.className));
        hero.setScaleX(scale);
        hero.setScaleY(scale);
        hero.convertToBitmap(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(hero.shootArmBmp());
    }
}
BENCHMARK(BM_CostumeRebake)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A run frame of play once baked: the index moves on, pixels change hands on frame changes.
void BM_HeroPlay(benchmark::State& state) {
    AssetLibrary& library = AssetLibrary::instance();
    library.loadAll();
    if (!library.has("HeroAnimAsset")) {
        state.SkipWithError("the hero's art is not there");
        return;
    }
    Root::TIMELAP_SCALE = 1;
    Animation hero(library.createAs<MovieClip>("HeroAnimAsset"));
    hero.setScaleX(0.72 * 1.2);
    hero.setScaleY(0.72 * 1.2);
    hero.convertToBitmap(0);
    hero.setSequence("run");
    for (auto _ : state) hero.update(0.5);
}
BENCHMARK(BM_HeroPlay);

}  // namespace
}  // namespace tivela
