#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CounterField.hpp"
#include "tools/BitmapText.hpp"
#include "tools/ImageText.hpp"

namespace tivela {
namespace {

// Drawing the default glyph set of a counter at the 720-line screen's scale:
// what each counter of a screen costs when it is made.
void BM_BitmapTextDefaultGlyphs(benchmark::State& state) {
    for (auto _ : state) {
        bench::CounterField counter;
        benchmark::DoNotOptimize(BitmapText::convert(counter.field));
    }
}
BENCHMARK(BM_BitmapTextDefaultGlyphs)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The counter's text changing every tick.
void BM_BitmapTextCounterChange(benchmark::State& state) {
    bench::CounterField counter;
    const auto text = BitmapText::convert(counter.field);
    int metres = 0;
    char shown[24];
    for (auto _ : state) {
        std::snprintf(shown, sizeof shown, "%d m", metres++ % 100000);
        text->setText(shown);
    }
}
BENCHMARK(BM_BitmapTextCounterChange)->Repetitions(9)->ReportAggregatesOnly(true);

// A frame of the image texts when 300 of them wait with nothing to draw.
void BM_ImageTextUpdateAllIdle(benchmark::State& state) {
    ImageText::init();
    std::vector<bench::CounterField> screens(300);
    for (auto& s : screens) ImageText::convert(s.field);
    ImageText::updateAll();
    for (auto _ : state) ImageText::updateAll();
    state.counters["entries"] = static_cast<double>(ImageText::count());
    ImageText::init();
}
BENCHMARK(BM_ImageTextUpdateAllIdle)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tivela
