#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Pcm.hpp"

namespace tivela {

// Synthesised samples kept on disk between starts, keyed by a hash of the
// sound file and the synthesiser's version: a start (every headless test is
// one) reads them instead of making them again. Stored atomically, so that
// games starting at once never read half a file; a missing or unwritable
// folder only costs the synthesis.
class SoundCache {
public:
    // The user's cache folder (XDG_CACHE_HOME or ~/.cache, else the temporary folder).
    static std::filesystem::path defaultFolder();

    // Held while one game makes a sound that others starting at the same time
    // wait for instead of making it too (none when the folder cannot be used).
    class Lock {
    public:
        explicit Lock(const std::filesystem::path& file);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        int _fd = -1;
    };

    explicit SoundCache(std::filesystem::path folder) : _folder(std::move(folder)) {}
    Lock lock(std::string_view className) const;
    static std::string keyOf(std::string_view className, std::string_view fileBytes);
    std::optional<Pcm> read(std::string_view className, const std::string& key) const;
    // Keeps `pcm` under its key and forgets the class's older entries.
    void write(std::string_view className, const std::string& key, const Pcm& pcm) const;

private:
    std::filesystem::path fileOf(std::string_view className, const std::string& key) const;
    std::filesystem::path _folder;
};

}  // namespace tivela
