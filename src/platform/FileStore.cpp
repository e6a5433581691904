/*
 * Keeps each named record as a JSON file in one folder, with a backup beside it, and survives a
 * stop at any point of a write. Reading tries the record, then the backup, and remembers in
 * `_answered` which file answered; `refuse` and `keepAside` act on that memory, so they belong
 * right after the `read` of the same name. `keepAside` also marks a record in `_unclean`, which
 * the next `write` consults before it rotates the backup. New content reaches the disk through
 * `replace`, and damaged files leave their place through `moveAside`.
 */
#include "platform/FileStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <iostream>
#include <system_error>

#include "platform/RecordText.hpp"

namespace tivela {

namespace fs = std::filesystem;

namespace {

// Appends to the whole name and keeps the extension: `a.json` with `.bak` gives `a.json.bak`, not
// `a.bak`.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Looks at the link itself, not its target, so a dangling link still counts as a taken name.
bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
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
        // A write may take only part of the content; the loop goes on with the rest.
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
    _answered.clear();
    // No folder is no store: never the current folder by accident.
    if (_folder.empty()) return std::nullopt;
    // A file the game may not read is no damage: nothing is touched, the game stops and says why.
    std::array<ProfileFile, 2> files{ProfileFile::read(recordPath(name), RecordText::MAX_BYTES),
                                     ProfileFile::read(backupPath(name), RecordText::MAX_BYTES)};
    // Both files are checked before `answer` may move either, so an unreadable backup stops the
    // read even when the record is good.
    for (const ProfileFile& file : files) {
        if (file.status == ProfileFile::Status::UNREADABLE) throw std::runtime_error(file.error);
    }
    return answer(name, files);
}

// Works in order of preference, record first. A damaged record is moved away before the backup is
// tried, so the next `write` finds no record to rotate and the good backup stays.
std::optional<std::string> FileStore::answer(std::string_view name, std::array<ProfileFile, 2>& files) {
    const std::array<fs::path, 2> paths{recordPath(name), backupPath(name)};
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].status == ProfileFile::Status::ABSENT) continue;
        if (files[i].status == ProfileFile::Status::READ && isRecord(files[i].content)) {
            _answered = paths[i];
            return std::move(files[i].content);
        }
        moveAside(paths[i], "cannot be read");
    }
    return std::nullopt;
}

// For content that parses but that the caller cannot use. A refused record gives way to the
// backup, which becomes the new `_answered`; refusing that one too ends with nothing, since no
// third file is left to try.
std::optional<std::string> FileStore::refuse(std::string_view name) {
    if (_answered.empty()) return std::nullopt;
    const fs::path refused = _answered;
    _answered.clear();
    moveAside(refused, "holds no profile");
    if (refused != recordPath(name)) return std::nullopt;
    std::array<ProfileFile, 2> files{ProfileFile{}, ProfileFile::read(backupPath(name), RecordText::MAX_BYTES)};
    if (files[1].status == ProfileFile::Status::UNREADABLE) throw std::runtime_error(files[1].error);
    return answer(name, files);
}

bool FileStore::write(std::string_view name, std::string_view content) {
    if (_folder.empty()) return fail(recordPath(name), ENOENT);
    std::error_code ec;
    fs::create_directories(_folder, ec);
    const fs::path record = recordPath(name);
    // What a write stopped half-way left behind.
    for (const fs::path& file : {record, backupPath(name)}) ::unlink(withSuffix(file, ".tmp").c_str());
    // The record being replaced becomes the backup only if it loaded cleanly.
    if (_unclean.find(name) == _unclean.end()) {
        // Rotation rereads the file on disk, so the backup gets what is really there and only if
        // it still parses.
        const ProfileFile previous = ProfileFile::read(record, RecordText::MAX_BYTES);
        if (previous.status == ProfileFile::Status::READ && isRecord(previous.content)) {
            // A failed backup is reported but does not stop the save: the new record matters more.
            // If it then succeeds, `_lastWriteFailed` ends up false.
            if (!replace(backupPath(name), previous.content)) fail(backupPath(name), errno);
        } else if (previous.status != ProfileFile::Status::ABSENT) {
            moveAside(record, "cannot be read");
        }
    }
    if (!replace(record, content)) return fail(record, errno);
    // The mark goes only once the new record is in place. After a failed write it stays, and the
    // next attempt still leaves the good backup alone.
    if (const auto unclean = _unclean.find(name); unclean != _unclean.end()) _unclean.erase(unclean);
    _lastWriteFailed = false;
    return true;
}

bool FileStore::keepAside(std::string_view name) {
    const fs::path record = recordPath(name);
    // Without a remembered answer the record is taken if it is there, else the backup.
    const fs::path file = !_answered.empty() ? _answered : present(record) ? record : backupPath(name);
    const ProfileFile original = ProfileFile::read(file, RecordText::MAX_BYTES);
    if (original.status != ProfileFile::Status::READ) return false;
    // Marked before the copy is tried, so the backup is protected even if the copy fails. A backup
    // that answered needs no mark, as it is not what `write` rotates.
    if (file == record) _unclean.emplace(name);
    const fs::path aside = asideName(file);
    if (!replace(aside, original.content)) return fail(aside, errno);
    std::cerr << "tivela: the profile " << file << " needed repairs; the original is kept as " << aside
              << '\n';
    return true;
}

// An empty answer means success, or nothing to claim. The lock is stored only when it has no
// error, so a failed claim can be tried again.
std::string FileStore::claim() {
    if (_folder.empty() || _lock) return {};
    std::error_code ec;
    fs::create_directories(_folder, ec);
    auto lock = std::make_unique<ProfileLock>(_folder);
    if (!lock->error().empty()) return lock->error();
    _lock = std::move(lock);
    return {};
}

// The temporary file sits beside its target, because a rename is atomic only within one file
// system. A reader finds either the old content or the new, never a mixture. On failure `errno`
// holds the cause for the caller to report.
bool FileStore::replace(const fs::path& target, std::string_view content) {
    const fs::path temporary = withSuffix(target, ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    step(Step::TEMPORARY_OPENED);
    const bool written = writeAll(fd, content);
    if (written) step(Step::TEMPORARY_WRITTEN);
    // Flushed before the rename; otherwise a power cut could leave the new name on a file whose
    // content never reached the disk.
    bool ok = written && ::fsync(fd) == 0;
    // Saved at once, since the `close` and `unlink` below may overwrite `errno`. A failing `close`
    // replaces it only when nothing failed earlier.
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
    // The rename itself lives in the folder and needs its own flush. A failure here answers false
    // although the target already has the new content.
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

// A failed move is only reported, and the file stays where it was; callers carry on either way.
void FileStore::moveAside(const fs::path& file, std::string_view why) {
    const fs::path aside = asideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        std::cerr << "tivela: the profile " << file << ' ' << why << ", nor can it be moved aside: " << ec.message()
                  << '\n';
        return;
    }
    syncFolder();
    std::cerr << "tivela: the profile " << file << ' ' << why << "; it is kept as " << aside << '\n';
}

// Counts up from 1 to the first free name: with `.corrupt-1` and `.corrupt-2` present, the answer
// is `.corrupt-3`.
fs::path FileStore::asideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (!present(candidate)) return candidate;
    }
}

// Answers false so that callers can return it directly. The flag stays set until a `write`
// succeeds.
bool FileStore::fail(const fs::path& file, int error) {
    std::cerr << "tivela: could not save " << file << ": " << std::strerror(error) << '\n';
    _lastWriteFailed = true;
    return false;
}

}  // namespace tivela
