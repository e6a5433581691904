#pragma once

#include <filesystem>

#include "platform/WebRequests.hpp"
#include "platform/local/ServiceJournal.hpp"

namespace tivela {

// Web requests kept on this device: each POST becomes one JSON line of
// `posts.jsonl` in the profile folder ({"host", "path", "field", "value"}).
class LocalWeb final : public WebRequests {
public:
    static constexpr const char* FILE_NAME = "posts.jsonl";

    LocalWeb(std::filesystem::path folder, ServiceJournal& journal)
        : _folder(std::move(folder)), _journal(journal) {}

    void post(std::string_view host, std::string_view path, std::string_view field, std::string_view value) override;

private:
    std::filesystem::path _folder;
    ServiceJournal& _journal;
};

}  // namespace tivela
