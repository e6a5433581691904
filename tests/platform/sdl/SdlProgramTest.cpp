#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "support/ChildProcess.hpp"

extern char** environ;

namespace tivela {
namespace {

// Whether the process has a handler for `signal` (SDL installs its own once its events start).
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

// The real program in its window (the offscreen driver: no display needed),
// stopped the way a desktop stops a program: SDL turns the signal into a quit
// (the platform does for a hang-up: a closed terminal or session).
class DesktopProgramTest : public testing::TestWithParam<int> {};

TEST_P(DesktopProgramTest, EndsWithStatusZeroWhenToldToQuit) {
    const int signal = GetParam();
    test::ScratchFolder folder;
    const pid_t pid = test::spawnWindowedGame(folder.path(), {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_NE(pid, 0);
    const std::filesystem::path log = folder.path() / "output.txt";

    int status = 0;
    bool exitedEarly = false;
    for (int i = 0; i < 3000 && !catches(pid, signal); ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exitedEarly = true;
            break;
        }
        usleep(10000);
    }
    if (!exitedEarly) {
        kill(pid, signal);
        EXPECT_TRUE(test::ended(pid, status)) << "still running after the quit";
    }
    std::ifstream output(log);
    const std::string printed((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(exitedEarly) << printed;
    ASSERT_TRUE(WIFEXITED(status)) << printed;
    EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
}

INSTANTIATE_TEST_SUITE_P(Signals, DesktopProgramTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return "SIG" + std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace tivela
