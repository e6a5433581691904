#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tivela {

class DisplayObject;
struct ShopItem;

// Turns the shop's levels into what the game uses: the levels the run reads
// (plain and eased), the run parameters that follow from them, the price of
// the next level, buying (paying, levelling, the O2 a plant brings, the items
// the new O2 level unlocks), the costume worn and the plant an egg holds.
// Class-wide: the levels themselves live in `ShopInfo::DATA`.
class Upgrades {
public:
    // Price factor by level, over 200: a level's price is base × PRICE_LIST[level] / 200.
    static constexpr std::array<int, 6> PRICE_LIST{200, 750, 1800, 6000, 15000, 1};

    // An item that an O2 rise has just made buyable, with the section it is shown in.
    struct UnlockedItem {
        std::string section;
        std::string key;
        bool operator==(const UnlockedItem&) const = default;
    };

    // What a purchase asks of the hints, the missions and the shop screen.
    // They are filled in as those modules arrive; an empty one answers no
    // (no hint shown, no mission above its total) or does nothing.
    struct Hooks {
        // Shows a hint; true if it was shown.
        bool (*showHint)(std::string_view id, bool always, bool top, bool noOkBtn, bool noom) = nullptr;
        // A hint panel is open.
        bool (*hintDisplayed)() = nullptr;
        // An active mission of this type has a total at most `value`.
        bool (*isAboveTotal)(int type, int value) = nullptr;
        // Completes every active mission of the type.
        void (*completeMission)(int type) = nullptr;
        // Progress for missions of the type (negative values advance them).
        void (*updateMission)(int type, double value) = nullptr;
        // The shop's row of newly unlocked item buttons, shown under the hint;
        // it goes when the hint does.
        void (*showUnlocked)(const std::vector<UnlockedItem>& row) = nullptr;
    };
    static Hooks hooks;

    enum class Purchase {
        BOUGHT,
        UNKNOWN,      // no such item, or not one that is bought this way
        SOLD_OUT,
        COMING_SOON,
        UNDISCOVERED,  // a plant not found yet
        NO_CUBES,
        NO_SEEDS,
        NO_O2,  // the planet's O2 level is below the item's need
    };

    // The costume worn.
    static inline std::string costumeName = "normal";

    // The level bought (0 for an unknown item), and the eased level
    // 5 × sin(level / 5 × π / 2) that rises fast and flattens at the top.
    static int getRealLevelOf(std::string_view name);
    static double getLevelOf(std::string_view name);

    // Run parameters. S = `Root::SCALE`.
    // Loss of lift of the held jump: 1.4 − 0.3 × eased "jump".
    static double jumpReducer();
    // Rise speed on the surf: −(10 + 3 × "surf_speed") × S.
    static double surfSpeedY();
    // Flip rotation per base step, whole degrees: 10 + 1.8 × eased "spin".
    static int spinStep();
    // The magnet's reach: (300 + 75 × eased "m.radius") × S.
    static double magnetRadius();
    // Seconds of the "shield", "magnet" or "surf" form: 4 + 2 × level + 0 to 2 + bonus.
    static double transformationTime(std::string_view name, double bonus = 0);
    // A trick or an animal is owned once bought.
    static bool owned(std::string_view name) { return getRealLevelOf(name) > 0; }
    // The grass clips' frame: level of "grass" + 1.
    static int grassFrame() { return getRealLevelOf("grass") + 1; }

    // The next level's price from the record's base price and level.
    static void setPrice(ShopItem& record);
    // The record's price at its level, from the catalogue record's price
    // (which is that of the catalogue's level).
    static void priceFromCatalogue(ShopItem& record, const ShopItem& catalogue);
    // The profile's `upgrades` entry (null: none). Saved progress replaces the
    // catalogue's; prices always follow the catalogue.
    static void load(const nlohmann::ordered_json* upgrades);

    // Buys the next level of an upgrade, trick, animal or plant.
    static Purchase buyUpgrade(std::string_view name);
    // Buys a costume (it is then owned, not yet worn).
    static Purchase buyCostume(std::string_view name);
    // Puts an owned costume on; false for any other key.
    static bool equipped(std::string_view name);
    // A new figure of the costume worn, or null when its art is not loaded.
    static std::shared_ptr<DisplayObject> currentCostume();

    // The plant an egg of this rarity holds; empty when no plant qualifies.
    static std::string_view findPlant(int rarity);
    // The upgrades, animals and tricks whose O2 need lies in (before, now], in shop order.
    static std::vector<UnlockedItem> unlockedItems(int before, int now);

    // The menu's questions.
    static bool allPlantsMaxed();
    static bool allUpgradeMaxed();
    static bool allCostumesOut();
    static bool allTricksOut();
    static bool trickBought();

    // The costume worn back to "normal" (a new game in the same process).
    static void reset() { costumeName = "normal"; }

private:
    static void showO2Needed();
    static void unlockNotice(int before);
    static bool showHint(std::string_view id, bool always = false, bool top = false);
};

}  // namespace tivela
