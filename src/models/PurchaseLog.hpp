#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tivela {

// The shop's purchases as they are made, with the balances after each, for
// the run report (which stamps each with its tick).
struct PurchaseLog {
    struct Purchase {
        std::string key;
        std::string kind;  // "upgrade", "plant", "unlock", "costume" or "equip"
        int level;
        int cubes;
        int seeds;
    };

    static inline std::vector<Purchase> purchases;

    static void bought(std::string_view key, std::string_view kind, int level, int cubes, int seeds) {
        purchases.push_back({std::string(key), std::string(kind), level, cubes, seeds});
    }
    static void clear() { purchases.clear(); }
};

}  // namespace tivela
