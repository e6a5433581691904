/*
 * Makes the player's save fail on purpose and checks how the failure is told: in a running game by
 * one on-screen field per streak of failures and a line on stderr each time, in a separate
 * headless process by its exit status. Both tests block saving by putting a directory where the
 * temporary file would go, so the moments at which it is created and removed decide where a streak
 * begins and ends.
 */
#include "components/SaveNotice.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/Stage.hpp"
#include "models/Player.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

// A folder where the save's temporary file would go: every save fails, as on a full disk.
void blockSaves(const fs::path& folder) { fs::create_directory(folder / "player.json.tmp"); }

// A failed save is told every time on stderr; the screen shows its notice once
// a streak, and the game plays on.
TEST(SaveNotice, OncePerStreakOfFailedSaves) {
    test::ScratchFolder scratch{"tivela-save-notice"};
    HeadlessPlatform::Options options;
    options.profileDir = scratch.path();
    test::HeadlessGame game(options);
    game.frame(25);
    blockSaves(scratch.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Player::save());
    const auto first = SaveNotice::field();
    ASSERT_TRUE(first);
    EXPECT_EQ(game.stage->getChildByName(SaveNotice::NAME), first);
    EXPECT_EQ(first->text(), SaveNotice::TEXT);
    EXPECT_FALSE(Player::save());
    EXPECT_EQ(SaveNotice::field(), first) << "once a streak";
    const std::string told = testing::internal::GetCapturedStderr();
    // The first and last match differ only if the text occurs at least twice; with one match, or
    // none, the two positions are equal.
    EXPECT_NE(told.find("could not save"), told.rfind("could not save")) << "told every time: " << told;

    fs::remove(scratch.path() / "player.json.tmp");
    // A save that works ends the streak. The pointer in first still holds the old field, so a new
    // field cannot turn up at the same address.
    EXPECT_TRUE(Player::save());
    blockSaves(scratch.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Player::save());
    testing::internal::GetCapturedStderr();
    EXPECT_NE(SaveNotice::field(), first) << "a new streak, a new notice";
    fs::remove(scratch.path() / "player.json.tmp");
}

TEST(SaveNotice, AHeadlessRunWhoseLastSaveFailedExitsWith1) {
    test::ScratchFolder scratch{"tivela-save-fails"};
    blockSaves(scratch.path());
    const fs::path errors = scratch.path() / "stderr.txt";
    const std::string command = std::string(TIVELA_BINARY) + " --headless --ticks 30 --profile-dir " +
                                scratch.path().string() + " 2>" + errors.string();
    // std::system gives a wait status, not the exit code, so the code has to be unpacked with the
    // macros below.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(test::contentOf(errors).find("could not save"), std::string::npos) << test::contentOf(errors);
}

}  // namespace
}  // namespace tivela
