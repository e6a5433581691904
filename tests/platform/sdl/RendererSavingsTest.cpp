#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "state/list/TestState.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

using test::Frame;

struct Picture {
    Frame frame;
    RenderStats sent;
};

// How far two frames lie apart: the mean channel difference and the share of
// pixels with a channel more than 16 apart.
struct Apart {
    double mean = 0;
    double shareOff = 0;
};

Apart apart(const Frame& a, const Frame& b) {
    Apart d;
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return {255, 1};
    long long off = 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        int worst = 0;
        for (int shift : {16, 8, 0}) {
            const int e = std::abs(int(a.pixels[i] >> shift & 0xFF) - int(b.pixels[i] >> shift & 0xFF));
            sum += e;
            worst = std::max(worst, e);
        }
        if (worst > 16) ++off;
    }
    d.mean = sum / (3.0 * a.pixels.size());
    d.shareOff = static_cast<double>(off) / a.pixels.size();
    return d;
}

// Draws the same frame without and with the savings.
template <typename DrawFrame>
std::pair<Picture, Picture> bothWays(SdlRenderer& renderer, DrawFrame drawFrame) {
    std::pair<Picture, Picture> p;
    for (Picture* picture : {&p.first, &p.second}) {
        renderer.setSavings(picture == &p.second);
        renderer.takeStats();
        drawFrame();
        picture->frame.pixels = renderer.readBack(picture->frame.width, picture->frame.height);
        picture->sent = renderer.takeStats();
    }
    return p;
}

std::vector<std::uint32_t> layerPixels(int width, int height) {
    // Clear sky rows, a soft hill edge, then solid ground: a backdrop layer.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double ridge = height * 0.4 + std::sin(x * 0.2) * height * 0.1;
            const double a = std::clamp((y - ridge) / 3, 0.0, 1.0);
            const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255));
            pixels[y * width + x] = alpha << 24 | (alpha * 0x40 / 255) << 16 | (alpha * 0xA0 / 255) << 8 |
                                    (alpha * (x * 4 % 256) / 255);
        }
    return pixels;
}

class RendererSavings : public testing::TestWithParam<const char*> {};

// A frame of opaque plates, backdrop layers (clear rows, a soft edge, solid
// ground) at their own size, scaled, turned and half transparent, and clipped:
// the pictures are the same, the fill is less.
TEST_P(RendererSavings, DrawTheSamePictureForLessFill) {
    test::useVideoDriver(GetParam());
    std::string error;
    auto made = SdlRenderer::createOffscreen(160, 120, &error);
    ASSERT_TRUE(made) << error;
    auto& renderer = static_cast<SdlRenderer&>(*made);
    const std::vector<std::uint32_t> plate(160 * 120, 0xFF3060C0), layer = layerPixels(160, 40),
                                     hidden(40 * 40, 0xFFFF0000);
    renderer.upload(1, {plate.data(), 160, 120, 160 * 4});
    renderer.upload(2, {layer.data(), 160, 40, 160 * 4});
    renderer.upload(3, {hidden.data(), 40, 40, 40 * 4});
    auto quad = [](std::uint64_t texture, double x, double y, double scale = 1, double alpha = 1) {
        Quad q;
        q.texture = texture;
        q.a = q.d = scale;
        q.tx = x;
        q.ty = y;
        q.alpha = alpha;
        return q;
    };
    for (const char* quality : {"medium", "low"}) {
        SCOPED_TRACE(quality);
        renderer.setQuality(quality);
        const auto [plain, saving] = bothWays(renderer, [&] {
            renderer.clear(0xFFFFFF);
            renderer.draw(quad(3, 20, 20));  // under the plate: never seen
            renderer.draw(quad(1, 0, 0));
            renderer.draw(quad(2, 0, 30));
            renderer.draw(quad(2, 0, 60, 1.37));
            Quad turned = quad(2, 40, 10, 0.8, 0.6);
            const double r = 20 * std::numbers::pi / 180;
            turned.a = 0.8 * std::cos(r);
            turned.b = 0.8 * std::sin(r);
            turned.c = -turned.b;
            turned.d = turned.a;
            renderer.draw(turned);
            Quad clipped = quad(2, -30.3, 85);
            clipped.clipped = true;
            clipped.clipX = 10;
            clipped.clipY = 90;
            clipped.clipWidth = 100;
            clipped.clipHeight = 20;
            renderer.draw(clipped);
        });
        const Apart d = apart(plain.frame, saving.frame);
        EXPECT_LT(d.mean, 0.2);
        EXPECT_LT(d.shareOff, 0.001);  // a texel met exactly half way may round the other way
        EXPECT_LT(saving.sent.filledPixels, plain.sent.filledPixels * 0.8);
        EXPECT_LT(saving.sent.quads, plain.sent.quads + 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, RendererSavings, testing::Values("offscreen", "dummy"),
                         [](const auto& info) { return std::string(info.param); });

// Screens of the game itself, the planet's layers and the sky items behind
// the playground and the title screen: the same pictures with the savings.
TEST(RendererSavingsInTheGame, TheGamesScreensLookTheSame) {
    test::useVideoDriver("offscreen");
    std::string error;
    auto made = SdlRenderer::createOffscreen(1280, 720, &error);
    ASSERT_TRUE(made) << error;
    auto& renderer = static_cast<SdlRenderer&>(*made);
    struct Scene {
        const char* state;
        double height;
        int frames;
    };
    for (const Scene& scene : {Scene{"menu", 0, 90}, Scene{"test", 0, 120}, Scene{"test", -2500, 240}}) {
        SCOPED_TRACE(testing::Message() << scene.state << " at " << scene.height);
        test::freshGameState();
        TestState::height = scene.height != 0 ? std::optional<double>(scene.height) : std::nullopt;
        {
            HeadlessPlatform::Options options;
            options.audio = false;
            test::HeadlessGame game(options, scene.state);
            game.frames(scene.frames, 17);
            StageRenderer stageRenderer;
            const auto [plain, saving] = bothWays(renderer, [&] { stageRenderer.render(*game.stage, renderer); });
            const Apart d = apart(plain.frame, saving.frame);
            EXPECT_LT(d.mean, 0.3);
            EXPECT_LT(d.shareOff, 0.001);
            EXPECT_LT(saving.sent.filledPixels, plain.sent.filledPixels);
        }
        TestState::height.reset();
    }
}

}  // namespace
}  // namespace tivela
