/*
 * Starts the live shop as a separate copy of the shipped catalogue and finds art by key.
 */
#include "models/ShopInfo.hpp"

namespace tivela {

ShopCatalogue ShopInfo::DATA = ShopInfo::shipped();

std::string_view ShopInfo::artOf(const std::vector<Art>& list, std::string_view key) {
    for (const Art& a : list)
        if (a.key == key) return a.className;
    return {};
}

}  // namespace tivela
