#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/ShopItem.hpp"

namespace tivela {

// The shop's live catalogue (`DATA` of `ShopInfo`): the section lists, in
// display order, and one record per item, in catalogue order. Buying,
// finding and equipping change the records in place; the profile stores the
// whole of it.
class ShopCatalogue {
public:
    struct Section {
        std::string key;
        std::vector<std::string> entries;
    };

    ShopCatalogue() = default;
    ShopCatalogue(std::vector<Section> sections, std::vector<ShopItem> items)
        : _sections(std::move(sections)), _items(std::move(items)) {}

    // The item of that key, or null (a section key or an unknown one).
    ShopItem* item(std::string_view key);
    const ShopItem* item(std::string_view key) const;
    // The section list of that key, or null.
    std::vector<std::string>* section(std::string_view key);
    const std::vector<std::string>* section(std::string_view key) const;
    bool isSection(std::string_view key) const { return section(key) != nullptr; }

    std::vector<Section>& sections() { return _sections; }
    const std::vector<Section>& sections() const { return _sections; }
    std::vector<ShopItem>& items() { return _items; }
    const std::vector<ShopItem>& items() const { return _items; }

    // The whole record: the section lists, then every item record.
    nlohmann::ordered_json toJson() const;

private:
    std::vector<Section> _sections;
    std::vector<ShopItem> _items;
};

}  // namespace tivela
