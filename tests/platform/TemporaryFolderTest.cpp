/*
 * Checks how folders left behind by ended processes are cleared, first by calling
 * TemporaryFolder::sweep on a prepared folder, then with the real program. Both tests rest on the
 * process number inside a folder's name, which tells whether its owner still runs. Each works in a
 * scratch folder of its own, so the system's temporary folder is not touched.
 */
#include "platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

// The number of a process that has ended and been reaped.
pid_t goneProcess() {
    // The child leaves by _exit, which skips the exit handlers and stdio buffers it copied from
    // the test program. Without waitpid it would stay a zombie, whose number still counts as an
    // existing process.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to be compared as a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Only this user's real folders of the prefix, of processes that are gone, go.
TEST(TemporaryFolder, SweepRemovesOnlyFoldersOfProcessesThatAreGone) {
    test::ScratchFolder scratch{"tivela-sweep"};
    const fs::path parent = scratch.path() / "tmp";
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(parent);
    fs::create_directories(elsewhere);
    const std::string gone = std::to_string(goneProcess());
    // The parent of the test program serves as a running process that is not the test itself.
    const std::string alive = std::to_string(getppid());
    for (const std::string& name : std::vector<std::string>{"tivela-profile-" + gone + "-aB3dE9",  // goes, with what it holds
                                   "tivela-profile-" + alive + "-aB3dE9",       // its process runs
                                   "tivela-profile-" + std::to_string(getpid()) + "-aB3dE9",  // ours
                                   "tivela-profile-copy-" + gone + "-aB3dE9",   // another prefix
                                   "tivela-profile-aB3dE9",                     // no process in the name
                                   "tivela-profile-" + gone + "-long-name"}) {  // not a name we make
        fs::create_directories(parent / name);
        // A file inside makes each folder non-empty, so the one that goes must be removed with its
        // contents.
        std::ofstream(parent / name / "player.json") << "{}";
    }
    std::ofstream(elsewhere / "keep.txt") << "kept";
    // The link and the plain file carry names that would match for a gone process; only their kind
    // can save them.
    fs::create_directory_symlink(elsewhere, parent / ("tivela-profile-" + gone + "-LiNk00"));
    std::ofstream(parent / ("tivela-profile-" + gone + "-FiLe00")) << "a file";

    TemporaryFolder::sweep(parent, "tivela-profile");

    // Eight entries were made and seven stay; only the gone process's folder ending in -aB3dE9 is
    // missing here.
    std::vector<std::string> kept{
        "tivela-profile-" + gone + "-FiLe00",
        "tivela-profile-" + gone + "-LiNk00",
        "tivela-profile-" + gone + "-long-name",
        "tivela-profile-" + alive + "-aB3dE9",
        "tivela-profile-" + std::to_string(getpid()) + "-aB3dE9",
        "tivela-profile-aB3dE9",
        "tivela-profile-copy-" + gone + "-aB3dE9",
    };
    // Process numbers differ from run to run, and with them the order of the names.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(parent), kept);
    EXPECT_TRUE(fs::exists(elsewhere / "keep.txt")) << "a link is never followed";
}

// A headless run killed mid-way leaves its profile folder; the next run
// started clears it away, and its own goes with it.
TEST(TemporaryFolder, AKilledRunsProfileFolderGoesWithTheNextRun) {
    test::ScratchFolder scratch{"tivela-killed-run"};
    const std::string tmp = "TMPDIR=" + scratch.path().string() + " ";
    const pid_t pid = fork();
    if (pid == 0) {
        // Set in the child only, so the test program keeps its own TMPDIR.
        setenv("TMPDIR", scratch.path().c_str(), 1);
        // The huge tick count keeps the run busy until it is killed. If execl fails, the child
        // exits with 127, no folder appears and the assertion after the kill reports it.
        execl(TIVELA_BINARY, TIVELA_BINARY, "--headless", "--ticks", "100000000", "--mute",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // exec keeps the process number, so the number from fork is the one in the game's folder name.
    const std::string prefix = "tivela-profile-" + std::to_string(pid) + "-";
    auto killedRunsFolder = [&] {
        for (const std::string& name : namesIn(scratch.path()))
            if (name.starts_with(prefix)) return true;
        return false;
    };
    // Polls every 10 ms, 3000 times at most, which gives the game about 30 seconds to make its
    // folder.
    for (int i = 0; i < 3000 && !killedRunsFolder(); ++i) usleep(10000);
    // SIGKILL cannot be caught, so the game gets no chance to remove the folder. Reaping it
    // afterwards frees its number, without which the next run would still see an existing process.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(killedRunsFolder()) << "the run made its folder";

    const int status = std::system((tmp + TIVELA_BINARY + " --headless --ticks 2 --mute >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The bare prefix covers both the killed run's folder and the one the second run made for
    // itself.
    for (const std::string& name : namesIn(scratch.path()))
        EXPECT_FALSE(name.starts_with("tivela-profile-")) << name;
}

}  // namespace
}  // namespace tivela
