/*
 * Reads and changes the item records in `ShopInfo::DATA`, where a level is the source of nearly
 * everything else: run parameters are computed from it on each call, and price and O2 need are
 * brought up to date when it changes. `load` rebuilds the records from the catalogue plus saved
 * progress, and `buyUpgrade` moves one record up a level, then reports to hints and missions
 * through `hooks`. Costumes have no level to raise here: they are owned when sold out, and `wear`
 * keeps one of them on. Successful purchases and costume changes end by saving the player.
 */
#include "game/Upgrades.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "assets/AssetLibrary.hpp"
#include "base/Callback.hpp"
#include "enums/ESound.hpp"
#include "game/Tutorial.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/ShopInfo.hpp"
#include "platform/Platform.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr int SHOP_CHANNEL = 5;
constexpr double BUY_VOLUME = 0.8;
// Plants that no egg holds.
constexpr std::array<std::string_view, 3> NOT_IN_EGGS{"dleish", "kabana", "elaguis"};
// The order here is the order of the row that `unlockedItems` returns.
constexpr std::array<std::string_view, 3> UNLOCK_SECTIONS{"upgrades", "animals", "tricks"};

// An unknown section gives a shared empty list, so the reference stays valid and callers can loop
// without a check.
const std::vector<std::string>& sectionOf(std::string_view key) {
    static const std::vector<std::string> none;
    const std::vector<std::string>* list = ShopInfo::DATA.section(key);
    return list ? *list : none;
}

bool inSection(std::string_view section, std::string_view key) {
    const auto& list = sectionOf(section);
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The records of a section's entries that are items.
std::vector<const ShopItem*> itemsIn(std::string_view section) {
    // The pointers lead into `ShopInfo::DATA` and are borrowed for the caller's loop. Keys without
    // a record are left out, so the `all…` checks below do not count them.
    std::vector<const ShopItem*> items;
    for (const std::string& key : sectionOf(section))
        if (const ShopItem* item = ShopInfo::DATA.item(key)) items.push_back(item);
    return items;
}

// Saved values are outside input: a key that is missing or of the wrong kind counts as absent.
std::optional<bool> savedFlag(const nlohmann::ordered_json& saved, const char* name) {
    const auto found = saved.find(name);
    // The type is tested first because `get<bool>` throws on a value of another kind.
    if (found == saved.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

// A level: a whole number (or a real with no fraction), clamped to [0, levelMax].
std::optional<int> savedLevel(const nlohmann::ordered_json& saved, int levelMax) {
    const auto found = saved.find("level");
    if (found == saved.end() || !found->is_number()) return std::nullopt;
    const double value = found->get<double>();  // exact for every level in range; huge ones clamp
    // 3.0 passes, 2.5 is refused and the catalogue's level stands. This must come before the cast,
    // since turning a NaN or an infinity into an int is undefined.
    if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
    // With a maximum of 5, a saved 99 becomes 5 and a saved -3 becomes 0.
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(levelMax)));
}

// The catalogue's record with the player's progress from the saved one. The
// item's nature (price, currency, levelMax, O2 value, rarity…) stays the
// catalogue's; what is taken is checked so that it cannot contradict it.
ShopItem restored(const ShopItem& shipped, const nlohmann::ordered_json& saved) {
    // Starting from the catalogue's copy, not the live record, means that loading twice does not
    // double a need twice.
    ShopItem record = shipped;
    if (record.level) {
        if (auto level = savedLevel(saved, record.levelMax.value_or(0))) record.level = *level;
        // The need doubles with every level bought.
        if (record.o2need) record.o2need = *shipped.o2need << *record.level;
        // Worked out from the level, so a saved "soldOut" that disagrees with it has no effect on
        // levelled items.
        record.soldOut = record.atLevelMax() ? std::optional<bool>(true) : std::nullopt;
    }
    if (record.found) {
        if (auto found = savedFlag(saved, "found")) record.found = *found;
        // Only a found plant can be bought.
        if (record.level > shipped.level) record.found = true;
    }
    if (record.equipped) {
        // A costume once owned stays owned; only an owned one can be worn.
        record.soldOut = savedFlag(saved, "soldOut").value_or(false) || shipped.isSoldOut();
        // Depends on the ownership settled just above: a save that says worn but not owned gives a
        // costume that is off.
        record.equipped = savedFlag(saved, "equipped").value_or(*shipped.equipped) && *record.soldOut;
    }
    Upgrades::priceFromCatalogue(record, shipped);
    return record;
}

// Marks the one costume worn; every other record with an `equipped` field is taken off.
void wear(std::string_view name) {
    // Ownership is not checked here; `load` and `equipped` see to that before they call.
    Upgrades::costumeName = std::string(name);
    for (ShopItem& item : ShopInfo::DATA.items())
        if (item.equipped) item.equipped = item.key == name;
}

}  // namespace

Upgrades::Hooks Upgrades::hooks;

int Upgrades::getRealLevelOf(std::string_view name) {
    const ShopItem* item = ShopInfo::DATA.item(name);
    return item ? item->level.value_or(0) : 0;
}

double Upgrades::getLevelOf(std::string_view name) {
    // Level 1 gives 5 × sin 18° ≈ 1.55, level 2 about 2.94 and level 5 exactly 5. The curve peaks
    // at 5 and would fall again beyond it.
    return 5 * std::sin(getRealLevelOf(name) / 5.0 * std::numbers::pi / 2);
}

double Upgrades::jumpReducer() { return 1.4 - 0.3 * getLevelOf("jump"); }

// Negative is up: level 2 gives -16 × S.
double Upgrades::surfSpeedY() { return -(10 + 3 * getRealLevelOf("surf_speed")) * Root::SCALE; }

// The cast drops the fraction: level 1 gives 10 + 1.8 × 1.55 ≈ 12.8, so 12 degrees.
int Upgrades::spinStep() { return static_cast<int>(10 + 1.8 * getLevelOf("spin")); }

double Upgrades::magnetRadius() { return (300 + 75 * getLevelOf("m.radius")) * Root::SCALE; }

double Upgrades::transformationTime(std::string_view name, double bonus) {
    // Uses the plain level, not the eased one. Level 3 without a bonus lasts 10 to 12 seconds, and
    // the random part is drawn anew on each call.
    return 4 + 2 * getRealLevelOf(name) + Platform::current().random().next() * 2 + bonus;
}

void Upgrades::setPrice(ShopItem& record) {
    // Seed prices do not grow with the level.
    if (record.pricedInSeeds()) return;
    const int level = std::clamp(record.level.value_or(0), 0, static_cast<int>(PRICE_LIST.size()) - 1);
    // At level 0 the price is the base itself, since the first factor is 200 over 200.
    if (level == 0) {
        record.basePrice = record.price;
        return;
    }
    // Without a base, the price is taken to be still that of the level below, as it is in
    // `buyUpgrade`, which raises the level before calling. A price of 750 on reaching level 2
    // gives 200 × 750 / 750 = 200.
    if (!record.basePrice)
        record.basePrice = 200.0 * record.price / PRICE_LIST[static_cast<std::size_t>(level - 1)];
    // For a base of 200, level 1 gives 750, which stands. Level 2 gives 1800, which is above 1000
    // and goes to the nearest 500: 2000.
    const double raw = *record.basePrice * PRICE_LIST[static_cast<std::size_t>(level)] / 200;
    // Down to a multiple of 50 (the small tolerance keeps 599.999… from becoming 550),
    // then above 1000 to the nearest multiple of 500, halves up.
    double price = std::floor(raw / 50 + 1e-9) * 50;
    if (price > 1000) price = std::floor(price / 500 + 0.5) * 500;
    record.price = static_cast<int>(std::min(price, static_cast<double>(std::numeric_limits<int>::max())));
}

void Upgrades::priceFromCatalogue(ShopItem& record, const ShopItem& catalogue) {
    // A catalogue price of 0 leaves the record's price and base untouched.
    if (catalogue.price == 0) return;
    record.price = catalogue.price;
    if (catalogue.pricedInSeeds()) return;
    const int level = std::clamp(catalogue.level.value_or(0), 0, static_cast<int>(PRICE_LIST.size()) - 1);
    // Undoes the factor of the catalogue's own level, so that `setPrice` can apply the one for the
    // player's level. A catalogue price of 750 at level 1 gives a base of 200, and a player at
    // level 2 then pays 2000.
    record.basePrice = 200.0 * catalogue.price / PRICE_LIST[static_cast<std::size_t>(level)];
    setPrice(record);
}

void Upgrades::load(const nlohmann::ordered_json* upgrades) {
    // With no saved object nothing changes, the costume included.
    if (!upgrades || !upgrades->is_object()) return;
    std::string worn;
    for (const auto& [key, saved] : upgrades->items()) {
        // Section lists, unknown keys and records that are not records are ignored.
        const ShopItem* shipped = ShopInfo::shipped().item(key);
        ShopItem* live = ShopInfo::DATA.item(key);
        if (!shipped || !live || !saved.is_object()) continue;
        *live = restored(*shipped, saved);
        if (live->equipped.value_or(false)) worn = key;  // the last one saved as worn wins
    }
    // No accepted record was worn, for instance because the saved costume was not owned.
    if (worn.empty()) {
        // Keep whichever owned costume is on, or fall back to the one every player owns.
        const auto& items = ShopInfo::DATA.items();
        const auto on = std::find_if(items.begin(), items.end(), [](const ShopItem& i) {
            return i.equipped.value_or(false) && i.isSoldOut();
        });
        worn = on == items.end() ? "normal" : on->key;
    }
    // Runs after the loop because several records may have come back as worn; this leaves one on.
    wear(worn);
}

// The refusals come before the first change, so a refused purchase leaves money, level and O2 as
// they were. Their order decides the answer when several apply: an item at its top level is
// SOLD_OUT even if the player is also short of cubes.
Upgrades::Purchase Upgrades::buyUpgrade(std::string_view name) {
    ShopItem* item = ShopInfo::DATA.item(name);
    if (!item || !item->level || !item->levelMax) return Purchase::UNKNOWN;
    if (item->comingSoon.value_or(false)) return Purchase::COMING_SOON;
    if (item->isSoldOut() || item->atLevelMax()) return Purchase::SOLD_OUT;
    // An item without a `found` field does not have to be discovered.
    if (!item->found.value_or(true)) return Purchase::UNDISCOVERED;
    if (item->pricedInSeeds() ? item->price > Player::seed : item->price > Player::coins)
        return item->pricedInSeeds() ? Purchase::NO_SEEDS : Purchase::NO_CUBES;
    if (item->o2need && *item->o2need > Player::o2level) return Purchase::NO_O2;

    SoundManager::instance().playFX(ESound::BUY_UPGRADE, SHOP_CHANNEL, false, BUY_VOLUME);
    // The need now stands for the following level, in step with the shift in `restored`, which
    // gives the same number after a reload.
    if (item->o2need) *item->o2need *= 2;
    if (item->pricedInSeeds())
        Player::seed -= item->price;
    else
        Player::coins -= item->price;
    // Comes after the payment, which needs the old price, and before `setPrice`, which works from
    // the new level.
    item->level = *item->level + 1;
    setPrice(*item);
    GAnalytics::trackEventWithValue("upgrade", name, *item->level);
    if (item->atLevelMax()) item->soldOut = true;

    // Compares the need already doubled: with a need of 40 and an O2 level of 50 the purchase goes
    // through, but the next level needs 80 and the hint is due. An item just sold out has no next
    // level to warn about.
    const bool shortOfO2 = item->o2need && *item->o2need > Player::o2level && !item->isSoldOut();
    if (shortOfO2 && Tutorial::isValid("O2needed")) {
        // The hint unlocks the screen when it closes; a refused hint unlocks it at once.
        Root::lockScreen();
        Tween::delayedCall(0.8, Callback::of<&Upgrades::showO2Needed>());
    }
    if (item->isPlant()) {
        // Kept so that `unlockNotice` can tell which needs the rise has crossed.
        const int before = Player::o2level;
        Player::o2level += *item->o2;
        const bool o2Reached = hooks.isAboveTotal && hooks.isAboveTotal(MissionList::B_O2, Player::o2level);
        if (o2Reached && hooks.completeMission) hooks.completeMission(MissionList::B_O2);
        showHint("O2unlock");
        unlockNotice(before);
    }
    if (inSection("tricks", name) && hooks.updateMission) hooks.updateMission(MissionList::B_TRICK, -1);
    if (name == "backFlip" || name == "frontFlip") showHint(name);
    // Saved last, so that the profile holds the payment, the new level and the added O2 together.
    Player::save();
    return Purchase::BOUGHT;
}

void Upgrades::showO2Needed() {
    // An empty hook also answers false, so the screen locked by `buyUpgrade` does not stay locked.
    if (!showHint("O2needed", false, true)) Root::unlockScreen();
}

std::vector<Upgrades::UnlockedItem> Upgrades::unlockedItems(int before, int now) {
    std::vector<UnlockedItem> row;
    for (std::string_view section : UNLOCK_SECTIONS) {
        for (const std::string& key : sectionOf(section)) {
            const ShopItem* item = ShopInfo::DATA.item(key);
            // Open below, closed above: when O2 goes from 40 to 80, a need of 40 was met before
            // and is left out, while 80 is reported.
            if (item && item->o2need && before < *item->o2need && *item->o2need <= now)
                row.push_back({std::string(section), key});
        }
    }
    return row;
}

void Upgrades::unlockNotice(int before) {
    // An open hint panel has priority; `buyUpgrade` asks for "O2unlock" just before this call.
    if (DebugParam::noHint || (hooks.hintDisplayed && hooks.hintDisplayed())) return;
    const std::vector<UnlockedItem> row = unlockedItems(before, Player::o2level);
    if (row.empty()) return;
    // The row goes away with its hint: without the hint it would never go.
    if (!showHint(row.size() == 1 ? "itemUnlocked" : "itemListUnlocked", true, true)) return;
    if (hooks.showUnlocked) hooks.showUnlocked(row);
}

bool Upgrades::showHint(std::string_view id, bool always, bool top) {
    return hooks.showHint && hooks.showHint(id, always, top, false, false);
}

Upgrades::Purchase Upgrades::buyCostume(std::string_view name) {
    ShopItem* item = ShopInfo::DATA.item(name);
    // The `equipped` field is what marks a record as a costume, whether its value is true or
    // false.
    if (!item || !item->equipped) return Purchase::UNKNOWN;
    if (item->isSoldOut()) return Purchase::SOLD_OUT;
    if (item->price > Player::coins) return Purchase::NO_CUBES;
    GAnalytics::trackEvent("upgrade", "buyCostume");
    Player::coins -= item->price;
    item->soldOut = true;
    SoundManager::instance().playFX(ESound::UNLOCK, SHOP_CHANNEL, false, BUY_VOLUME);
    Player::save();
    return Purchase::BOUGHT;
}

bool Upgrades::equipped(std::string_view name) {
    const ShopItem* item = ShopInfo::DATA.item(name);
    if (!item || !item->equipped || !item->isSoldOut()) return false;
    wear(name);
    Player::save();
    return true;
}

std::shared_ptr<DisplayObject> Upgrades::currentCostume() {
    return AssetLibrary::instance().create(ShopInfo::costumeArt(costumeName));
}

std::string_view Upgrades::findPlant(int rarity) {
    const ShopItem* surf = ShopInfo::DATA.item("sorfit");
    // Rarity 0 gives this plant until it is found; after that the draw below decides.
    if (rarity == 0 && surf && !surf->found.value_or(false)) return surf->key;
    std::vector<std::string_view> candidates;
    for (const ShopInfo::Art& plant : ShopInfo::PLANT) {
        const ShopItem* item = ShopInfo::DATA.item(plant.key);
        if (!item || item->rarity != rarity) continue;
        if (std::find(NOT_IN_EGGS.begin(), NOT_IN_EGGS.end(), plant.key) != NOT_IN_EGGS.end()) continue;
        candidates.push_back(plant.key);
    }
    if (candidates.empty()) return {};
    const auto pick = static_cast<std::size_t>(Platform::current().random().next() * candidates.size());
    // With 4 candidates a draw of 0.6 gives 2.4, so index 2. The `min` keeps a draw that reaches
    // the size within the list.
    return candidates[std::min(pick, candidates.size() - 1)];
}

bool Upgrades::allPlantsMaxed() {
    return std::all_of(ShopInfo::PLANT.begin(), ShopInfo::PLANT.end(), [](const ShopInfo::Art& plant) {
        const ShopItem* item = ShopInfo::DATA.item(plant.key);
        // A plant without a record counts as not maxed, unlike in the section checks below.
        return item && item->atLevelMax();
    });
}

bool Upgrades::allUpgradeMaxed() {
    const auto items = itemsIn("upgrades");
    // An empty section answers true, as `all_of` does on an empty range.
    return std::all_of(items.begin(), items.end(), [](const ShopItem* i) { return i->atLevelMax(); });
}

bool Upgrades::allCostumesOut() {
    const auto items = itemsIn("costumes");
    return std::all_of(items.begin(), items.end(), [](const ShopItem* i) { return i->isSoldOut(); });
}

bool Upgrades::allTricksOut() {
    const auto items = itemsIn("tricks");
    return std::all_of(items.begin(), items.end(), [](const ShopItem* i) { return i->isSoldOut(); });
}

bool Upgrades::trickBought() {
    const auto items = itemsIn("tricks");
    // An empty section answers false here, the opposite of `allTricksOut`.
    return std::any_of(items.begin(), items.end(), [](const ShopItem* i) { return i->isSoldOut(); });
}

}  // namespace tivela
