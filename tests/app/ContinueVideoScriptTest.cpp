/*
 * Runs the built game twice from a one-seed profile, once per unrewarding video outcome, with a
 * script that presses the video at the continue offer. It then compares the report and the saved
 * profile with what a declined continue should leave behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

// The program as a player meets a video network that never answers or refuses the reward: a fall with one
// seed, the video pressed; the request gets its one final answer, the run ends, the seed stays.
TEST(ContinueVideoScript, AVideoThatNeverRewardsEndsTheRunOnce) {
    const fs::path source = TIVELA_SOURCE_DIR;
    for (const std::string outcome : {"silent", "refuse"}) {
        SCOPED_TRACE(outcome);
        // A new folder for each outcome, so the second pass does not start from the profile the
        // first one saved.
        test::ScratchFolder scratch{"tivela-continue-video"};
        const fs::path profile = scratch.path() / "profile";
        fs::create_directories(profile);
        // The fixture is copied because --profile-dir saves into the folder it is given, and the
        // saved player is read back below.
        fs::copy_file(source / "tests/fixtures/profiles/one-seed/player.json", profile / "player.json");
        // This file picks the video's behaviour for the run. The stream is closed at the end of
        // the statement, before the game reads it.
        std::ofstream(profile / "services.json") << R"({"video": {"outcome": ")" << outcome << R"("}})";
        const fs::path report = scratch.path() / "report.json";
        const std::string command = std::string(TIVELA_BINARY) + " --headless --ticks 3000 --profile-dir " +
                                    profile.string() + " --script " +
                                    (source / "tests/fixtures/scripts/continue-video.txt").string() +
                                    " --report " + report.string() + " >/dev/null 2>" +
                                    (scratch.path() / "stderr.txt").string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        std::ifstream in(report);
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_EQ(json["runs"].size(), 1u) << json["runs"].dump();
        EXPECT_EQ(json["runs"][0]["cause"], "declined");
        EXPECT_EQ(json["runs"][0]["continued"], 0);
        // The inner pair becomes an object with one key, {"silent": 1} on the first pass: one
        // request, counted under its outcome, and no other kind.
        EXPECT_EQ(json["services"]["videos"], (nlohmann::json{{outcome, 1}}));
        std::string screens;
        for (const auto& shown : json["screens"]) screens += shown["screen"].get<std::string>() + " ";
        // The exact order matters: a second "continue" after "video" would mean the offer came
        // back instead of the run ending at the distance screen.
        EXPECT_EQ(screens, "menu continue video distance ");

        std::ifstream saved(profile / "player.json");
        EXPECT_EQ(nlohmann::json::parse(saved, nullptr, false)["player"]["seed"], 1) << "no seed spent";
    }
}

}  // namespace
}  // namespace tivela
