/*
 * Measures the same set of quads drawn three ways on an offscreen 1280 x 720 SDL renderer: through
 * the game's renderer, through the display tree, and with direct SDL calls. discPixels supplies
 * the one picture and scene the one set of placements, so the three times can be compared; a
 * change to either moves all of them. Each timed frame clears, draws and ends in finishFrame,
 * whose pixel read keeps the GPU's work inside the measurement. Where the game's renderer is used,
 * flush comes before that read.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace tivela {
namespace {

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;
constexpr int SIDE = 64;
// Ties the upload to the quads: scene puts this id in every quad, and the disc has to be uploaded
// under the same one.
constexpr std::uint64_t TEXTURE = 1;

// A 64-pixel disc with a soft rim, premultiplied: a typical sprite.
std::vector<std::uint32_t> discPixels() {
    std::vector<std::uint32_t> pixels(SIDE * SIDE);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // The 0.5 measures from the pixel's middle, which keeps the disc symmetrical about the
            // centre at 32.
            const double r = std::hypot(x + 0.5 - SIDE / 2.0, y + 0.5 - SIDE / 2.0);
            // Alpha climbs by 64 per pixel inwards from radius 32, so the rim is about four pixels
            // wide: r = 30 gives 128, and anything within about 28 is clamped to 255.
            const auto a = static_cast<std::uint32_t>(std::clamp((SIDE / 2.0 - r) * 64, 0.0, 255.0));
            // Each colour is scaled by alpha, so none exceeds it: alpha 128 gives red 112, green
            // 64 and blue 24.
            pixels[y * SIDE + x] = (a << 24) | ((a * 0xE0 / 255) << 16) | ((a * 0x80 / 255) << 8) | (a * 0x30 / 255);
        }
    }
    return pixels;
}

// `count` rotated quads spread over the screen, each at alpha 0.8.
std::vector<Quad> scene(int count) {
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i) {
        const double angle = i * 0.37, scale = 0.8 + (i % 5) * 0.1;
        Quad q;
        q.texture = TEXTURE;
        q.a = scale * std::cos(angle);
        q.b = scale * std::sin(angle);
        // With c = -b and d = a the matrix is a pure rotation and uniform scale. The display tree
        // benchmark depends on this, since it carries over one scale and one angle and would lose
        // any skew.
        q.c = -q.b;
        q.d = q.a;
        // Gives x from 32 to 1247 and, below, y from 32 to 687. This is where the quad's corner
        // (0, 0) lands, so it turns about that corner and not its middle.
        q.tx = (i * 97) % (SCREEN_WIDTH - SIDE) + SIDE / 2.0;
        q.ty = (i * 53) % (SCREEN_HEIGHT - SIDE) + SIDE / 2.0;
        q.alpha = 0.8;
        quads.push_back(q);
    }
    return quads;
}

// Waits for the GPU to finish the frame (reading one pixel), then shows it.
void finishFrame(SDL_Renderer* renderer) {
    const SDL_Rect pixel{0, 0, 1, 1};
    std::uint32_t p = 0;
    SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    benchmark::DoNotOptimize(p);
    SDL_RenderPresent(renderer);
}

// SkipWithError marks the run but does not leave the benchmark function, so each caller must
// return on null itself.
std::unique_ptr<Renderer> offscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto renderer = SdlRenderer::createOffscreen(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!renderer) state.SkipWithError("no offscreen renderer");
    return renderer;
}

// N quads through the game's renderer (transform, alpha, blend and sampling as the stage sets them).
void BM_QuadsThroughSdlRenderer(benchmark::State& state) {
    auto renderer = offscreen(state);
    if (!renderer) return;
    auto& sdl = static_cast<SdlRenderer&>(*renderer);
    const std::vector<std::uint32_t> pixels = discPixels();
    renderer->upload(TEXTURE, {pixels.data(), SIDE, SIDE, SIDE * 4});
    const std::vector<Quad> quads = scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        renderer->clear(0xCED3EC);
        for (const Quad& q : quads) renderer->draw(q);
        sdl.flush();
        finishFrame(sdl.sdlRenderer());
    }
}
BENCHMARK(BM_QuadsThroughSdlRenderer)->Arg(500)->Unit(benchmark::kMillisecond);

// The same scene as display objects: N bitmaps on a stage, drawn by the stage
// walk. Against the bare-SDL run below, the ratio is the display tree's cost.
void BM_BitmapsThroughTheDisplayTree(benchmark::State& state) {
    auto renderer = offscreen(state);
    if (!renderer) return;
    auto& sdl = static_cast<SdlRenderer&>(*renderer);
    auto disc = std::make_shared<BitmapData>(SIDE, SIDE, true, 0);
    const std::vector<std::uint32_t> pixels = discPixels();
    // Copies the premultiplied pixels in unchanged; the bitmap must stay SIDE x SIDE, as the copy
    // checks no bounds.
    std::copy(pixels.begin(), pixels.end(), disc->writablePixels());
    Stage stage;
    stage.color = 0xCED3EC;
    stage.quality = "medium";
    for (const Quad& q : scene(static_cast<int>(state.range(0)))) {
        auto bitmap = std::make_shared<Bitmap>(disc, true);
        // Takes the matrix apart again: the length of (a, b) is the scale and its direction the
        // angle, turned from radians to degrees. Quad 1 comes out at scale 0.9 and about 21.2
        // degrees.
        bitmap->setScaleX(std::hypot(q.a, q.b));
        bitmap->setScaleY(bitmap->scaleX());
        bitmap->setRotation(std::atan2(q.b, q.a) * 180 / std::numbers::pi);
        bitmap->setX(q.tx);
        bitmap->setY(q.ty);
        bitmap->setAlpha(q.alpha);
        stage.addChild(bitmap);
    }
    StageRenderer stageRenderer;
    for (auto _ : state) {
        stageRenderer.render(stage, *renderer);
        sdl.flush();
        finishFrame(sdl.sdlRenderer());
    }
}
BENCHMARK(BM_BitmapsThroughTheDisplayTree)->Arg(500)->Unit(benchmark::kMillisecond);

// The same quads with bare SDL calls: the floor the renderer is measured against.
void BM_QuadsWithBareSdl(benchmark::State& state) {
    auto renderer = offscreen(state);
    if (!renderer) return;
    SDL_Renderer* sdl = static_cast<SdlRenderer&>(*renderer).sdlRenderer();
    const std::vector<std::uint32_t> pixels = discPixels();
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SIDE, SIDE);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), SIDE * 4);
    // The source factor is ONE because the pixels already carry their alpha; multiplying by it
    // again would darken the soft rim.
    SDL_SetTextureBlendMode(texture, SDL_ComposeCustomBlendMode(
                                         SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                         SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                         SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const std::vector<Quad> quads = scene(static_cast<int>(state.range(0)));
    // Two triangles sharing the diagonal from corner 0 to corner 2, in the order the corners are
    // listed in v.
    static constexpr int INDICES[6]{0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0xCE, 0xD3, 0xEC, 255);
        SDL_RenderClear(sdl);
        for (const Quad& q : quads) {
            // 0.8 becomes 204, and it goes into all four channels: a premultiplied colour has to
            // fade together with its alpha.
            const auto a = static_cast<Uint8>(q.alpha * 255);
            const SDL_Color colour{a, a, a, a};
            auto corner = [&](float x, float y) {
                return SDL_Vertex{{static_cast<float>(q.a * x + q.c * y + q.tx),
                                   static_cast<float>(q.b * x + q.d * y + q.ty)},
                                  colour,
                                  {x / SIDE, y / SIDE}};
            };
            const SDL_Vertex v[4]{corner(0, 0), corner(SIDE, 0), corner(SIDE, SIDE), corner(0, SIDE)};
            SDL_RenderGeometry(sdl, texture, v, 4, INDICES, 6);
        }
        finishFrame(sdl);
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_QuadsWithBareSdl)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivela
