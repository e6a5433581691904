#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/ShopCatalogue.hpp"

namespace tivela {

// The shop's catalogue as the game holds it: `DATA`, the live records that
// buying changes and the profile stores whole, and the art of each plant
// (`PLANT`) and costume (`COSTUME`). The rules that act on the records live
// in `Upgrades`; the shipped tables are in ShopCatalogueData.cpp.
struct ShopInfo {
    struct Art {
        std::string_view key;
        std::string_view className;  // the editor-made class drawn for it
    };

    static ShopCatalogue DATA;
    static const std::vector<Art> PLANT;    // every plant, in catalogue order
    static const std::vector<Art> COSTUME;  // every costume, in catalogue order

    // The catalogue as a new player finds it; never changed.
    static const ShopCatalogue& shipped();
    // `DATA` back to the shipped catalogue (a new game in the same process).
    static void reset() { DATA = shipped(); }
    // The profile's `upgrades` entry.
    static nlohmann::ordered_json serialize() { return DATA.toJson(); }
    // The art class of a plant or costume key; empty for an unknown one.
    static std::string_view plantArt(std::string_view key) { return artOf(PLANT, key); }
    static std::string_view costumeArt(std::string_view key) { return artOf(COSTUME, key); }

private:
    static std::string_view artOf(const std::vector<Art>& list, std::string_view key);
};

}  // namespace tivela
