#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tivela {
namespace {

struct Rgb {
    int r, g, b;
};

// The program's own screenshots, read back with Cairo.
class LogoScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder a process: ctest runs each test of the suite in its own, at once.
        folder = std::filesystem::temp_directory_path() / ("tivela-logo-screen-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::string command = std::string(TIVELA_BINARY) + " --headless --screenshot 0:" +
                                    (folder / "logo.png").string() + " --screenshot 2:" +
                                    (folder / "menu.png").string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    static Rgb pixel(const char* file, int x, int y) {
        cairo_surface_t* png = cairo_image_surface_create_from_png((folder / file).c_str());
        Rgb rgb{-1, -1, -1};
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(png) &&
            y < cairo_image_surface_get_height(png)) {
            cairo_surface_flush(png);
            const auto* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
            rgb = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
        }
        cairo_surface_destroy(png);
        return rgb;
    }

    static inline std::filesystem::path folder;
    static inline int exitStatus = -1;
};

TEST_F(LogoScreen, TickZeroShowsTheLogoWithItsColoursWhereTheyBelong) {
    ASSERT_EQ(exitStatus, 0);
    const Rgb sky = pixel("logo.png", 20, 20);
    EXPECT_GT(sky.b, sky.r + 30) << "lavender sky at the top left";
    const Rgb title = pixel("logo.png", 340, 400);
    EXPECT_GT(title.r, 200) << "the golden T of the title";
    EXPECT_LT(title.b, 130);
    const Rgb cloud = pixel("logo.png", 220, 300);
    EXPECT_GT(cloud.r, 210) << "the title's cloud";
    EXPECT_GT(cloud.b, 230);
    const Rgb ground = pixel("logo.png", 640, 680);
    EXPECT_LT(std::abs(ground.r - ground.b), 40) << "grey-brown rock at the bottom";
    EXPECT_LT(ground.r, 180);
}

TEST_F(LogoScreen, TheLogoIsGoneOnceInitialisationHasRun) {
    ASSERT_EQ(exitStatus, 0);
    // The menu stands before the planet's backdrop: the title's gold is gone,
    // and the logo's picture is nowhere left.
    const Rgb title = pixel("menu.png", 340, 400);
    EXPECT_FALSE(title.r > 200 && title.b < 130) << "the golden T of the title";
    for (auto [x, y] : {std::pair{220, 300}, {340, 400}, {640, 680}}) {
        const Rgb logo = pixel("logo.png", x, y), menu = pixel("menu.png", x, y);
        EXPECT_FALSE(logo.r == menu.r && logo.g == menu.g && logo.b == menu.b) << x << ", " << y;
    }
    const Rgb sky = pixel("menu.png", 20, 20);
    EXPECT_GT(sky.b, sky.r + 30) << "the backdrop's lavender sky";
}

}  // namespace
}  // namespace tivela
