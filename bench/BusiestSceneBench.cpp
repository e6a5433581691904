#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "SkyTempleRun.hpp"
#include "app/Autoplayer.hpp"
#include "app/ProfileCopy.hpp"
#include "base/Histogram.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "enums/EBiom.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Obstacle.hpp"
#include "game/Particle.hpp"
#include "game/SkyBgManager.hpp"
#include "game/managers/CloudManager.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

// The frames of a scene through the real renderer on the offscreen driver,
// each shown (presented) as the window shows it: the median and p99 of a
// frame, and the screens of pixels it filled, with the renderer's savings
// (Arg 1) or without them, as every quad was drawn before (Arg 0). What
// `skip` does before each frame is not measured.
template <typename Scene>
void measureFrames(benchmark::State& state, Scene& scene, SdlRenderer& renderer) {
    renderer.setSavings(state.range(0) != 0);
    Histogram nanos, filled;
    for (auto _ : state) {
        scene.skip();
        renderer.flush();
        renderer.takeStats();
        const auto start = std::chrono::steady_clock::now();
        scene.frame();
        // Waits for the driver to finish the frame (reading one pixel), then shows it.
        renderer.flush();
        const SDL_Rect pixel{0, 0, 1, 1};
        std::uint32_t p = 0;
        SDL_RenderReadPixels(renderer.sdlRenderer(), &pixel, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        benchmark::DoNotOptimize(p);
        renderer.present();
        nanos.add(static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count()));
        filled.add(renderer.takeStats().filledPixels);
    }
    state.counters["median_ms"] = nanos.percentile(0.5) / 1e6;
    state.counters["p99_ms"] = nanos.percentile(0.99) / 1e6;
    state.counters["screens"] = filled.percentile(0.5) / (WIDTH * HEIGHT);
}

std::unique_ptr<Renderer> offscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto renderer = SdlRenderer::createOffscreen(WIDTH, HEIGHT);
    if (!renderer) state.SkipWithError("no offscreen renderer");
    return renderer;
}

bool inRun() { return StatesManager::instance().state() == EStates::INGAME; }

// Every display object of `kind` under `container`, back to front.
template <typename Kind, typename Visit>
void eachOf(const DisplayObjectContainer& container, Visit visit) {
    for (const auto& child : container.children()) {
        if (auto* found = dynamic_cast<Kind*>(child.get())) visit(*found);
        if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get())) eachOf<Kind>(*inner, visit);
    }
}

// The busiest moment a run can show, held still: the sky temple with every
// background layer and its sky items, the hills and the waterfall of the
// planet below, a cloud with its counter, Benny in his ultimate form (magnet,
// shield and surf) beside the hero, all 15 rocks and a full row of cubes
// across the screen, and a burst of smoke. The bot plays into a run and
// catches Benny; the hero is then held high in the temple, as its clouds
// bring him, until its sky items have come in; the moment is laid out and
// ticked once so that everything takes its place. Every frame then draws that
// picture again through a renderer of its own, the game's logic (about 1 % of
// a frame) left out, so that no rock flies off and no surf loses the run
// while the figures are taken.
class BusiestMoment {
public:
    static constexpr int CAUGHT_FRAMES = 60;   // Benny with the hero this long
    static constexpr int TEMPLE_FRAMES = 240;  // the temple's items come in from the right
    static constexpr int MAX_FRAMES = 30000;
    static constexpr double HEIGHT_IN_TEMPLE = -700;  // design units: just above where the temple ends, the planet in sight

    explicit BusiestMoment(Renderer& renderer) : _run(&renderer), _renderer(renderer) {}

    // False when the bot never caught Benny, or the run ended in the temple.
    bool lay() {
        int caught = 0;
        for (int i = 0; i < MAX_FRAMES && caught < CAUGHT_FRAMES; ++i) {
            _run.prepare();
            _run.game().frame(17);
            caught = inRun() && Benny::instance().activated() && Hero::instance().ingame() ? caught + 1 : 0;
        }
        if (caught < CAUGHT_FRAMES) return false;
        Benny::instance().setSurf();
        RockManager::instance().changeBiom(EBiom::SKY_TEMPLE);
        SkyBgManager::start();
        for (int i = 0; i < TEMPLE_FRAMES && inRun(); ++i) {
            holdHigh();
            _run.prepare();
            _run.game().frame(17);
        }
        if (!inRun() || RockManager::instance().biom() != EBiom::SKY_TEMPLE) return false;
        fillScreen();
        holdHigh();
        _run.game().frame(17);
        placeRocksAndCloud();
        return true;
    }

    void skip() {}
    void frame() { _stageRenderer.render(*Root::STAGE, _renderer); }

private:
    static void holdHigh() {
        Hero& hero = Hero::instance();
        hero.setY(HEIGHT_IN_TEMPLE * Root::SCALE);
        hero.speed = {};
        GameCamera::instance().update();
    }

    void fillScreen() {
        CoinManager& cubes = CoinManager::instance();
        const auto count = static_cast<double>(cubes.freeCount());
        for (double i = 0; i < count; ++i)
            cubes.addOneCoin(WIDTH * (i + 0.5) / count - GameCamera::xG, HEIGHT * 0.3 - GameCamera::yG);
        Particle::Settings smoke;
        smoke.xRange = Particle::Range(WIDTH * 0.3, WIDTH * 0.7);
        smoke.yRange = Particle::Range(HEIGHT * 0.3, HEIGHT * 0.7);
        Particle::create(Particle::picture(Particle::SMOKE), 24, 0.8, smoke);
    }

    // The rocks spread over the screen in three rows; the cloud ahead of the hero.
    void placeRocksAndCloud() {
        int rock = 0;
        eachOf<Obstacle>(*Root::STAGE, [&](Obstacle& o) {
            o.setVisible(true);
            o.setX(WIDTH * (0.05 + 0.18 * (rock % 5)));
            o.setY(HEIGHT * (0.1 + 0.28 * (rock / 5)));
            ++rock;
        });
        const CloudManager& clouds = CloudManager::instance();
        clouds.cloud()->setVisible(true);
        clouds.cloud()->setX(WIDTH * 0.55);
        clouds.cloud()->setY(HEIGHT * 0.15);
        clouds.counter()->setVisible(true);
        clouds.counter()->setX(WIDTH * 0.55 + clouds.cloud()->width() * 0.4);
        clouds.counter()->setY(HEIGHT * 0.15 + clouds.cloud()->height() * 0.3);
    }

    bench::SkyTempleRun _run;
    Renderer& _renderer;
    StageRenderer _stageRenderer;
};

void BM_BusiestFrame(benchmark::State& state) {
    auto renderer = offscreen(state);
    if (!renderer) return;
    BusiestMoment scene(*renderer);
    if (!scene.lay()) return state.SkipWithError("the bot's run never held Benny in the sky temple");
    for (int i = 0; i < 30; ++i) scene.frame();  // its textures uploaded
    measureFrames(state, scene, static_cast<SdlRenderer&>(*renderer));
}
BENCHMARK(BM_BusiestFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain run at ground level on the greenest planet: the bot's runs on the
// green-planet player, every frame the whole of it (tick, drawing, showing),
// only the frames inside a run measured.
class PlainRun {
public:
    explicit PlainRun(Renderer& renderer)
        : _profile(std::filesystem::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles/green-planet"),
          _game(options(_profile, renderer)),
          _bot(7, 1 << 30) {}

    // The menu and end screens between runs.
    void skip() {
        while (!inRun()) frame();
    }
    void frame() {
        _bot.play(_game.platform);
        _game.frame(17);
    }

private:
    static HeadlessPlatform::Options options(const ProfileCopy& profile, Renderer& renderer) {
        HeadlessPlatform::Options o;
        o.profileDir = profile.folder();
        o.renderer = &renderer;
        return o;
    }

    ProfileCopy _profile;
    test::HeadlessGame _game;
    Autoplayer _bot;
};

void BM_PlainRunFrame(benchmark::State& state) {
    auto renderer = offscreen(state);
    if (!renderer) return;
    PlainRun scene(*renderer);
    for (int i = 0; i < 600; ++i) scene.frame();  // into the first run
    measureFrames(state, scene, static_cast<SdlRenderer&>(*renderer));
}
BENCHMARK(BM_PlainRunFrame)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tivela
