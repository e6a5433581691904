/*
 * Runs the built program on a scripted game and checks the result twice: in the report the program
 * gives, then in the player.json it leaves behind. The scratch folder holds the profile and has to
 * outlive the run, since the saved file is read after the program has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HeadlessProgram.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

// The program as a player meets it: a run, its end, the shop, "jump" bought, the title screen again.
TEST(ShopVisitScript, ARunThenJumpBoughtIsInTheReportAndTheProfile) {
    test::ScratchFolder scratch{"tivela-shop-visit"};
    const fs::path source = TIVELA_SOURCE_DIR;
    const fs::path profile = scratch.path() / "profile";
    fs::create_directories(profile);
    // The run saves into its profile, so it gets a copy and the fixture stays as it is.
    fs::copy_file(source / "tests/fixtures/profiles/first-purchase/player.json", profile / "player.json");
    const fs::path script = source / "tests/fixtures/scripts/run-then-shop.txt";
    const test::HeadlessProgram game(scratch.path(),
                                     "--profile-dir " + profile.string() + " --script " + script.string());
    ASSERT_EQ(game.status, 0) << game.errors;

    const nlohmann::json& json = game.report;
    std::vector<std::string> states;
    for (const auto& change : json["stateChanges"]) states.push_back(change["state"]);
    // The shop visit adds no state of its own between "end" and "menu"; the purchases list below
    // is what shows it.
    EXPECT_EQ(states, (std::vector<std::string>{"menu", "ingame", "end", "menu"})) << json["stateChanges"].dump();
    ASSERT_EQ(json["purchases"].size(), 1u) << json["purchases"].dump();
    const auto& bought = json["purchases"][0];
    EXPECT_EQ(bought["key"], "jump");
    EXPECT_EQ(bought["level"], 1);

    std::ifstream saved(profile / "player.json");
    const nlohmann::json player = nlohmann::json::parse(saved, nullptr, false)["player"];
    EXPECT_EQ(player["upgrades"]["jump"]["level"], 1);
    EXPECT_EQ(player["coins"], bought["cubes"]) << "the cubes spent are saved";
}

}  // namespace
}  // namespace tivela
