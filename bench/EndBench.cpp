#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/ProfileCopy.hpp"
#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "models/RunParam.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/EndStat.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

constexpr int FRAME_MS = 17;

EndStat& end() { return *EndStat::current(); }

// "next" tapped whenever it has fully shown, frames on until `done`.
template <class Done>
void nextUntil(test::HeadlessGame& game, Done done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        const auto& next = end().nextButton();
        const auto& clip = next ? next->clip() : nullptr;
        if (clip && clip->alpha() == 1 && !Tween::isTweenOf(clip)) game.tap(*clip, FRAME_MS);
        else game.frame(FRAME_MS);
    }
}

void report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// A frame of the level-up display (update and drawing on the offscreen GL
// renderer): the banner and its band over the darkened screen, the world
// scrolling behind, the reward, and from 6 s the rank panel's smoke bursts on
// the upper screen. Level 4, one emblem short, its completed mission in the
// first row; every frame from the display's start to the rank panel's change.
void BM_LevelUpFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto renderer = SdlRenderer::createOffscreen(1280, 720);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    ProfileCopy copy(std::filesystem::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles/level-4");
    HeadlessPlatform::Options options;
    options.profileDir = copy.folder();
    test::HeadlessGame game(options);
    game.frame(FRAME_MS);
    RunParam::distance = 300;
    StatesManager::instance().setState(EStates::END);
    nextUntil(game, [] { return end().levelUp().shown(); });
    if (!end().levelUp().shown()) {
        state.SkipWithError("no level-up display");
        return;
    }
    StageRenderer stageRenderer;
    auto& sdl = static_cast<SdlRenderer&>(*renderer);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.frame(FRAME_MS);
        stageRenderer.render(*game.stage, *renderer);
        const SDL_Rect pixel{0, 0, 1, 1};
        std::uint32_t p = 0;
        SDL_RenderReadPixels(sdl.sdlRenderer(), &pixel, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        benchmark::DoNotOptimize(p);
        SDL_RenderPresent(sdl.sdlRenderer());
        const double spent =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(spent / 1e6);
        micros.push_back(spent);
    }
    report(state, micros);
}
// 6.5 s of frames: the banner's whole life and the rank panel's change.
BENCHMARK(BM_LevelUpFrame)->UseManualTime()->Iterations(380)->Unit(benchmark::kMicrosecond);

// The frame that opens the mission panel: the panel built and scaled, its
// rows and medals filled, the emblem pass planned, the awards made, the
// profile saved and the texts drawn; a new player's three open missions.
void BM_OpenMissionPanel(benchmark::State& state) {
    test::HeadlessGame game;
    game.frame(FRAME_MS);
    std::vector<double> micros;
    for (auto _ : state) {
        RunParam::distance = 100;
        StatesManager::instance().setState(EStates::END);
        // Only the frame that opens it is kept: the distance screen's count and "next" come first.
        double spent = 0;
        for (int i = 0; i < 2000 && !end().missionPanel(); ++i) {
            const auto& next = end().nextButton();
            const auto& clip = next ? next->clip() : nullptr;
            const bool ready = clip && clip->alpha() == 1 && !Tween::isTweenOf(clip);
            const auto start = std::chrono::steady_clock::now();
            if (ready) game.tap(*clip, FRAME_MS);
            else game.frame(FRAME_MS);
            spent = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(spent / 1e6);
        micros.push_back(spent);
        StatesManager::instance().setState(EStates::TEST);
    }
    report(state, micros);
}
BENCHMARK(BM_OpenMissionPanel)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivela
