#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "components/NoomGaugeComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/PngFile.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "game/Tutorial.hpp"
#include "models/Player.hpp"
#include "platform/Renderer.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTestSupport.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

constexpr int FRAME_MS = 17;

// The gauge on a new player's menu, drawn by the offscreen driver.
class NoomGaugeRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useVideoDriver("offscreen");
        std::string error;
        renderer = SdlRenderer::createOffscreen(1280, 720, &error);
        ASSERT_TRUE(renderer) << error;
        HeadlessPlatform::Options options;
        options.profileDir = scratch.path();
        game = std::make_unique<test::HeadlessGame>(options);
        seconds(2);
        Tutorial::invalidate("thanks");
        Tutorial::invalidate("stronger");
        MenuLayer::goUp();
        seconds(0.5);
    }
    void TearDown() override { game.reset(); }

    void seconds(double s) { game->frames(static_cast<int>(s * 1000 / FRAME_MS) + 1, FRAME_MS); }
    test::Frame draw() {
        stageRenderer.render(*game->stage, *renderer);
        test::Frame f;
        f.pixels = renderer->readBack(f.width, f.height);
        if (const char* look = std::getenv("TIVELA_LOOK_DIR"))
            writePng(std::string(look) + "/gauge-" + std::to_string(++shots) + ".png", f.pixels.data(), f.width,
                     f.height, f.width * 4);
        return f;
    }

    test::ScratchFolder scratch;
    std::unique_ptr<Renderer> renderer;
    StageRenderer stageRenderer;
    std::unique_ptr<test::HeadlessGame> game;
    int shots = 0;
};

// The fill is green up to its width and the well's lavender beyond it.
TEST_F(NoomGaugeRenderTest, TheFillShowsItsWidthOnTheScreen) {
    Player::o2level = 20;
    NoomGaugeComponent::show(10);
    seconds(2);
    const test::Frame f = draw();
    const auto& screen = NoomGaugeComponent::screen();
    const double s = screen->scaleX();
    const int y = static_cast<int>(screen->y() + Root::HEIGHT + 280 * s);
    const int edge = static_cast<int>(screen->x() + (190 + NoomGaugeComponent::fillWidth(20)) * s);
    for (const int x : {edge - 150, edge - 8}) {
        EXPECT_GT(f.green(x, y), f.red(x, y) + 40) << x;  // the fill's green
        EXPECT_GT(f.green(x, y), f.blue(x, y) + 40) << x;
    }
    for (const int x : {edge + 8, edge + 150}) {
        EXPECT_GT(f.blue(x, y), f.green(x, y)) << x;  // the empty well
    }
}

// Reaching "WATER": the beam of light stands at the screen's middle, Noom's next form comes out of it, and the
// gauge slides back for the new state.
TEST_F(NoomGaugeRenderTest, TheBeamStandsInTheMiddleThenTheNewFormAndTheGaugeComeBack) {
    Player::o2level = 10;
    NoomGaugeComponent::show(8);
    seconds(1.2);
    draw();  // the chakra of "WATER"
    seconds(1.8);
    ASSERT_TRUE(NoomGaugeComponent::ray());
    const test::Frame beam = draw();
    for (const int y : {40, 360, 680}) {
        EXPECT_GT(beam.red(640, y), 220) << y;
        EXPECT_GT(beam.green(640, y), 220) << y;
        EXPECT_GT(beam.blue(640, y), 200) << y;
    }
    seconds(1.6);
    draw();  // the new form, its signs coming in
    ASSERT_TRUE(NoomGaugeComponent::form());
    EXPECT_EQ(NoomGaugeComponent::transformations(), 1);
    seconds(4);
    draw();  // the gauge back for "WATER", the home button shown
    EXPECT_FALSE(NoomGaugeComponent::ray());
    EXPECT_NEAR(NoomGaugeComponent::screen()->y(), (Root::HEIGHT - NoomGaugeComponent::screen()->height()) / 2 -
                                                        Root::HEIGHT, 1);
}

}  // namespace
}  // namespace tivela
