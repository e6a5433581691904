// The shop's shipped tables: every section list and item record as a new
// player finds them, and the art of each plant and costume. Rows read like
// the design tables; ShopInfo::shipped() turns them into records.

#include <array>

#include "game/Upgrades.hpp"
#include "models/ShopInfo.hpp"

namespace tivela {

namespace {

// Upgrades and tricks: cubes, from level 0, `o2need` doubling at each level.
struct LevelRow {
    const char* key;
    int price;
    int levelMax;
    // Needed for the first level, as these rows start at level 0: a new player's O2 level of 3
    // meets jump's 2 but not surf_speed's 4.
    int o2need;
};
// Animals: seeds, which never change.
struct AnimalRow {
    const char* key;
    int price;
    int levelMax;
    int o2need;
    bool comingSoon;
};
// Costumes: cubes, and no levels, so owning one is recorded by `soldOut` alone.
struct CostumeRow {
    const char* key;
    int price;
    bool soldOut;
    bool equipped;
    // Goes only into the `COSTUME` art list, never into the item record, so it is not saved with
    // the profile.
    const char* art;
};
// Used only in these rows: `plant` turns it into an absent `unlockPrice`, so a 0 never reaches a
// record.
constexpr int NO_UNLOCK = 0;  // a plant that cannot be discovered with seeds
struct PlantRow {
    const char* key;
    int price;
    int level;
    int levelMax;
    bool found;
    int unlockPrice;
    // O2 given per level, so a plant at level 0 adds nothing yet.
    int o2;
    int rarity;
    const char* art;
};

// The array's size is deduced from its rows, so a new row needs no count changed, but it also
// needs its key in the matching list of `sections()` to be displayed there.
constexpr std::array UPGRADES{
    //       key           price  levelMax  o2need
    LevelRow{"jump",        200,   5,        2},
    LevelRow{"surf",        200,   5,        3},
    LevelRow{"surf_speed",  300,   5,        4},
    LevelRow{"spin",        400,   5,        8},
    LevelRow{"shield",      200,   5,        3},
    LevelRow{"magnet",      200,   5,        3},
    LevelRow{"m.radius",    300,   5,        4},
};

// Catalogue order, which is also the order of the saved records; the shop shows the tricks in the
// different order that `sections()` gives.
constexpr std::array TRICKS{
    //       key           price  levelMax  o2need
    LevelRow{"backFlip",    2000,  1,        20},
    LevelRow{"frontFlip",   3000,  1,        30},
    LevelRow{"trick0",      10000, 1,        40},
    LevelRow{"trick1",      15000, 1,        50},
    LevelRow{"trick2",      20000, 1,        60},
    LevelRow{"trick3",      25000, 1,        70},
};

constexpr std::array ANIMALS{
    //        key         seeds  levelMax  o2need  comingSoon
    AnimalRow{"buzzoid",  10,    1,        35,     false},
    AnimalRow{"leptide",  20,    1,        45,     true},
    AnimalRow{"skyrel",   100,   1,        65,     true},
};

// Just one row, "normal", starts both owned and worn, which gives a new player a costume to run
// in.
constexpr std::array COSTUMES{
    //         key       price  soldOut  equipped  art
    CostumeRow{"normal", 0,     true,    true,     "RunAsset"},
    CostumeRow{"cheap",  200,   false,   false,    "AlienCheapCostumeAsset"},
    CostumeRow{"santa",  20000, false,   false,    "AlienSantaCostumeAsset"},
    CostumeRow{"ninja",  20000, false,   false,    "AlienNinjaCostumeAsset"},
    CostumeRow{"fire",   20000, false,   false,    "AlienFireCostumeAsset"},
    CostumeRow{"ice",    20000, false,   false,    "AlienIceCostumeAsset"},
    CostumeRow{"jedi",   20000, false,   false,    "AlienZenCostumeAsset"},
    CostumeRow{"bruce",  20000, false,   false,    "AlienBikeCostumeAsset"},
};

// The three plants at level 1 give 1 O2 each, 3 in all, which has to agree with
// `Player::START_O2LEVEL`. Grass is found too, but at level 0 it adds nothing. A change to the
// starting levels or to the `o2` of those three rows needs the same change there.
constexpr std::array PLANTS{
    //       key          price level levelMax found  unlockPrice o2 rarity art
    PlantRow{"grass",     50,   0,    5,       true,  NO_UNLOCK,  1, 0,     "GrassAsset"},
    PlantRow{"cymeria",   250,  1,    2,       true,  NO_UNLOCK,  1, 0,     "Plant0Asset"},
    PlantRow{"galish",    250,  1,    2,       true,  NO_UNLOCK,  1, 0,     "Plant1Asset"},
    PlantRow{"stimeria",  250,  1,    2,       true,  30,         1, 0,     "BottomPlant0Asset"},
    PlantRow{"galesh",    100,  0,    2,       false, 2,          1, 0,     "Plant2Asset"},
    PlantRow{"kyria",     200,  0,    3,       false, 30,         1, 1,     "Plant3Asset"},
    PlantRow{"rimbix",    200,  0,    3,       false, 50,         1, 1,     "Plant4Asset"},
    PlantRow{"largia",    200,  0,    3,       false, 50,         1, 1,     "Plant7Asset"},
    PlantRow{"kepot",     300,  0,    4,       false, 80,         2, 1,     "Tree0Asset"},
    PlantRow{"standek",   300,  0,    4,       false, 80,         2, 1,     "Tree2Asset"},
    PlantRow{"tentakesh", 400,  0,    4,       false, 120,        2, 2,     "Plant5Asset"},
    PlantRow{"kirmahen",  1000, 0,    5,       false, 240,        4, 3,     "Tree1Asset"},
    PlantRow{"dleish",    100,  0,    5,       false, 2,          1, 0,     "ShieldPlantAsset"},
    PlantRow{"sorfit",    100,  0,    5,       false, 2,          1, 0,     "SurfPlantAsset"},
    PlantRow{"magnot",    100,  0,    5,       false, 2,          1, 0,     "MagnetPlantAsset"},
    PlantRow{"bohosh",    100,  0,    2,       false, 30,         1, 0,     "Plant9Asset"},
    PlantRow{"fongish",   100,  0,    2,       false, 30,         1, 0,     "Plant6Asset"},
    PlantRow{"exclish",   100,  0,    2,       false, 30,         1, 0,     "Plant8Asset"},
    PlantRow{"falliria",  200,  0,    3,       false, 60,         1, 1,     "BottomPlant1Asset"},
    PlantRow{"elaguis",   200,  0,    3,       false, 90,         1, 1,     "BottomPlant2Asset"},
    PlantRow{"apalak",    300,  0,    4,       false, 80,         2, 1,     "Tree3Asset"},
    PlantRow{"kabana",    500,  0,    5,       false, 180,        3, 2,     "Tree4Asset"},
    PlantRow{"upak",      500,  0,    5,       false, 180,        3, 2,     "Tree5Asset"},
};

// The section lists, in display order ("cheap" joins the costumes later, by the menu).
std::vector<ShopCatalogue::Section> sections() {
    // "main" lists the keys of the other sections, while those list item keys. Each name must
    // match its row's key exactly, since `ShopCatalogue::item` returns null for an unknown one.
    // "free" starts empty and is still saved, as an empty array.
    return {
        {"main", {"upgrades", "tricks", "free", "costumes", "plants", "animals"}},
        {"upgrades", {"jump", "surf", "surf_speed", "spin", "shield", "magnet", "m.radius"}},
        {"tricks", {"backFlip", "trick0", "trick2", "frontFlip", "trick1", "trick3"}},
        {"costumes", {"normal", "santa", "ninja", "fire", "ice", "jedi", "bruce"}},
        {"plants", {"grass", "cymeria", "galish", "stimeria", "galesh", "kyria", "rimbix", "largia",
                    "kepot", "standek", "tentakesh", "kirmahen", "dleish", "sorfit", "magnot", "bohosh",
                    "fongish", "exclish", "falliria", "elaguis", "apalak", "kabana", "upak"}},
        {"animals", {"buzzoid", "leptide", "skyrel"}},
        {"free", {}},
    };
}

// The part common to every kind. All optional fields stay absent, so each maker below sets only
// those its kind has; `seed` left absent means a price in cubes.
ShopItem priced(const char* key, int price) {
    ShopItem i;
    i.key = key;
    i.price = price;
    return i;
}

// Level 0 is set explicitly, because `atLevelMax` needs both `level` and `levelMax` to be present.
ShopItem levelled(const LevelRow& r) {
    ShopItem i = priced(r.key, r.price);
    i.level = 0;
    i.levelMax = r.levelMax;
    i.o2need = r.o2need;
    return i;
}

ShopItem animal(const AnimalRow& r) {
    ShopItem i = priced(r.key, r.price);
    // Makes `pricedInSeeds` true, so buzzoid's 10 is 10 seeds, not cubes.
    i.seed = true;
    i.level = 0;
    i.levelMax = r.levelMax;
    i.o2need = r.o2need;
    // Set only when true, so an animal on sale has no such field in its record instead of a false
    // one.
    if (r.comingSoon) i.comingSoon = true;
    return i;
}

// Both flags are stored even when false, and no level is set, so `atLevelMax` is false for every
// costume.
ShopItem costume(const CostumeRow& r) {
    ShopItem i = priced(r.key, r.price);
    i.soldOut = r.soldOut;
    i.equipped = r.equipped;
    return i;
}

// Setting `o2` is what makes `isPlant` true for the record. `found` is stored for every plant,
// false included.
ShopItem plant(const PlantRow& r) {
    ShopItem i = priced(r.key, r.price);
    i.level = r.level;
    i.levelMax = r.levelMax;
    i.found = r.found;
    // Grass, cymeria and galish get no `unlockPrice` at all; stimeria keeps its 30 although it is
    // already found.
    if (r.unlockPrice != NO_UNLOCK) i.unlockPrice = r.unlockPrice;
    i.o2 = r.o2;
    i.rarity = r.rarity;
    return i;
}

// `make` is one of the row makers above, so each table can have its own row type.
template <class Rows, class Make>
void append(std::vector<ShopItem>& items, const Rows& rows, Make make) {
    for (const auto& r : rows) items.push_back(make(r));
}

// Works for any row with `key` and `art`. The views it stores point at string literals, so they
// stay valid for the whole program.
template <class Rows>
std::vector<ShopInfo::Art> artList(const Rows& rows) {
    std::vector<ShopInfo::Art> list;
    for (const auto& r : rows) list.push_back({r.key, r.art});
    return list;
}

}  // namespace

// Built from constexpr tables, which are ready before any start-up code runs, so these lists don't
// depend on the order in which other globals are made.
const std::vector<ShopInfo::Art> ShopInfo::PLANT = artList(PLANTS);
const std::vector<ShopInfo::Art> ShopInfo::COSTUME = artList(COSTUMES);

const ShopCatalogue& ShopInfo::shipped() {
    // Built once, on the first call. `ShopInfo::DATA` is a global in another source file that
    // copies this during start-up, and a function-local static is ready whichever file is
    // initialised first.
    static const ShopCatalogue catalogue = [] {
        std::vector<ShopItem> items;
        // The order of these calls is the catalogue order, which `toJson` follows when it writes
        // the items; it differs from the shop's, where plants come before animals.
        append(items, UPGRADES, levelled);
        append(items, TRICKS, levelled);
        append(items, ANIMALS, animal);
        append(items, COSTUMES, costume);
        append(items, PLANTS, plant);
        // Priced as a loaded catalogue is, so that a saved shop loads back unchanged.
        for (ShopItem& i : items) Upgrades::priceFromCatalogue(i, i);
        return ShopCatalogue(sections(), std::move(items));
    }();
    return catalogue;
}

}  // namespace tivela
