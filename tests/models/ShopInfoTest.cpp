/*
 * Holds the shipped shop catalogue to its expected contents: which sections exist and in what
 * order, what a new player owns, the numbers of chosen items, and the JSON form that goes into a
 * save. Items are looked up by key, and fields that an item may lack are optionals, so a check can
 * tell a missing field from a zero or a false. The serialised form is compared as text because the
 * order of its fields matters too.
 */
#include "models/ShopInfo.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tivela {
namespace {

using Json = nlohmann::ordered_json;

// Looks up an item for the tests below. A missing key is reported as a failure and answered with a
// blank item, so the remaining checks still run; the blank is static because the caller gets a
// reference that must outlive the call.
const ShopItem& itemOf(std::string_view key) {
    const ShopItem* item = ShopInfo::shipped().item(key);
    EXPECT_NE(item, nullptr) << key;
    static const ShopItem none;
    return item ? *item : none;
}

TEST(ShopInfoTest, SectionsListTheShopInDisplayOrder) {
    const ShopCatalogue& shop = ShopInfo::shipped();
    using Keys = std::vector<std::string>;
    Keys keys;
    for (const auto& s : shop.sections()) keys.push_back(s.key);
    EXPECT_EQ(keys, (Keys{"main", "upgrades", "tricks", "costumes", "plants", "animals", "free"}));
    // The order on the first screen differs from that of sections(): "free" comes third here and
    // last there, so neither can be derived from the other.
    EXPECT_EQ(*shop.section("main"),
              (Keys{"upgrades", "tricks", "free", "costumes", "plants", "animals"}));
    EXPECT_EQ(*shop.section("tricks"),
              (Keys{"backFlip", "trick0", "trick2", "frontFlip", "trick1", "trick3"}));
    EXPECT_EQ(*shop.section("costumes"),
              (Keys{"normal", "santa", "ninja", "fire", "ice", "jedi", "bruce"}));
    EXPECT_TRUE(shop.section("free")->empty());
    // Sections and items are looked up separately: "plants" is a section and no item, "jump" an
    // item and no section, and the wrong lookup gives null.
    EXPECT_EQ(shop.item("plants"), nullptr);
    EXPECT_EQ(shop.section("jump"), nullptr);

    // The first screen lists sections; every other section lists items.
    for (const auto& s : shop.sections()) {
        for (const auto& key : s.entries) {
            if (s.key == "main") EXPECT_TRUE(shop.isSection(key)) << key;
            else EXPECT_NE(shop.item(key), nullptr) << s.key << "/" << key;
        }
    }
    // The plants' art follows the plant list.
    std::vector<std::string> plants;
    // The order is compared as well, so a plant added to PLANT must take the same place in the
    // "plants" section.
    for (const auto& p : ShopInfo::PLANT) plants.emplace_back(p.key);
    EXPECT_EQ(plants, *shop.section("plants"));
}

TEST(ShopInfoTest, ANewPlayerOwnsThePlainCostumeAndFourPlants) {
    for (const auto& item : ShopInfo::shipped().items()) {
        // Which optional fields are set tells the kinds of item apart: equipped marks a costume,
        // and what is neither costume nor plant takes the last branch.
        if (item.equipped) {
            EXPECT_EQ(*item.equipped, item.key == "normal") << item.key;
            EXPECT_EQ(*item.soldOut, item.key == "normal") << item.key;
        } else if (item.isPlant()) {
            const bool owned = item.key == "cymeria" || item.key == "galish" || item.key == "stimeria";
            // Grass is the odd one: it is found from the start but stays at level 0, while the
            // three owned plants begin at level 1.
            EXPECT_EQ(*item.found, owned || item.key == "grass") << item.key;
            EXPECT_EQ(*item.level, owned ? 1 : 0) << item.key;
        } else {
            EXPECT_EQ(item.level, 0) << item.key;
            // Tests that the field is absent, not that it holds false: an optional holding false
            // would fail here.
            EXPECT_FALSE(item.soldOut) << item.key;
        }
    }
}

TEST(ShopInfoTest, EveryPlantAtItsTopBringsTheO2LevelTo131) {
    int o2 = 0;
    // Adds up top level times O2 per level. Kirmahen gives 5 * 4 = 20, upak 5 * 3 = 15 and
    // stimeria 2 * 1 = 2, so changing one plant's numbers moves the total.
    for (const auto& p : ShopInfo::PLANT) o2 += *itemOf(p.key).levelMax * *itemOf(p.key).o2;
    EXPECT_EQ(o2, 131);
}

TEST(ShopInfoTest, RowsMatchTheCatalogueTables) {
    // The expected fields of one item. An empty optional, written {}, demands that the item lacks
    // the field, so "spin" must have no seed, found or rarity at all.
    struct Row {
        const char* key;
        int price;
        std::optional<int> level, levelMax, o2need;
        std::optional<bool> seed, comingSoon, found;
        std::optional<int> unlockPrice, o2, rarity;
    };
    const Row rows[] = {
        {"surf_speed", 300, 0, 5, 4, {}, {}, {}, {}, {}, {}},
        {"spin", 400, 0, 5, 8, {}, {}, {}, {}, {}, {}},
        {"trick3", 25000, 0, 1, 70, {}, {}, {}, {}, {}, {}},
        {"buzzoid", 10, 0, 1, 35, true, {}, {}, {}, {}, {}},
        {"skyrel", 100, 0, 1, 65, true, true, {}, {}, {}, {}},
        {"grass", 50, 0, 5, {}, {}, {}, true, {}, 1, 0},
        {"stimeria", 250, 1, 2, {}, {}, {}, true, 30, 1, 0},
        {"galesh", 100, 0, 2, {}, {}, {}, false, 2, 1, 0},
        {"kirmahen", 1000, 0, 5, {}, {}, {}, false, 240, 4, 3},
        {"upak", 500, 0, 5, {}, {}, {}, false, 180, 3, 2},
    };
    for (const Row& r : rows) {
        const ShopItem& i = itemOf(r.key);
        EXPECT_EQ(i.price, r.price) << r.key;
        EXPECT_EQ(i.level, r.level) << r.key;
        EXPECT_EQ(i.levelMax, r.levelMax) << r.key;
        EXPECT_EQ(i.o2need, r.o2need) << r.key;
        EXPECT_EQ(i.seed, r.seed) << r.key;
        EXPECT_EQ(i.comingSoon, r.comingSoon) << r.key;
        EXPECT_EQ(i.found, r.found) << r.key;
        EXPECT_EQ(i.unlockPrice, r.unlockPrice) << r.key;
        EXPECT_EQ(i.o2, r.o2) << r.key;
        EXPECT_EQ(i.rarity, r.rarity) << r.key;
        EXPECT_FALSE(i.equipped) << r.key;
    }
    EXPECT_EQ(itemOf("cheap").price, 200);
    EXPECT_EQ(itemOf("bruce").price, 20000);
    EXPECT_EQ(ShopInfo::costumeArt("jedi"), "AlienZenCostumeAsset");
    EXPECT_EQ(ShopInfo::costumeArt("normal"), "RunAsset");
    EXPECT_EQ(ShopInfo::plantArt("standek"), "Tree2Asset");
    EXPECT_EQ(ShopInfo::plantArt("sorfit"), "SurfPlantAsset");
    EXPECT_EQ(ShopInfo::plantArt("jump"), "");
}

TEST(ShopInfoTest, TheSavedCatalogueKeepsSectionsThenItemsWithFieldsInOrder) {
    ShopInfo::reset();
    const Json saved = ShopInfo::serialize();
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved.items()) keys.push_back(key);
    // The seven sections take indices 0 to 6 and the items follow, 54 keys in total, so the first
    // item is at index 7.
    ASSERT_EQ(keys.size(), 7u + 7 + 6 + 3 + 8 + 23);
    EXPECT_EQ(keys[6], "free");
    EXPECT_EQ(keys[7], "jump");
    EXPECT_EQ(keys.back(), "upak");
    EXPECT_EQ(saved["free"], Json::array());
    // An optional that is not set is left out of the text and not written as null: leptide has no
    // found or rarity.
    EXPECT_EQ(saved["leptide"].dump(),
              R"({"price":20,"seed":true,"level":0,"levelMax":1,"o2need":45,"comingSoon":true})");
    EXPECT_EQ(saved["kirmahen"].dump(),
              R"({"price":1000,"level":0,"levelMax":5,"found":false,"unlockPrice":240,"o2":4,"rarity":3,)"
              R"("basePrice":1000.0})");
    // 200.0 * 250 / 750 is about 66.67: the base price keeps its fraction and is not cut to a
    // whole number.
    EXPECT_EQ(saved["cymeria"]["basePrice"].get<double>(), 200.0 * 250 / 750);
    EXPECT_EQ(saved["normal"].dump(), R"({"price":0,"soldOut":true,"equipped":true})");
}

}  // namespace
}  // namespace tivela
