/*
 * Runs the real program headless and judges its start by the colours of single pixels. The suite's
 * setup starts it once and has it save one picture at tick 0 and one at tick 2; the tests then
 * only read those pictures, through the folder and exit status they share. Each test first asserts
 * the exit status, since after a failed run the pictures may not exist.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Screenshot.hpp"

namespace tivela {
namespace {

using test::Rgb;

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
        // A program killed by a signal has no exit code, so it counts as -1, which no test
        // accepts.
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    static Rgb pixel(const char* file, int x, int y) { return test::pixelOf(folder / file, x, y); }

    // GoogleTest builds a new fixture object for each test, so what the suite's setup leaves
    // behind has to be static.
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
    // Negates the pair of conditions that recognised the gold at tick 0; red or blue alone may
    // still fall in its range.
    EXPECT_FALSE(title.r > 200 && title.b < 130) << "the golden T of the title";
    // The corner of the sky is left out because it is lavender in both pictures. The first pair is
    // spelled out to give the list its element type, which bare braces cannot do.
    for (auto [x, y] : {std::pair{220, 300}, {340, 400}, {640, 680}}) {
        const Rgb logo = pixel("logo.png", x, y), menu = pixel("menu.png", x, y);
        // One differing channel is enough to tell the pictures apart at a point.
        EXPECT_FALSE(logo.r == menu.r && logo.g == menu.g && logo.b == menu.b) << x << ", " << y;
    }
    const Rgb sky = pixel("menu.png", 20, 20);
    EXPECT_GT(sky.b, sky.r + 30) << "the backdrop's lavender sky";
}

}  // namespace
}  // namespace tivela
