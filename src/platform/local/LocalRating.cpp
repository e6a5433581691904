/*
 * Remembers which version the player last rated, by saving the version string when the store page
 * is asked for and comparing it at the next start. Without a folder the answer lasts only as long
 * as the object.
 */
#include "platform/local/LocalRating.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/RecordText.hpp"

namespace tivela {

namespace {
using Json = nlohmann::ordered_json;
}

LocalRating::LocalRating(std::filesystem::path folder, std::string version, ServiceJournal& journal)
    : _store(std::move(folder)), _version(std::move(version)), _journal(journal) {
    if (_store.folder().empty()) return;
    const std::optional<std::string> text = _store.read(STORE_NAME);
    const std::optional<Json> record = text ? RecordText::parse(*text) : std::nullopt;
    if (!record) return;
    const auto rated = record->find("rated");
    // The strings must match exactly: a record of "1.2" leaves version "1.3" unrated. A missing or
    // non-string entry also counts as unrated.
    _rated = rated != record->end() && rated->is_string() && rated->get_ref<const std::string&>() == _version;
}

void LocalRating::openStore(std::string_view storeLink) {
    _journal.add("rating", "openStore", storeLink);
    _rated = true;
    // Replaces the record, so only the latest rated version is kept.
    if (!_store.folder().empty()) _store.write(STORE_NAME, Json{{"rated", _version}}.dump(1, '\t'));
}

}  // namespace tivela
