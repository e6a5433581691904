#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

#include "platform/Mixer.hpp"

#include "CounterField.hpp"
#include "OffscreenGame.hpp"
#include "SkyTempleRun.hpp"
#include "app/Autoplayer.hpp"
#include "base/Histogram.hpp"
#include "models/RunStats.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/TestState.hpp"
#include "support/HeadlessGame.hpp"
#include "support/WorldScene.hpp"
#include "tools/BitmapText.hpp"

// Every allocation of this program is counted (one relaxed increment: the
// other benchmarks' figures do not move), so that the per-tick path can be
// held to its promise: after warm-up a tick allocates nothing. The C
// library's allocator itself is wrapped, so that what Cairo, Pango,
// fontconfig and the GL driver allocate counts too, not only `new`. (Under
// AddressSanitizer, which owns the allocator, `new` alone is counted.)
namespace {
std::atomic<long long> allocations{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement pairs malloc with free by design; GCC cannot tell.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#else
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
}
#endif

namespace tivela {
namespace {

// Runs `tick` for the benchmark's iterations after `warmUp` untimed ones and
// reports the allocations each timed tick made.
template <class Tick>
void countAllocations(benchmark::State& state, int warmUp, Tick tick) {
    for (int i = 0; i < warmUp; ++i) tick();
    const long long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) tick();
    const long long made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocationsPerTick"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_AllocationsPerTickOfMain(benchmark::State& state) {
    test::HeadlessGame game;
    countAllocations(state, 600, [&] { game.frame(17); });
}
BENCHMARK(BM_AllocationsPerTickOfMain);

void BM_AllocationsPerPlaygroundTick(benchmark::State& state) {
    test::WorldScene scene(3, 1280, 720, TIVELA_ASSET_DIR);
    TestState playground;
    playground.init();
    int tick = 0;
    countAllocations(state, 3600, [&] {
        test::WorldScene::tick(tick++ % 3 == 2 ? 16 : 17);
        playground.update();
    });
}
BENCHMARK(BM_AllocationsPerPlaygroundTick);

// A bitmap-font counter changing every tick, once it has shown its longest text.
void BM_AllocationsPerBitmapTextChange(benchmark::State& state) {
    bench::CounterField counter;
    const auto text = BitmapText::convert(counter.field);
    int metres = 0;
    char shown[24];
    text->setText("99999 m");
    countAllocations(state, 0, [&] {
        std::snprintf(shown, sizeof shown, "%d m", metres++ % 100000);
        text->setText(shown);
    });
}
BENCHMARK(BM_AllocationsPerBitmapTextChange);

// Frames inside the bot's runs, each with what `show` does after it (the menu
// and end screens between runs build their texts and are not counted), after
// two runs of warm-up; `prepare` runs before every frame (the bot's own
// thinking, a scene's set-up) and is not the game's. Besides the mean, the
// median and p99 of a frame's allocations and the share of frames that made
// any: a run's events (a mission's banner, the continue offer and its save)
// build their pictures once, in the frame they come.
template <class Prepare, class Show = void (*)()>
void countRunAllocations(benchmark::State& state, test::HeadlessGame& game, Prepare prepare, Show show = [] {}) {
    auto inRun = [] { return StatesManager::instance().state() == EStates::INGAME; };
    auto frame = [&] {
        prepare();
        game.frame(17);
    };
    while (RunStats::finished.size() < 2) frame();
    Histogram perFrame;
    long long made = 0;
    for (auto _ : state) {
        while (!inRun()) frame();
        prepare();
        const long long before = allocations.load(std::memory_order_relaxed);
        game.frame(17);
        show();
        if (!inRun()) continue;
        const long long now = allocations.load(std::memory_order_relaxed) - before;
        made += now;
        perFrame.add(static_cast<std::uint64_t>(now));
    }
    state.counters["allocationsPerTick"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["median"] = perFrame.percentile(0.5);
    state.counters["p99"] = perFrame.percentile(0.99);
    state.counters["allocating"] = perFrame.shareAbove(0);
}

void BM_AllocationsPerRunTick(benchmark::State& state) {
    test::HeadlessGame game;
    Autoplayer bot(7, 1 << 30);
    countRunAllocations(state, game, [&] { bot.play(game.platform); });
}
BENCHMARK(BM_AllocationsPerRunTick)->Iterations(20000);

// Run ticks of the window: each frame drawn through the offscreen GL renderer and shown.
void BM_AllocationsPerDrawnRunFrame(benchmark::State& state) {
    bench::OffscreenGame scene;
    if (scene.failed()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    test::HeadlessGame& game = scene.game();
    Autoplayer bot(7, 1 << 30);
    countRunAllocations(state, game, [&] { bot.play(game.platform); }, [&] { scene.renderer().present(); });
}
BENCHMARK(BM_AllocationsPerDrawnRunFrame)->Iterations(3000);

// The busy sky-temple moment of the run benchmark: the temple's rocks and
// cube rows, a magnet and shield Benny, fruit and eggs.
void BM_AllocationsPerSkyTempleRunTick(benchmark::State& state) {
    bench::SkyTempleRun scene;
    countRunAllocations(state, scene.game(), [&] { scene.prepare(); });
}
BENCHMARK(BM_AllocationsPerSkyTempleRunTick)->Iterations(20000);

// The sound card's buffers as the device's thread fills them while the game
// starts, glides and stops voices between them: more sounds than the mixer
// has voices, so the oldest are faded out to make room, loops wrap, voices
// start in the middle of their sound and short ones end on their own.
void BM_AllocationsPerMixedBuffer(benchmark::State& state) {
    constexpr int FRAMES = 1024;  // the window's device buffer
    std::vector<std::shared_ptr<const Pcm>> sounds;
    for (int s = 0; s < 12; ++s) {
        auto pcm = std::make_shared<Pcm>();
        const int length = AudioDevice::SAMPLE_RATE / (s % 3 == 0 ? 20 : 2);
        for (int i = 0; i < length; ++i) {
            const auto v = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * (220 + 30 * s) * i /
                                                             AudioDevice::SAMPLE_RATE));
            pcm->samples.insert(pcm->samples.end(), {v, v});
        }
        sounds.push_back(std::move(pcm));
    }
    Mixer mixer;
    std::array<Mixer::Voice, 40> voices{};
    std::vector<float> buffer(FRAMES * AudioDevice::CHANNELS);
    long long buffers = 0;
    auto fill = [&] {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        mixer.mix(buffer.data(), FRAMES);
        benchmark::DoNotOptimize(buffer.data());
    };
    auto play = [&] {
        const auto n = static_cast<std::size_t>(buffers);
        Mixer::Voice& voice = voices[n % voices.size()];
        mixer.stop(voice);
        voice = mixer.play(sounds[n % sounds.size()], n % 5 == 0 ? 120.0 : 0.0, n % 7 == 0 ? Mixer::FOREVER : 1,
                           0.8, n % 11 == 0 ? 2 : 0);
        mixer.setGain(voices[(n * 3) % voices.size()], 0.2 + (n % 4) * 0.3);
        ++buffers;
    };
    for (int i = 0; i < 200; ++i) {
        play();
        fill();
    }
    long long made = 0;
    for (auto _ : state) {
        play();
        const long long before = allocations.load(std::memory_order_relaxed);
        fill();
        made += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocationsPerBuffer"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["voices"] = mixer.voicesPlaying();
}
BENCHMARK(BM_AllocationsPerMixedBuffer);

}  // namespace
}  // namespace tivela
