/*
 * Puts the maker's process number into each folder's name, so a later run can tell from the name
 * whether the folder is still in use. The constructor sweeps the parent of leftovers before it
 * makes its own folder, and the destructor deletes that one. File system errors are not reported:
 * a folder that cannot be made leaves the path empty, and one that cannot be removed stays.
 */
#include "platform/TemporaryFolder.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tivela {

namespace fs = std::filesystem;

namespace {

// The process number in `<prefix>-<pid>-XXXXXX`, or 0 for any other name.
pid_t ownerOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() <= prefix.size() + 1 || name[prefix.size()] != '-') return 0;
    name.remove_prefix(prefix.size() + 1);
    const std::size_t dash = name.find('-');
    // Six characters must follow the second dash: for the prefix `a`, `a-42-x1Y2z3` gives 42 and
    // `a-42-x` gives 0.
    if (dash == std::string_view::npos || dash == 0 || name.size() - dash - 1 != 6) return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    return error == std::errc() && end == name.data() + dash && pid > 0 ? pid : 0;
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists under another
// user.
bool running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A real folder (not a link to one) of this user.
bool ownFolder(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

void TemporaryFolder::sweep(const fs::path& parent, std::string_view prefix) {
    std::error_code ec;
    for (fs::directory_iterator entry(parent, ec), end; !ec && entry != end; entry.increment(ec)) {
        const pid_t pid = ownerOf(entry->path().filename().native(), prefix);
        if (pid == 0 || pid == ::getpid() || running(pid) || !ownFolder(entry->path())) continue;
        std::error_code ignored;
        fs::remove_all(entry->path(), ignored);
    }
}

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::error_code ec;
    const fs::path parent = fs::temp_directory_path(ec);
    if (ec) return;
    sweep(parent, prefix);
    std::string pattern = (parent / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so `pattern` then holds the real name.
    if (::mkdtemp(pattern.data())) _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
}

}  // namespace tivela
