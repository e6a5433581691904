#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tivela {

// A profile folder belongs to one running game: an exclusive lock on a file
// in it (`flock`), held for as long as this object lives, so that a second
// game on the same folder can never save its stale copy over the first one's
// progress. A folder in which no file can be made holds nothing a game could
// overwrite: it needs no lock.
class ProfileLock {
public:
    static constexpr std::string_view FILE_NAME = "player.lock";

    explicit ProfileLock(const std::filesystem::path& folder);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Empty when the folder is this game's; otherwise why not, for the player.
    const std::string& error() const { return _error; }

private:
    int _fd = -1;
    std::string _error;
};

}  // namespace tivela
