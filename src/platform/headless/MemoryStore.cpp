/*
 * Keeps whole records in a map for the life of the object; a write replaces the earlier content,
 * and a name never written reads as nullopt, not as an empty string.
 */
#include "platform/headless/MemoryStore.hpp"

namespace tivela {

std::optional<std::string> MemoryStore::read(std::string_view name) {
    auto it = _records.find(name);
    if (it == _records.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::write(std::string_view name, std::string_view content) {
    _records[std::string(name)] = std::string(content);
    return true;
}

}  // namespace tivela
