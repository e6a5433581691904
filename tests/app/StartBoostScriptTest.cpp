#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HeadlessProgram.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

// The program as a player meets it: the 3-seed player chooses the later start at 2000 m, falls, closes
// the continue offer; the run ends and the report has it from 2000 m.
TEST(StartBoostScript, TheRunBoughtAt2000MetresEndsAtTheOffersCloseAndIsReported) {
    test::ScratchFolder scratch{"tivela-start-boost"};
    const fs::path source = TIVELA_SOURCE_DIR;
    const test::HeadlessProgram game(
        scratch.path(), "--profile-copy " + (source / "tests/fixtures/profiles/boost-seeds").string() +
                            " --script " + (source / "tests/fixtures/scripts/start-boost.txt").string());
    ASSERT_EQ(game.status, 0) << game.errors;

    const nlohmann::json& report = game.report;
    std::vector<std::string> screens;
    for (const auto& opened : report["screens"]) screens.push_back(opened["screen"]);
    EXPECT_EQ(screens, (std::vector<std::string>{"menu", "startBoost", "continue", "distance"}))
        << report["screens"].dump();
    ASSERT_EQ(report["runs"].size(), 1u) << report["runs"].dump();
    const auto& run = report["runs"][0];
    EXPECT_EQ(run["startDistance"], 2000);
    EXPECT_EQ(run["cause"], "declined");
    EXPECT_EQ(run["continued"], 0);
    EXPECT_GE(run["distance"], 2000);
}

}  // namespace
}  // namespace tivela
