#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/ScratchFolder.hpp"

namespace tivela::test {

// SDL with no display and no sound card: "offscreen" (OpenGL on the CPU) or
// "dummy" (the software renderer). Read by SDL when a subsystem starts.
inline void useVideoDriver(const char* driver) { setenv("SDL_VIDEODRIVER", driver, 1); }

// Sound goes into `file` as raw samples.
inline void useDiskAudio(const std::filesystem::path& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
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
