#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/Synthesiser.hpp"
#include "platform/Mixer.hpp"

namespace tivela {
namespace {

// Mixing 32 looping voices into one buffer of the window's device (1024
// frames, 23.2 ms of sound): the time the device's thread spends per buffer.
void BM_MixThirtyTwoVoices(benchmark::State& state) {
    std::vector<std::shared_ptr<const Pcm>> sounds;
    Mixer mixer;
    for (int v = 0; v < Mixer::MAX_VOICES; ++v) {
        Pcm pcm;
        for (int i = 0; i < AudioDevice::SAMPLE_RATE; ++i) {
            const auto s = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * (110 + 20 * v) * i / 44100.0));
            pcm.samples.insert(pcm.samples.end(), {s, s});
        }
        sounds.push_back(std::make_shared<const Pcm>(std::move(pcm)));
        mixer.play(sounds.back(), 0, Mixer::FOREVER, 1.2);
    }
    std::vector<float> buffer(1024 * 2);
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        mixer.mix(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MixThirtyTwoVoices)->Unit(benchmark::kMicrosecond);

// Synthesising every sound file of the game, as the start-up does without its
// cache, on as many workers as the argument.
void BM_SynthesiseEverySound(benchmark::State& state) {
    std::vector<std::pair<std::string, nlohmann::json>> files;
    for (const auto& item : std::filesystem::directory_iterator(std::filesystem::path(TIVELA_ASSET_DIR) / "sound")) {
        if (item.path().extension() != ".json") continue;
        std::ifstream in(item.path());
        files.emplace_back(item.path().stem().string(), nlohmann::json::parse(in));
    }
    const auto workers = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < workers; ++t)
            threads.emplace_back([&] {
                for (std::size_t i; (i = next.fetch_add(1)) < files.size();)
                    benchmark::DoNotOptimize(Synthesiser::render(files[i].second, Synthesiser::seedOf(files[i].first)));
            });
        for (auto& thread : threads) thread.join();
    }
}
BENCHMARK(BM_SynthesiseEverySound)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tivela
