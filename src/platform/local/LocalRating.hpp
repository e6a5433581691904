#pragma once

#include <filesystem>
#include <string>

#include "platform/FileStore.hpp"
#include "platform/RatingExtension.hpp"
#include "platform/local/ServiceJournal.hpp"

namespace tivela {

// The rating extension without a store: opening the store page is journalled,
// never opened, and counts as rating this version, which `rating.json` in the
// profile folder remembers.
class LocalRating final : public RatingExtension {
public:
    static constexpr std::string_view STORE_NAME = "rating";

    LocalRating(std::filesystem::path folder, std::string version, ServiceJournal& journal);

    bool ratedThisVersion() const override { return _rated; }
    void openStore(std::string_view storeLink) override;

private:
    FileStore _store;
    std::string _version;
    ServiceJournal& _journal;
    bool _rated = false;
};

}  // namespace tivela
