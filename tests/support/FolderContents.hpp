#pragma once

#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>

#include "support/ScratchFolder.hpp"

namespace tivela::test {

// How many entries the folder holds (0 when it cannot be read).
inline int fileCount(const std::filesystem::path& folder) {
    std::error_code ec;
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator(folder, ec), std::filesystem::directory_iterator()));
}

// Whether some file of the folder holds exactly these bytes.
inline bool keptSomewhere(const std::filesystem::path& folder, std::string_view bytes) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (contentOf(entry.path()) == bytes) return true;
    return false;
}

}  // namespace tivela::test
