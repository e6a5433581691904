#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tivela {

// One thing the shop sells: an upgrade, a trick, an animal, a costume or a
// plant. Each kind carries only its own fields, so an absent field means
// "this kind has none" (the shop and the buying rules test for presence:
// an item with `o2` is a plant, one with `o2need` is gated by the O2 level).
struct ShopItem {
    std::string key;
    int price = 0;                    // the next purchase, in cubes or (with `seed`) seeds
    std::optional<bool> seed;         // priced in seeds
    std::optional<int> level;         // levels bought, 0 to levelMax
    std::optional<int> levelMax;      // 1 to 5
    std::optional<int> o2need;        // O2 level needed for the next level
    std::optional<bool> comingSoon;   // shown, never sold
    std::optional<bool> found;        // plants: discovered
    std::optional<int> unlockPrice;   // plants: seeds that discover it
    std::optional<int> o2;            // plants: O2 per level
    std::optional<int> rarity;        // plants: 0 common … 3 legendary
    std::optional<bool> soldOut;      // costumes: owned; others: at levelMax
    std::optional<bool> equipped;     // costumes: worn
    std::optional<double> basePrice;  // the level-0 price the ladder starts from

    bool pricedInSeeds() const { return seed.value_or(false); }
    bool isSoldOut() const { return soldOut.value_or(false); }
    bool isPlant() const { return o2.has_value(); }
    bool atLevelMax() const { return level && levelMax && *level >= *levelMax; }

    // The saved record: every present field, in the catalogue's field order.
    nlohmann::ordered_json toJson() const;
};

}  // namespace tivela
