#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "display/DisplayObject.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

constexpr int LIVE_TWEENS = 60;

// A busy screen: 60 tweens that never end (moves, fades, scales back and forth).
void BM_TweenUpdateAllSixtyLive(benchmark::State& state) {
    Tween::init();
    std::vector<std::shared_ptr<DisplayObject>> objects;
    for (int i = 0; i < LIVE_TWEENS; ++i) {
        objects.push_back(std::make_shared<DisplayObject>());
        Tween::to(objects.back(), 0.3 + i * 0.01,
                  TweenVars().set("x", 100 + i).set("y", "+50").set("alpha", 0).repeat(-1).yoyo(true).ease(
                      i % 2 ? Ease::sineInOut : Ease::quadOut));
    }
    Root::TIMELAP = 17;
    for (auto _ : state) Tween::updateAll();
    benchmark::DoNotOptimize(objects.back()->x());
    Tween::init();
}
BENCHMARK(BM_TweenUpdateAllSixtyLive);

// The timer path: a delayed call that fires and re-arms itself every tick,
// beside 59 running tweens, so a tween is made and recycled in every tick.
struct Timer : Object {
    long long fired = 0;
    void fire() {
        ++fired;
        Tween::delayedCall(0, Callback::of<&Timer::fire>(this));
    }
};

void BM_TweenUpdateAllWithTimerChurn(benchmark::State& state) {
    Tween::init();
    std::vector<std::shared_ptr<DisplayObject>> objects;
    for (int i = 0; i < LIVE_TWEENS - 1; ++i) {
        objects.push_back(std::make_shared<DisplayObject>());
        Tween::to(objects.back(), 0.5, TweenVars().set("x", 100).repeat(-1).yoyo(true));
    }
    Timer timer;
    Tween::delayedCall(0, Callback::of<&Timer::fire>(&timer));
    Root::TIMELAP = 17;
    for (auto _ : state) Tween::updateAll();
    benchmark::DoNotOptimize(timer.fired);
    Tween::init();
}
BENCHMARK(BM_TweenUpdateAllWithTimerChurn);

}  // namespace
}  // namespace tivela
