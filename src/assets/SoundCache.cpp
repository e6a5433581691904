/*
 * Stores rendered samples as raw floats without a header, in a file named by class and key. The
 * key hashes the synthesiser's version, the class name and the sound file's bytes, so a change in
 * them leads to another name and thus a miss. Neither `read` nor `write` takes the lock: a caller
 * that needs exclusion holds it around them. A file that cannot be opened or read counts as a
 * miss.
 */
#include "assets/SoundCache.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "assets/Synthesiser.hpp"

namespace tivela {

std::filesystem::path SoundCache::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tivela" / "sound";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "tivela" / "sound";
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / "tivela-sound-cache";
}

// Blocks until the present holder lets go. If the file cannot be opened or locked, `_fd` stays -1
// and the caller goes on without a lock.
SoundCache::Lock::Lock(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd >= 0 && ::flock(_fd, LOCK_EX) != 0) {
        ::close(_fd);
        _fd = -1;
    }
}

SoundCache::Lock::~Lock() {
    if (_fd < 0) return;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
}

SoundCache::Lock SoundCache::lock(std::string_view className) const {
    // Built directly in the caller's variable, so no temporary is destroyed on the way and unlocks
    // early.
    return Lock(_folder / (std::string(className) + ".lock"));
}

std::string SoundCache::keyOf(std::string_view className, std::string_view fileBytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
    const auto add = [&h](std::string_view bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    };
    add(std::to_string(Synthesiser::VERSION));
    add(className);
    add(fileBytes);
    // 16 hex digits and the closing null. `write` counts on that length when it looks for old
    // entries.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::filesystem::path SoundCache::fileOf(std::string_view className, const std::string& key) const {
    return _folder / (std::string(className) + "-" + key + ".pcm");
}

std::optional<Pcm> SoundCache::read(std::string_view className, const std::string& key) const {
    std::ifstream in(fileOf(className, key), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto bytes = static_cast<std::size_t>(in.tellg());
    // With no header to go by, the size is checked instead: anything but whole frames is a miss.
    if (bytes == 0 || bytes % (sizeof(float) * AudioDevice::CHANNELS) != 0) return std::nullopt;
    Pcm pcm;
    pcm.samples.resize(bytes / sizeof(float));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(pcm.samples.data()), static_cast<std::streamsize>(bytes))) return std::nullopt;
    return pcm;
}

void SoundCache::write(std::string_view className, const std::string& key, const Pcm& pcm) const {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    const std::string prefix = std::string(className) + "-";
    for (const auto& item : std::filesystem::directory_iterator(_folder, ec)) {
        const std::string name = item.path().filename().string();
        // The length test spares classes whose names only begin alike: an entry of "Cat" has 4 +
        // 16 + 4 = 24 characters, one of "Cat-Big" has 28.
        if (name.starts_with(prefix) && name.ends_with(".pcm") && name.size() == prefix.size() + 16 + 4)
            std::filesystem::remove(item.path(), ec);
    }
    const auto target = fileOf(className, key);
    auto temporary = target;
    // The random suffix keeps two writers from sharing a temporary file.
    temporary += ".part" + std::to_string(std::random_device{}());
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pcm.samples.data()),
                  static_cast<std::streamsize>(pcm.samples.size() * sizeof(float)));
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace tivela
