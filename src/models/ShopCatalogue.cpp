/*
 * Finds shop records and section lists by key and writes the catalogue as one JSON object. Lookups
 * return pointers into its own vectors, so adding or removing entries can leave them dangling.
 */
#include "models/ShopCatalogue.hpp"

#include <algorithm>

namespace tivela {

namespace {
// A const list gives a const pointer, so one template serves both overloads; the first match wins.
template <class List>
auto* findKey(List& list, std::string_view key) {
    const auto found = std::find_if(list.begin(), list.end(), [key](const auto& e) { return e.key == key; });
    return found == list.end() ? nullptr : &*found;
}
}  // namespace

ShopItem* ShopCatalogue::item(std::string_view key) { return findKey(_items, key); }

const ShopItem* ShopCatalogue::item(std::string_view key) const { return findKey(_items, key); }

std::vector<std::string>* ShopCatalogue::section(std::string_view key) {
    Section* found = findKey(_sections, key);
    return found ? &found->entries : nullptr;
}

const std::vector<std::string>* ShopCatalogue::section(std::string_view key) const {
    const Section* found = findKey(_sections, key);
    return found ? &found->entries : nullptr;
}

nlohmann::ordered_json ShopCatalogue::toJson() const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const Section& s : _sections) record[s.key] = s.entries;
    // Items share the object with the sections, so an item named like a section would overwrite
    // its list.
    for (const ShopItem& i : _items) record[i.key] = i.toJson();
    return record;
}

}  // namespace tivela
