#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/TemporaryFolder.hpp"

namespace tivela {

// A kept profile played from a copy (`--profile-copy DIR`, test fixtures):
// the files of DIR are copied into a fresh temporary folder that the game
// uses as its profile folder, so that nothing the run saves reaches DIR. The
// folder goes with the object.
class ProfileCopy {
public:
    // On failure `folder()` is empty and `error()` says why.
    explicit ProfileCopy(const std::filesystem::path& source);
    ~ProfileCopy();
    ProfileCopy(const ProfileCopy&) = delete;
    ProfileCopy& operator=(const ProfileCopy&) = delete;

    const std::filesystem::path& folder() const { return _folder; }
    const std::string& error() const { return _error; }

private:
    std::unique_ptr<TemporaryFolder> _temporary;
    std::filesystem::path _folder;
    std::string _error;
};

}  // namespace tivela
