/*
 * Writes one shop item as a JSON object, in a fixed field order, leaving out the fields its kind
 * lacks.
 */
#include "models/ShopItem.hpp"

namespace tivela {

namespace {
template <class T>
void put(nlohmann::ordered_json& record, const char* name, const std::optional<T>& field) {
    // Tests presence, not value, so a stored false or 0 is still written.
    if (field) record[name] = *field;
}
}  // namespace

nlohmann::ordered_json ShopItem::toJson() const {
    // The item's key is not inside; `ShopCatalogue::toJson` uses it as the record's name.
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["price"] = price;
    put(record, "seed", seed);
    put(record, "level", level);
    put(record, "levelMax", levelMax);
    put(record, "o2need", o2need);
    put(record, "comingSoon", comingSoon);
    put(record, "found", found);
    put(record, "unlockPrice", unlockPrice);
    put(record, "o2", o2);
    put(record, "rarity", rarity);
    put(record, "soldOut", soldOut);
    put(record, "equipped", equipped);
    put(record, "basePrice", basePrice);
    return record;
}

}  // namespace tivela
