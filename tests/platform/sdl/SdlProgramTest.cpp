#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"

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

// Waits a bounded while for the process to end; false if it had to be killed.
bool ended(pid_t pid, int& status) {
    for (int i = 0; i < 3000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// The real program in its window (the offscreen driver: no display needed),
// stopped the way a desktop stops a program: SDL turns the signal into a quit.
class DesktopProgramTest : public testing::TestWithParam<int> {};

TEST_P(DesktopProgramTest, EndsWithStatusZeroWhenToldToQuit) {
    const int signal = GetParam();
    test::ScratchFolder folder;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SDL_", 0) != 0) env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + (folder.path() / "sound.raw").string());
    const std::string profile = (folder.path() / "profile").string();
    std::vector<std::string> args{TIVELA_BINARY, "--size", "320x180", "--profile-dir", profile};

    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (std::string& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    const std::string log = (folder.path() / "output.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);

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
        EXPECT_TRUE(ended(pid, status)) << "still running after the quit";
    }
    std::ifstream output(log);
    const std::string printed((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(exitedEarly) << printed;
    ASSERT_TRUE(WIFEXITED(status)) << printed;
    EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
}

INSTANTIATE_TEST_SUITE_P(Signals, DesktopProgramTest, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

}  // namespace
}  // namespace tivela
