#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "models/Player.hpp"
#include "platform/FileStore.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ProfileCheck.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

// The game may be killed at any moment of a save (the battery, the system,
// the player): whatever the moment, the next start must find the old or the
// new profile, never an empty or broken one, and never need its backup's
// older state when the record itself was whole.

int killAtStep = 0;
int stepsTaken = 0;

void killAtChosenStep(FileStore::Step) {
    if (++stepsTaken == killAtStep) raise(SIGKILL);
}

// Runs `work` in a child process and answers how it ended: the signal that killed it, or 0.
template <class Work>
int inChild(Work work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class ProfileCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugParam::init();
        test::resetProfile();
    }
    void TearDown() override { test::resetProfile(); }

    test::InstalledPlatform installed;
    fs::path folder = installed.platform.store().folder();
};

TEST_F(ProfileCrashTest, AWriteKilledBetweenAnyTwoStepsLeavesTheOldOrTheNewRecord) {
    const std::string older = R"({"player": {"coins": 1}})";
    const std::string old = R"({"player": {"coins": 2}})";
    const std::string fresh = R"({"player": {"coins": 3}})";
    // One write with a record in place replaces two files (backup, record) in five steps each.
    for (killAtStep = 1; killAtStep <= 11; ++killAtStep) {
        SCOPED_TRACE("killed at step " + std::to_string(killAtStep));
        fs::remove_all(folder);
        FileStore store(folder);
        ASSERT_TRUE(store.write("player", older));
        ASSERT_TRUE(store.write("player", old));

        const int signal = inChild([&] {
            FileStore dying(folder);
            stepsTaken = 0;
            dying.setStepHook(killAtChosenStep);
            dying.write("player", fresh);
        });
        EXPECT_EQ(signal, killAtStep <= 10 ? SIGKILL : 0);

        // The record itself is whole: old until its rename, new after it.
        const std::optional<std::string> found = FileStore(folder).read("player");
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, killAtStep <= 8 ? old : fresh);
        for (const auto& file : fs::directory_iterator(folder))
            EXPECT_EQ(file.path().string().find("corrupt"), std::string::npos) << file.path();
        // And the next write goes through whatever the kill left behind.
        ASSERT_TRUE(store.write("player", older));
        EXPECT_EQ(store.read("player"), older);
    }
}

TEST_F(ProfileCrashTest, AGameKilledAtRandomMomentsOfItsSavesAlwaysFindsAWholeProfile) {
    Player::load();
    Player::coins = 1000;
    ASSERT_TRUE(Player::save());
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> wait(0, 15000);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const int micros = wait(random);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            // Saving one profile after another until killed: each is 1000 + n cubes.
            for (int n = 1;; ++n) {
                Player::coins = 1000 + n;
                Player::save();
                if (n == 1) {
                    const char go = 1;
                    if (write(ready[1], &go, 1) != 1) _exit(1);
                }
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(micros));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        test::resetProfile();
        Player::load();
        EXPECT_GT(Player::coins, 1000) << "a profile the child saved, not the new player's";
        EXPECT_EQ(Player::level, 1);
        for (const auto& file : fs::directory_iterator(folder))
            EXPECT_EQ(file.path().string().find("corrupt"), std::string::npos) << file.path();
    }
}

}  // namespace
}  // namespace tivela
