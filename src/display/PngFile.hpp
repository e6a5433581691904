#pragma once

#include <cstdint>
#include <filesystem>

namespace tivela {

// Writes premultiplied 0xAARRGGBB rows (`stride` bytes apart, a multiple of 4)
// as a PNG file with straight alpha; false when it cannot be written.
bool writePng(const std::filesystem::path& path, const std::uint32_t* argbPremultiplied, int width, int height,
              int stride);

}  // namespace tivela
