#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tivela {

// The persistent local store: records opened by name, each one text, written
// whole and flushed. `folder` is where the platform keeps them.
class Store {
public:
    virtual ~Store() = default;
    virtual std::filesystem::path folder() const = 0;
    // None when there is no record; throws std::runtime_error, naming the file
    // and why, when one is there that the game may not read (nothing is touched).
    virtual std::optional<std::string> read(std::string_view name) = 0;
    // True once the record is safely kept.
    virtual bool write(std::string_view name, std::string_view content) = 0;
    // The record last read had to be repaired: its original is kept aside,
    // never to be overwritten. Stores that keep nothing on disk have nothing
    // to keep.
    virtual bool keepAside(std::string_view /*name*/) { return false; }
    // Takes the folder for this game alone, for as long as the store lives,
    // before anything is read or written; answers why it cannot (another game
    // runs on it), or nothing.
    virtual std::string claim() { return {}; }
    // The record that answered the last read holds no profile: it goes aside
    // as damage and the backup answers instead (none when there is none).
    virtual std::optional<std::string> refuse(std::string_view /*name*/) { return std::nullopt; }
    // The last write failed: whatever ends the game must not end as if all was kept.
    virtual bool lastWriteFailed() const { return false; }
};

}  // namespace tivela
