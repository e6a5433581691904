#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tivela {

// One file of the profile folder read as the outside input it is: only a
// regular file is opened (a FIFO never blocks the game, a folder is no file),
// and never more than the cap is read.
struct ProfileFile {
    enum class Status {
        ABSENT,    // no such file
        READ,      // `content` holds it
        TOO_BIG,   // larger than the cap: not a file the game wrote
        UNREADABLE // there, but not to be read: `error` says why
    };
    Status status = Status::ABSENT;
    std::string content;
    std::string error;

    static ProfileFile read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace tivela
