#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.hpp"
#include "support/ChildProcess.hpp"
#include "support/ScratchFolder.hpp"

extern char** environ;

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::contentOf;

// An X server of the test's own (Xvfb on a free display number), ended with it.
class OwnXServer {
public:
    OwnXServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                      "640x480x24", "-nolisten", "tcp"};
        std::vector<char*> argv = test::argvOf(args);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addclose(&files, ready[0]);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&_pid, "Xvfb", &files, nullptr, argv.data(), environ) != 0) _pid = 0;
        posix_spawn_file_actions_destroy(&files);
        close(ready[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (_pid && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) _name = ":" + number;
    }
    ~OwnXServer() { stop(); }
    const std::string& name() const { return _name; }
    void stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        test::ended(_pid, status);
        _pid = 0;
    }

private:
    pid_t _pid = 0;
    std::string _name;
};

// Errors of this test's own requests (a window that vanishes while its name
// is read) are answered, not fatal: Xlib's default handler would end the test
// and leave the game running.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct XErrorsAnswered {
    XErrorsAnswered() : before(XSetErrorHandler(ignoreXError)) {}
    ~XErrorsAnswered() { XSetErrorHandler(before); }
    XErrorHandler before;
};

// The game, killed if the test ends before it does.
struct GameProcess {
    pid_t pid = 0;
    ~GameProcess() {
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
};

// The top-level window named "Tivela", or 0.
Window gameWindow(Display* display) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name && std::string(name) == "Tivela") found = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

enum class Loss { WINDOW_DESTROYED, CLIENT_KILLED, SERVER_GONE };

struct LossCase {
    Loss loss;
    const char* name;
    int status;
    const char* told;
};

class DisplayLost : public testing::TestWithParam<LossCase> {};

// The real program in its window on an X server of the test's own, which
// then takes the window away as a desktop can: another client destroys it,
// the game's connection is killed (as xkill does), or the server goes. The
// game says so and ends, and its exit save is on disk.
TEST_P(DisplayLost, TheGameSavesAndEnds) {
    const LossCase& lost = GetParam();
    OwnXServer server;
    if (server.name().empty()) GTEST_SKIP() << "no Xvfb to open a display of our own";
    test::ScratchFolder folder{"tivela-display-lost"};
    const fs::path profile = folder.path() / "profile";

    const GameProcess game{test::spawnWindowedGame(folder.path(), {"DISPLAY=" + server.name(), "SDL_VIDEODRIVER=x11"})};
    const pid_t pid = game.pid;
    ASSERT_NE(pid, 0);
    const fs::path log = folder.path() / "output.txt";

    const XErrorsAnswered answered;
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    // The window is up and the game has read the profile (the analytics follow its start).
    Window window = 0;
    int status = 0;
    bool exitedEarly = false;
    for (int i = 0; i < 3000 && !(window && fs::exists(profile / "analytics.jsonl")); ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exitedEarly = true;
            break;
        }
        window = gameWindow(display);
        usleep(10000);
    }
    ASSERT_FALSE(exitedEarly) << contentOf(log);
    ASSERT_NE(window, 0u) << contentOf(log);
    usleep(500000);  // a few frames in

    switch (lost.loss) {
        case Loss::WINDOW_DESTROYED: XDestroyWindow(display, window); break;
        case Loss::CLIENT_KILLED: XKillClient(display, window); break;
        case Loss::SERVER_GONE: break;
    }
    XCloseDisplay(display);
    if (lost.loss == Loss::SERVER_GONE) server.stop();
    EXPECT_TRUE(test::ended(pid, status)) << "still running after the loss";
    const std::string printed = contentOf(log);
    ASSERT_TRUE(WIFEXITED(status)) << printed;
    EXPECT_EQ(WEXITSTATUS(status), lost.status) << printed;
    EXPECT_NE(printed.find(lost.told), std::string::npos) << printed;
    const nlohmann::json saved = nlohmann::json::parse(contentOf(profile / "player.json"), nullptr, false);
    EXPECT_TRUE(saved.is_object() && saved.contains("player")) << "the exit save: " << contentOf(profile / "player.json");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DisplayLost,
    testing::Values(LossCase{Loss::WINDOW_DESTROYED, "WindowDestroyed", 0, "the window was taken away"},
                    LossCase{Loss::CLIENT_KILLED, "ClientKilled", 1, "the connection to the display was lost"},
                    LossCase{Loss::SERVER_GONE, "ServerGone", 1, "the connection to the display was lost"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tivela
