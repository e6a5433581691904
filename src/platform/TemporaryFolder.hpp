#pragma once

#include <filesystem>
#include <string_view>

namespace tivela {

// A fresh folder of this process in the system's temporary folder,
// `<prefix>-<pid>-XXXXXX`, removed with everything in it when it ends. A run
// that is killed cannot remove its own: making a new one also removes this
// user's folders of the same prefix whose process is gone (a process still
// running, or a number taken again, keeps its folder).
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when none could be made.
    const std::filesystem::path& path() const { return _path; }

    // Removes the folders `<prefix>-<pid>-*` in `parent` of processes that are gone.
    static void sweep(const std::filesystem::path& parent, std::string_view prefix);

private:
    std::filesystem::path _path;
};

}  // namespace tivela
