#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/ChildProcess.hpp"
#include "support/ScratchFolder.hpp"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace tivela::test {

// SDL with no display and no sound card: "offscreen" (OpenGL on the CPU) or
// "dummy" (the software renderer). Read by SDL when a subsystem starts.
inline void useVideoDriver(const char* driver) { setenv("SDL_VIDEODRIVER", driver, 1); }

// Sound goes into `file` as raw samples.
inline void useDiskAudio(const std::filesystem::path& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

// The real program in a 320 x 180 window on `folder`'s "profile", its sound
// into a file and its output into "output.txt" there. SDL's settings of the
// test's own environment are left out; `settings` are put in (the video
// driver, a display). Answers the process, or 0 if it could not start.
inline pid_t spawnWindowedGame(const std::filesystem::path& folder, const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = entry.rfind("SDL_", 0) == 0;
        for (const std::string& setting : settings)
            replaced = replaced || entry.rfind(setting.substr(0, setting.find('=') + 1), 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    env.push_back("SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + (folder / "sound.raw").string());
    std::vector<std::string> args{TIVELA_BINARY, "--size", "320x180", "--profile-dir", (folder / "profile").string()};
    std::vector<char*> argv = argvOf(args), envp = argvOf(env);
    const std::string log = (folder / "output.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// A read-back frame, addressed by pixel.
struct Frame {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int red(int x, int y) const { return (at(x, y) >> 16) & 0xFF; }
    int green(int x, int y) const { return (at(x, y) >> 8) & 0xFF; }
    int blue(int x, int y) const { return at(x, y) & 0xFF; }
};

}  // namespace tivela::test
