/*
 * Runs the built game through the shell and judges it by its exit status and the JSON report it
 * writes into a scratch folder. One test plays 150 ticks and checks the frame counts and timings
 * in the report; the other asks for a report in a folder that does not exist and expects exit
 * status 2.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.hpp"

namespace tivela {
namespace {

// The window keeps a frame log too (on the offscreen driver: no display
// needed): every frame of the game proper is drawn, presented and counted.
TEST(WindowReport, TheWindowsReportLogsEveryFrameItDrew) {
    test::ScratchFolder folder("tivela-window-report");
    const auto report = folder.path() / "r.json";
    const std::string command = "SDL_VIDEODRIVER=offscreen " + std::string(TIVELA_BINARY) +
                                " --size 640x360 --mute --ticks 150 --profile-dir " +
                                (folder.path() / "profile").string() + " --report " + report.string() +
                                " >/dev/null 2>" + (folder.path() / "stderr.txt").string();
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so WEXITSTATUS means something only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test::contentOf(folder.path() / "stderr.txt");
    std::ifstream in(report);
    // With exceptions off, a missing or broken report gives a discarded value, which the object
    // check below catches before a key is read.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["ticks"], 150);
    const auto& timing = json["timing"];
    EXPECT_GT(timing["framesLogged"].get<int>(), 0);
    EXPECT_LT(timing["framesLogged"].get<int>(), 150);  // not the frames that read the art
    EXPECT_EQ(timing["framesDrawn"], timing["framesLogged"]);
    EXPECT_GT(timing["frameMicros"]["present"]["median"].get<double>(), 0);
    EXPECT_GT(timing["quads"]["median"].get<double>(), 0);
    EXPECT_FALSE(json["stateChanges"].empty());
}

TEST(WindowReport, AReportIntoAMissingFolderIsRefusedAtOnce) {
    test::ScratchFolder folder("tivela-window-report");
    // Nothing creates the folder "no", and without --ticks the command sets no length for the run.
    const std::string command = "SDL_VIDEODRIVER=offscreen " + std::string(TIVELA_BINARY) +
                                " --mute --report " + (folder.path() / "no" / "r.json").string() +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
}  // namespace tivela
