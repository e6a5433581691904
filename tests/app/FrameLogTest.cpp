#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/PictureDifference.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class FrameLog : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"tivela-frames"};

    // The program, headless on the offscreen driver; its exit status.
    int play(const std::string& arguments) {
        const std::string command = "SDL_VIDEODRIVER=offscreen " + std::string(TIVELA_BINARY) + " --headless --mute " +
                                    arguments + " >/dev/null 2>" + (scratch.path() / "stderr.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path file(const std::string& name) const { return scratch.path() / name; }
    Json reportOf(const std::string& name) const {
        std::ifstream in(file(name));
        return Json::parse(in, nullptr, false);
    }
};

// A headless run draws the frames it keeps and no other; the report's frame
// log counts every frame from tick 2 on, and what the drawn one sent.
TEST_F(FrameLog, AHeadlessRunDrawsOnlyItsScreenshotsAndLogsEveryFrame) {
    ASSERT_EQ(play("--ticks 60 --screenshot 45:" + file("a.png").string() + " --report " + file("r.json").string()),
              0) << test::contentOf(file("stderr.txt"));
    const Json timing = reportOf("r.json")["timing"];
    ASSERT_TRUE(timing.is_object());
    EXPECT_EQ(timing["framesLogged"], 58);
    EXPECT_EQ(timing["framesDrawn"], 1);
    for (const char* phase : {"frame", "events", "tick", "draw", "present"}) {
        SCOPED_TRACE(phase);
        const Json& p = timing["frameMicros"][phase];
        ASSERT_TRUE(p.is_object());
        EXPECT_LE(p["median"].get<double>(), p["p95"].get<double>());
        EXPECT_LE(p["p95"].get<double>(), p["p99"].get<double>());
    }
    EXPECT_GE(timing["slowFrameShare"].get<double>(), 0);
    EXPECT_LE(timing["slowFrameShare"].get<double>(), 1);
    // The menu over the planet: many quads, the screen covered more than once, its textures uploaded.
    EXPECT_GT(timing["quads"]["median"].get<double>(), 10);
    EXPECT_GT(timing["screensFilled"]["median"].get<double>(), 1);
    EXPECT_GT(timing["uploadBytes"]["median"].get<double>(), 1280 * 720 * 4);
}

// Frames left undrawn change nothing in the one kept: the same picture as
// when every frame before it was drawn too.
TEST_F(FrameLog, AFrameDrawnAloneShowsWhatItShowsAfterEveryFrameBeforeIt) {
    std::string every;
    for (int tick = 0; tick < 90; tick += 3) every += " --screenshot " + std::to_string(tick) + ":" +
                                                     file("e" + std::to_string(tick) + ".png").string();
    ASSERT_EQ(play("--ticks 91" + every + " --screenshot 90:" + file("every.png").string()), 0);
    ASSERT_EQ(play("--ticks 91 --screenshot 90:" + file("alone.png").string()), 0);
    const test::PictureDifference d = test::differenceOf(file("every.png"), file("alone.png"));
    ASSERT_TRUE(d.comparable);
    EXPECT_LT(d.meanError, 0.5);
    EXPECT_LT(d.shareOff, 0.002);
}

}  // namespace
}  // namespace tivela
