#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.hpp"
#include "app/HeadlessRunner.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTestSupport.hpp"
#include "game/Hero.hpp"
#include "game/Tutorial.hpp"
#include "models/Player.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/ArtFolder.hpp"
#include "support/HeadlessGame.hpp"
#include "support/WorldScene.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// `tivela --headless --state test ...` as the command line gives it.
CommandLine testStateRun(long long ticks, std::uint64_t seed) {
    CommandLine options;
    options.headless = true;
    options.state = "test";
    options.ticks = ticks;
    options.seed = seed;
    return options;
}

std::unique_ptr<Renderer> offscreen(int width, int height) {
    return SdlRenderer::createOffscreen(width, height);
}

int runHeadless(const CommandLine& options) {
    test::useVideoDriver("offscreen");
    return HeadlessRunner::run(options, offscreen);
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Over 100,000 pixels of the playground (about 20,500 ticks at 60 Hz on a
// 720-pixel screen) the rocks come and go within the 36 normal rocks, the
// same way for the same seed.
TEST(TestStateRun, RocksComeAndGoWithinTheirPoolsOverALongRun) {
    test::ScratchFolder folder;
    CommandLine options = testStateRun(20500, 4);
    options.report = folder.path() / "a.json";
    ASSERT_EQ(runHeadless(options), 0);
    options.report = folder.path() / "b.json";
    ASSERT_EQ(runHeadless(options), 0);

    nlohmann::json a = readJson(folder.path() / "a.json");
    nlohmann::json b = readJson(folder.path() / "b.json");
    const nlohmann::json& rocks = a["rocks"];
    const long long placed = rocks["placed"], retired = rocks["retired"];
    const int free = rocks["free"];
    EXPECT_GT(placed, 300);  // each of the 36 rocks lent many times
    EXPECT_GE(retired, placed - 36);
    EXPECT_LE(placed - retired, 36);
    EXPECT_EQ(free, 36 - (placed - retired));
    a.erase("timing");
    b.erase("timing");
    EXPECT_EQ(a, b);
}

// A screenshot read back: opaque pixels, 0xRRGGBB.
struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    }
};

Shot readShot(const std::filesystem::path& file) {
    Shot shot;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        shot.width = cairo_image_surface_get_width(surface);
        shot.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < shot.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            shot.pixels.insert(shot.pixels.end(), row, row + shot.width);
        }
    }
    cairo_surface_destroy(surface);
    return shot;
}

// Every channel within 48 of the other's.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int channelA = (a >> shift) & 0xFF, channelB = (b >> shift) & 0xFF;
        if (std::abs(channelA - channelB) > 48) return false;
    }
    return true;
}

// Two screenshots of the playground a second apart (ticks 240 and 300 of the
// 17, 17, 16 ms pattern), drawn offscreen with the test rocks on the plain
// stage colour (the game's art, whole as the start asks, with the test rocks
// and a backdrop that shows nothing). The view rests at the lower border, so
// it holds the lower lane's band, and in a second the target runs 400 design
// units: 288 pixels.
TEST(TestStateRun, RocksOnScreenLieInTheLowerLaneAndScrollByTheDistanceRun) {
    test::ScratchFolder folder;
    CommandLine options = testStateRun(301, 3);
    const test::ArtFolder art{test::ArtFolder::gameAssets(), test::WorldScene::fixtureArt(),
                              TIVELA_SOURCE_DIR "/tests/fixtures/art-playground"};
    options.assets = art.path();
    options.screenshots = {{240, folder.path() / "first.png"}, {300, folder.path() / "second.png"}};
    ASSERT_EQ(runHeadless(options), 0);
    const Shot first = readShot(folder.path() / "first.png");
    const Shot second = readShot(folder.path() / "second.png");
    ASSERT_EQ(first.width, 1280);
    ASSERT_EQ(second.height, 720);

    constexpr std::uint32_t STAGE = 0xCED3EC;
    const double s = 0.72;
    // Top lines from world 2000 to 2750 design units, the view's top at 1900; the grass rises 16 above them.
    const int bandTop = static_cast<int>((2000 - 1900 - 16) * s);
    const int bandBottom = static_cast<int>((2750 - 1900) * s);
    // The cube and seed counters stand top left in every state, the playground's too.
    const int countersRight = static_cast<int>(500 * s), countersBottom = static_cast<int>(80 * s);
    int rockPixels = 0;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            if (first.at(x, y) == STAGE || (x < countersRight && y < countersBottom)) continue;
            ASSERT_GE(y, bandTop) << x;
            if (y < bandBottom) ++rockPixels;
        }
    }
    EXPECT_GT(rockPixels, 1280 * 100);

    // The second shot is the first moved left by the distance run, and not the first as it was.
    const int run = static_cast<int>(400 * s);
    auto mismatches = [&](int shift) {
        int compared = 0, differing = 0;
        for (int y = bandTop; y < second.height; ++y) {
            for (int x = 0; x + shift < first.width; ++x) {
                const std::uint32_t before = first.at(x + shift, y), after = second.at(x, y);
                if (before == STAGE && after == STAGE) continue;
                ++compared;
                if (!near(before, after)) ++differing;
            }
        }
        return static_cast<double>(differing) / compared;
    };
    EXPECT_LT(mismatches(run), 0.02);
    EXPECT_GT(mismatches(0), 0.2);
    EXPECT_GT(mismatches(run + 20), 0.05);
}

// A new player in the playground: the hero goes the whole length of the
// course, yet none of its hints opens (they would lock the screen and be
// marked seen, lost to the player's first run).
TEST(TestStateRun, ANewPlayersCourseShowsNoHintAndMarksNoneSeen) {
    test::HeadlessGame game({}, "test");
    // Start-up reads the course's layout before the playground opens.
    for (int i = 0; i < 1000 && StatesManager::instance().state() != EStates::TEST; ++i) game.frame(17);
    ASSERT_EQ(StatesManager::instance().state(), EStates::TEST);
    ASSERT_TRUE(Player::tutorial());
    ASSERT_FALSE(TutorialCourse::zones().empty());
    const double courseEnd = Tutorial::dist() + TutorialCourse::zones().back().x * Root::SCALE;
    for (int i = 0; i < 4000 && Hero::instance().x() <= courseEnd; ++i) {
        game.frame(17);
        ASSERT_FALSE(Tutorial::hintDisplayed()) << "frame " << i;
    }
    EXPECT_GT(Hero::instance().x(), courseEnd);
    EXPECT_TRUE(Tutorial::dico().empty());
}

}  // namespace
}  // namespace tivela
