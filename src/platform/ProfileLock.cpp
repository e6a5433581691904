#include "platform/ProfileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tivela {

ProfileLock::ProfileLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A read-only folder or file: a lock on a read-only descriptor holds as well.
    if (_fd < 0 && (errno == EACCES || errno == EROFS)) _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (_fd < 0) return;  // nothing can be written there, by this game or another
    // A file system without locks (some network folders) cannot tell: the game runs.
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    _error = "another game is running on the profile in " + folder.string() + "; close it first";
    ::close(_fd);
    _fd = -1;
}

ProfileLock::~ProfileLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace tivela
