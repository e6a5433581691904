#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/Store.hpp"

namespace tivela {

// Records kept in memory, with the folder a file store would use.
class MemoryStore final : public Store {
public:
    explicit MemoryStore(std::filesystem::path folder) : _folder(std::move(folder)) {}
    std::filesystem::path folder() const override { return _folder; }
    std::optional<std::string> read(std::string_view name) override;
    bool write(std::string_view name, std::string_view content) override;

private:
    std::filesystem::path _folder;
    std::map<std::string, std::string, std::less<>> _records;
};

}  // namespace tivela
