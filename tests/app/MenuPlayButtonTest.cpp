/*
 * Plays scripts of mouse and keys through the real program and checks the play button from
 * outside, by screenshots and by the JSON report of the run. The fixture writes the script, runs
 * the program and returns its exit code, while stderr goes to a file that the tests print when a
 * run fails. Brightness at one fixed point of the button tells its frames apart.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ScratchFolder.hpp"
#include "support/Screenshot.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::Rgb;

// A point of the play button's face on a 1280 x 720 screen, left of its text.
constexpr int FACE_X = 1096;
// The scripted mouse at 0.92, 0.93 stands near 1178, 670 on this screen, away from the sampled
// point but on the same button.
constexpr int FACE_Y = 681;

// The program, headless, with a script of mouse and keys on the stand-in start screen.
class MenuPlayButton : public ::testing::Test {
protected:
    int run(const std::string& script, const std::string& arguments) {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        const std::string command = std::string(TIVELA_BINARY) + " --headless --script " + file.string() + " " +
                                    arguments + " >/dev/null 2>" + (folder / "stderr.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Rgb face(const char* shot) const { return test::pixelOf(folder / shot, FACE_X, FACE_Y); }

    // Must stay above the folder, whose initialiser reads it: members are built in the order they
    // are declared.
    test::ScratchFolder scratch{"tivela-play-button"};
    fs::path folder = scratch.path();
};

TEST_F(MenuPlayButton, ShowsItsThreeFramesUnderTheMouse) {
    // The mouse first rests at the centre, off the button, then hovers, then presses; a shot
    // follows each step. The button is never released, so the down frame is still there at tick
    // 92.
    const std::string script =
        "50 mouse move 0.5 0.5\n"
        "70 mouse move 0.92 0.93\n"
        "90 mouse down 0.92 0.93\n";
    // After the menu's fade-in.
    const std::string shots = "--screenshot 60:" + (folder / "up.png").string() + " --screenshot 80:" +
                              (folder / "over.png").string() + " --screenshot 92:" + (folder / "down.png").string();
    ASSERT_EQ(run(script, shots), 0) << test::contentOf(folder / "stderr.txt");
    const Rgb up = face("up.png"), over = face("over.png"), down = face("down.png");
    for (const Rgb& green : {up, over, down}) {
        EXPECT_GT(green.g, green.r + 60) << "the green face";
        EXPECT_GT(green.g, green.b + 60);
    }
    EXPECT_GT(over.sum(), up.sum() + 25) << "over is lighter";
    EXPECT_LT(down.sum(), up.sum() - 25) << "down is darker";
}

TEST_F(MenuPlayButton, EnterPlaysWhileTheMouseHoversIt) {
    const fs::path fixture = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/scripts/menu-enter.txt";
    const std::string script = test::contentOf(fixture);
    // An empty script would send no events, and the failure would show only at the end as a run
    // that never started.
    ASSERT_FALSE(script.empty());
    const fs::path report = folder / "report.json";
    // The title's entrance takes longer than the old stand-in's: the run starts past tick 400.
    ASSERT_EQ(run(script, "--ticks 600 --screenshot 45:" + (folder / "before.png").string() + " --screenshot 70:" +
                              (folder / "over.png").string() + " --report " + report.string()),
              0)
        << test::contentOf(folder / "stderr.txt");
    EXPECT_GT(face("over.png").sum(), face("before.png").sum() + 25) << "the over frame under the mouse";
    std::ifstream in(report);
    // With exceptions turned off, bad JSON gives a discarded value that contains no key, so the
    // next assertion fails instead of the parse throwing.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.contains("stateChanges"));
    bool ran = false;
    // Looks for a change to "ingame" after tick 80, so the states entered while starting up do not
    // count.
    for (const auto& change : json["stateChanges"]) ran = ran || (change["state"] == "ingame" && change["tick"] > 80);
    EXPECT_TRUE(ran) << json["stateChanges"].dump();
}

}  // namespace
}  // namespace tivela
