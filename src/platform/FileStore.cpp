#include "platform/FileStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "platform/RecordText.hpp"

namespace tivela {

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

// What the store holds: a keyed record. Anything else is damage.
bool isRecord(const std::string& content) { return RecordText::parse(content).has_value(); }

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

fs::path FileStore::recordPath(std::string_view name) const {
    return _folder / (std::string(name) + ".json");
}

fs::path FileStore::backupPath(std::string_view name) const { return withSuffix(recordPath(name), ".bak"); }

std::optional<std::string> FileStore::read(std::string_view name) {
    // No folder is no store: never the current folder by accident.
    if (_folder.empty()) return std::nullopt;
    for (const fs::path& file : {recordPath(name), backupPath(name)}) {
        if (!present(file)) continue;
        std::optional<std::string> content = readFile(file);
        if (content && isRecord(*content)) return content;
        moveAside(file);
    }
    return std::nullopt;
}

bool FileStore::write(std::string_view name, std::string_view content) {
    if (_folder.empty()) return fail(recordPath(name), ENOENT);
    std::error_code ec;
    fs::create_directories(_folder, ec);
    const fs::path record = recordPath(name);
    if (present(record)) {
        // The record being replaced becomes the backup, if it is one worth keeping.
        const std::optional<std::string> previous = readFile(record);
        if (previous && isRecord(*previous)) {
            if (!replace(backupPath(name), *previous)) fail(backupPath(name), errno);
        } else {
            moveAside(record);
        }
    }
    if (!replace(record, content)) return fail(record, errno);
    _failing = false;
    return true;
}

bool FileStore::keepAside(std::string_view name) {
    const fs::path record = recordPath(name);
    const fs::path file = present(record) ? record : backupPath(name);
    const std::optional<std::string> content = readFile(file);
    if (!content) return false;
    const fs::path aside = asideName(file);
    if (!replace(aside, *content)) return fail(aside, errno);
    std::cerr << "tivela: the profile " << file << " needed repairs; the original is kept as " << aside
              << '\n';
    return true;
}

std::string FileStore::claim() {
    if (_folder.empty() || _lock) return {};
    std::error_code ec;
    fs::create_directories(_folder, ec);
    auto lock = std::make_unique<ProfileLock>(_folder);
    if (!lock->error().empty()) return lock->error();
    _lock = std::move(lock);
    return {};
}

bool FileStore::replace(const fs::path& target, std::string_view content) {
    const fs::path temporary = withSuffix(target, ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    step(Step::TEMPORARY_OPENED);
    const bool written = writeAll(fd, content);
    if (written) step(Step::TEMPORARY_WRITTEN);
    bool ok = written && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        step(Step::TEMPORARY_FLUSHED);
        ok = ::rename(temporary.c_str(), target.c_str()) == 0;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    step(Step::RENAMED);
    if (!syncFolder()) return false;
    step(Step::FOLDER_FLUSHED);
    return true;
}

bool FileStore::syncFolder() const {
    const int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot flush a folder; the rename is then as safe as they make it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

void FileStore::moveAside(const fs::path& file) {
    const fs::path aside = asideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        std::cerr << "tivela: the profile " << file << " cannot be read, nor moved aside: " << ec.message()
                  << '\n';
        return;
    }
    syncFolder();
    std::cerr << "tivela: the profile " << file << " cannot be read; it is kept as " << aside << '\n';
}

fs::path FileStore::asideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (!present(candidate)) return candidate;
    }
}

bool FileStore::fail(const fs::path& file, int error) {
    if (!_failing) std::cerr << "tivela: could not save " << file << ": " << std::strerror(error) << '\n';
    _failing = true;
    return false;
}

}  // namespace tivela
