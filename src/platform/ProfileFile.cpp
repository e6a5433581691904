/*
 * Reads a whole file into memory under a size cap, turning what can go wrong into a status, with
 * error text where it is unreadable. The descriptor is opened first and then examined, so the kind
 * and size checked belong to the very file that is read.
 */
#include "platform/ProfileFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tivela {

namespace {

// The caller has already ruled out regular files, so what is left at the end is a character or
// block device.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

}  // namespace

ProfileFile ProfileFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    ProfileFile result;
    // Non-blocking: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        result.status = Status::UNREADABLE;
        result.error = "cannot read " + file.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        result.status = Status::UNREADABLE;
        // The text is built before the descriptor is closed, because `close` may overwrite
        // `errno`.
        result.error = "cannot read " + file.string() + ": " +
                       (stated ? "it is " + kindOf(info.st_mode) + ", not a file" : std::strerror(errno));
        ::close(fd);
        return result;
    }
    // A file of exactly `maxBytes` passes; a larger one is refused before a byte is read.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.status = Status::TOO_BIG;
        ::close(fd);
        return result;
    }
    result.status = Status::READ;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no failure, so the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = Status::UNREADABLE;
            result.error = "cannot read " + file.string() + ": " + std::strerror(errno);
            break;
        }
        // Zero bytes mark the end of the file; a short read does not, so the loop goes on until
        // then.
        if (n == 0) break;
        result.content.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the cap all the same.
        if (result.content.size() > maxBytes) {
            result.status = Status::TOO_BIG;
            result.content.clear();
            break;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace tivela
