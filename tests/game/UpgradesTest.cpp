/*
 * Checks buying, wearing and loading of shop items. A purchase goes through Upgrades::buyUpgrade
 * or buyCostume, which hold the record in ShopInfo::DATA against the purse and O2 level in Player;
 * a sale then changes both, saves the profile, journals an event and a sound, and may call the
 * hooks for hints, missions and the unlock row. Fakes stands behind those hooks and records the
 * calls. The load tests go the other way, from saved JSON to records. These stores are static, so
 * SetUp prepares them afresh, and TearDown resets the shop and empties the hooks.
 */
#include "game/Upgrades.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display/Stage.hpp"
#include "game/Tutorial.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/ShopInfo.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using Json = nlohmann::ordered_json;
using Purchase = Upgrades::Purchase;

// Stands in for the hints, the missions and the shop's unlock row: records
// what a purchase asks of them and answers as told.
struct Fakes {
    // Static because the hooks below are lambdas without captures and the tests read the records
    // directly. The three answers start as false: a hint is refused, none is on screen and the
    // mission total is not reached.
    static inline bool hintAnswer = false;
    static inline bool hintOnScreen = false;
    static inline bool missionAbove = false;
    struct Hint {
        std::string id;
        bool always, top;
        bool operator==(const Hint&) const = default;
    };
    static inline std::vector<Hint> hints;
    static inline std::vector<std::string> missions;
    static inline std::vector<std::vector<Upgrades::UnlockedItem>> rows;

    // Clears the statics before the hooks are set, because they outlive a fixture and would carry
    // one test's calls into the next.
    static void install() {
        hintAnswer = hintOnScreen = missionAbove = false;
        hints.clear();
        missions.clear();
        rows.clear();
        Upgrades::hooks = {
            .showHint = [](std::string_view id, bool always, bool top, bool, bool) {
                hints.push_back({std::string(id), always, top});
                return hintAnswer;
            },
            .hintDisplayed = [] { return hintOnScreen; },
            .isAboveTotal = [](int type, int value) {
                missions.push_back("above " + std::to_string(type) + " " + std::to_string(value));
                return missionAbove;
            },
            .completeMission = [](int type) { missions.push_back("complete " + std::to_string(type)); },
            .updateMission = [](int type, double value) {
                // Rounded to a whole number so that the text reads -1 rather than -1.000000.
                const std::string by = std::to_string(std::lround(value));
                missions.push_back("update " + std::to_string(type) + " " + by);
            },
            .showUnlocked = [](const std::vector<Upgrades::UnlockedItem>& row) { rows.push_back(row); },
        };
    }
};

void PrintTo(const Fakes::Hint& h, std::ostream* os) {
    *os << h.id << (h.always ? " always" : "") << (h.top ? " top" : "");
}

}  // namespace

// Declared outside the unnamed namespace: argument-dependent lookup searches the namespace of
// Upgrades itself, where googletest must find this and the next one. Without them a failure shows
// a bare value or bytes.
void PrintTo(Upgrades::Purchase p, std::ostream* os) { *os << "Purchase " << static_cast<int>(p); }

void PrintTo(const Upgrades::UnlockedItem& i, std::ostream* os) { *os << i.section << "/" << i.key; }

namespace {

using Hints = std::vector<Fakes::Hint>;

class UpgradesTest : public ::testing::Test {
protected:
    // The order matters: Player::load fills the profile first, the lines after it overwrite the
    // purse, and the journals are emptied near the end so that nothing from the preparation is
    // counted.
    void SetUp() override {
        DebugParam::analytics = true;
        DebugParam::sound = true;
        DebugParam::noHint = false;
        DebugParam::noSave = false;
        Player::load();  // a new player in the platform's fresh folder
        Player::coins = 0;
        Player::seed = 0;
        Player::o2level = Player::START_O2LEVEL;
        ShopInfo::reset();
        Upgrades::reset();
        Tutorial::load(Json::object());
        Fakes::install();
        Tween::init();
        Root::STAGE = std::make_shared<Stage>();
        GAnalytics::clearJournal();
        sounds.reset();
        sounds.setJournalling(true);
    }
    void TearDown() override {
        while (Root::lockCount() > 0) Root::unlockScreen();
        // Locks are released while the stage still exists, since releasing the last one turns its
        // pointer input back on.
        Root::STAGE.reset();
        Upgrades::hooks = {};
        ShopInfo::reset();
        Upgrades::reset();
        sounds.reset();
        Root::SCALE = scale;
    }

    static ShopItem& item(std::string_view key) { return *ShopInfo::DATA.item(key); }
    // The profile as it is on disk now.
    Json savedUpgrades() {
        // Reads the store and not ShopInfo, so a test sees whether the purchase was saved. With no
        // profile written the result is a JSON null, which ARefusedPurchaseChangesNothing relies
        // on.
        const auto text = game.platform.store().read(Player::STORE_NAME);
        if (!text) return nullptr;
        return Json::parse(*text)["player"]["upgrades"];
    }
    // Runs the tweens in frames of 25 ms, the last one whole: 750 gives 30 frames and 760 would
    // give 31.
    static void advance(int ms) {
        for (int t = 0; t < ms; t += 25) {
            Root::TIMELAP = 25;
            Tween::updateAll();
        }
    }

    test::InstalledPlatform game;
    const double scale = Root::SCALE;
    SoundManager& sounds = SoundManager::instance();
};

TEST_F(UpgradesTest, EasedLevelAndRunParametersFollowTheLevel) {
    Root::SCALE = 0.72;
    // The eased column is 5 * sin(level * 18 degrees): level 2 gives 5 * 0.5878 = 2.9389. Other
    // tables fit it: the jump reducer is 1.4 - 0.3 * 2.9389 = 0.5183 and the radius 300 + 75 *
    // 2.9389 = 520.42, before the scale. The spin step is a whole number, 15 there.
    const double eased[] = {0, 1.5451, 2.9389, 4.0451, 4.7553, 5};
    const double jump[] = {1.4, 0.9365, 0.5183, 0.1865, -0.0266, -0.1};
    const int spin[] = {10, 12, 15, 17, 18, 19};
    const double radius[] = {300, 415.88, 520.42, 603.38, 656.65, 675};
    for (int level = 0; level <= 5; ++level) {
        for (const char* key : {"jump", "spin", "m.radius", "surf_speed"}) item(key).level = level;
        EXPECT_NEAR(Upgrades::getLevelOf("jump"), eased[level], 1e-4) << level;
        EXPECT_EQ(Upgrades::getRealLevelOf("jump"), level);
        EXPECT_NEAR(Upgrades::jumpReducer(), jump[level], 1e-4) << level;
        EXPECT_EQ(Upgrades::spinStep(), spin[level]) << level;
        EXPECT_NEAR(Upgrades::magnetRadius(), radius[level] * 0.72, 0.01) << level;
        // The surf speed goes by the plain level, not the eased one: level 5 gives -25 * 0.72 =
        // -18.
        EXPECT_DOUBLE_EQ(Upgrades::surfSpeedY(), -(10 + 3 * level) * 0.72) << level;
    }
    EXPECT_EQ(Upgrades::getRealLevelOf("nothing"), 0);
    EXPECT_EQ(Upgrades::getLevelOf("normal"), 0);  // a costume has no level
    EXPECT_EQ(Upgrades::grassFrame(), 1);
    EXPECT_FALSE(Upgrades::owned("backFlip"));
    item("backFlip").level = 1;
    EXPECT_TRUE(Upgrades::owned("backFlip"));

    item("shield").level = 5;
    // The expected time is a range, from 17 up to but not including 19, so it is drawn many times
    // rather than once.
    for (int i = 0; i < 50; ++i) {
        const double t = Upgrades::transformationTime("shield", 3);
        EXPECT_GE(t, 17);
        EXPECT_LT(t, 19);
    }
}

TEST_F(UpgradesTest, PricesClimbTheLadderFromEveryLevelZeroPrice) {
    // Columns are the prices at levels 0 to 4. The ladder is not one fixed factor: 50 grows to
    // 150, three times, while 1000 grows to 4000, four times.
    const int table[][5] = {
        {50, 150, 450, 1500, 4000},     {100, 350, 900, 3000, 7500},     {200, 750, 2000, 6000, 15000},
        {250, 900, 2500, 7500, 19000},  {300, 1000, 2500, 9000, 22500},  {400, 1500, 3500, 12000, 30000},
        {500, 2000, 4500, 15000, 37500}, {1000, 4000, 9000, 30000, 75000},
    };
    for (const auto& row : table) {
        ShopItem record;
        record.price = row[0];
        // Level 0 must come first: it is there that setPrice takes the price as the base, and the
        // later rounds reuse the same record and derive from that base.
        record.level = 0;
        Upgrades::setPrice(record);
        EXPECT_EQ(record.basePrice, row[0]);
        for (int level = 1; level <= 4; ++level) {
            record.level = level;
            Upgrades::setPrice(record);
            EXPECT_EQ(record.price, row[level]) << row[0] << " at level " << level;
        }
    }
}

TEST_F(UpgradesTest, APlantStartingAtLevelOneDerivesItsBaseFromItsPrice) {
    ShopItem& cymeria = item("cymeria");
    Upgrades::setPrice(cymeria);
    EXPECT_EQ(cymeria.price, 250);
    // The ladder turns a base of 200 into 750 at level 1, and this runs that step backwards: 250 *
    // 200 / 750 = 66.67.
    EXPECT_NEAR(*cymeria.basePrice, 200.0 * 250 / 750, 1e-9);
    cymeria.level = 2;
    Upgrades::setPrice(cymeria);
    EXPECT_EQ(cymeria.price, 600);  // not 550: the base is a third of a cube off a round number

    ShopItem& buzzoid = item("buzzoid");
    buzzoid.level = 1;
    Upgrades::setPrice(buzzoid);
    EXPECT_EQ(buzzoid.price, 10);  // seed prices never change
}

TEST_F(UpgradesTest, JumpBoughtToTheTopDoublesItsO2NeedAndSellsOut) {
    // The sum of the five prices plus 7, so a wrong price would show in what is left over.
    Player::coins = 200 + 750 + 2000 + 6000 + 15000 + 7;
    // The need doubles with each purchase, 2, 4, 8, 16, 32, so 40 is enough for the fifth, which
    // leaves it at 64.
    Player::o2level = 40;
    const int prices[] = {200, 750, 2000, 6000, 15000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(item("jump").price, prices[i]);
        const int before = Player::coins;
        ASSERT_EQ(Upgrades::buyUpgrade("jump"), Purchase::BOUGHT) << i;
        EXPECT_EQ(Player::coins, before - prices[i]);
        EXPECT_EQ(*item("jump").level, i + 1);
        EXPECT_EQ(*item("jump").o2need, 4 << i);
    }
    EXPECT_EQ(Player::coins, 7);
    EXPECT_TRUE(item("jump").isSoldOut());
    EXPECT_EQ(Upgrades::buyUpgrade("jump"), Purchase::SOLD_OUT);
    EXPECT_EQ(Player::coins, 7);
    EXPECT_EQ(Root::lockCount(), 0);  // sold out: no O2 hint although 64 > 40

    EXPECT_EQ(GAnalytics::journal().size(), 5u);
    EXPECT_EQ(GAnalytics::journal().back(), (GAnalytics::Message{"event", "upgrade", "jump", "5"}));
    EXPECT_EQ(sounds.journal().size(), 5u);
    EXPECT_EQ(sounds.journal().front(), "playFX buy upgrade 5 0 0.8 0");
    // Each purchase is on disk at once.
    EXPECT_EQ(savedUpgrades()["jump"]["level"], 5);
    EXPECT_EQ(savedUpgrades()["jump"]["soldOut"], true);
}

TEST_F(UpgradesTest, SpinAtLevelTwoTurnsFifteenDegreesAStep) {
    Player::coins = 400 + 1500;
    Player::o2level = 16;
    EXPECT_EQ(Upgrades::buyUpgrade("spin"), Purchase::BOUGHT);
    EXPECT_EQ(Upgrades::buyUpgrade("spin"), Purchase::BOUGHT);
    EXPECT_EQ(Upgrades::spinStep(), 15);
    EXPECT_EQ(Player::coins, 0);
}

TEST_F(UpgradesTest, ARefusedPurchaseChangesNothing) {
    // The rows sit just short where a limit is tested: 199 cubes for a price of 200, 9 seeds for
    // 10, an O2 level of 1 for a need of 2. When both cubes and O2 fall short, the cubes are
    // reported.
    struct Case {
        const char* name;
        int coins, seeds, o2;
        Purchase expected;
    } cases[] = {
        {"jump", 199, 1000, 10, Purchase::NO_CUBES},
        {"buzzoid", 100000, 9, 50, Purchase::NO_SEEDS},
        {"jump", 100000, 1000, 1, Purchase::NO_O2},
        {"spin", 100, 1000, 1, Purchase::NO_CUBES},  // too expensive comes before the O2
        {"leptide", 100000, 1000, 50, Purchase::COMING_SOON},
        {"galesh", 100000, 1000, 50, Purchase::UNDISCOVERED},
        {"santa", 100000, 1000, 50, Purchase::UNKNOWN},  // costumes are bought whole
        {"plants", 100000, 1000, 50, Purchase::UNKNOWN},
        {"rocket", 100000, 1000, 50, Purchase::UNKNOWN},
    };
    for (const Case& c : cases) {
        Player::coins = c.coins;
        Player::seed = c.seeds;
        Player::o2level = c.o2;
        const Json before = ShopInfo::serialize();
        EXPECT_EQ(Upgrades::buyUpgrade(c.name), c.expected) << c.name;
        EXPECT_EQ(ShopInfo::serialize(), before) << c.name;
        EXPECT_EQ(Player::coins, c.coins);
        EXPECT_EQ(Player::seed, c.seeds);
        EXPECT_EQ(Player::o2level, c.o2);
    }
    EXPECT_TRUE(GAnalytics::journal().empty());
    EXPECT_TRUE(sounds.journal().empty());
    // The folder was empty at the start, so null means that no refusal wrote the profile.
    EXPECT_TRUE(savedUpgrades().is_null());
    EXPECT_EQ(Root::lockCount(), 0);
}

TEST_F(UpgradesTest, AnAnimalIsPaidInSeeds) {
    Player::coins = 50;
    Player::seed = 10;
    // The need is 35, met exactly, and doubles to 70 even though the animal is then sold out.
    Player::o2level = 35;
    EXPECT_EQ(Upgrades::buyUpgrade("buzzoid"), Purchase::BOUGHT);
    EXPECT_EQ(Player::seed, 0);
    EXPECT_EQ(Player::coins, 50);
    EXPECT_EQ(item("buzzoid").price, 10);
    EXPECT_EQ(item("buzzoid").o2need, 70);
    EXPECT_TRUE(item("buzzoid").isSoldOut());
    EXPECT_TRUE(Upgrades::owned("buzzoid"));
}

TEST_F(UpgradesTest, TheO2HintLocksTheScreenAndARefusalUnlocksIt) {
    Player::coins = 1000;
    // The 2 that the first purchase needs are met; the new need of 4 is not, and that brings the
    // hint.
    Player::o2level = 2;
    ASSERT_EQ(Upgrades::buyUpgrade("jump"), Purchase::BOUGHT);  // now needs 4
    EXPECT_EQ(Root::lockCount(), 1);
    EXPECT_FALSE(Root::STAGE->pointerInputEnabled);
    // Nothing after 750 ms, the hint by 850: the screen is locked during the wait so that the shop
    // takes no touch.
    advance(750);
    EXPECT_TRUE(Fakes::hints.empty());
    advance(100);
    EXPECT_EQ(Fakes::hints, (Hints{{"O2needed", false, true}}));
    EXPECT_EQ(Root::lockCount(), 0);  // refused: the shop takes touches again
    EXPECT_TRUE(Root::STAGE->pointerInputEnabled);
}

TEST_F(UpgradesTest, AShownO2HintKeepsTheLockAndASeenOneTakesNone) {
    Player::coins = 1000;
    Player::o2level = 2;
    Fakes::hintAnswer = true;
    ASSERT_EQ(Upgrades::buyUpgrade("jump"), Purchase::BOUGHT);
    advance(1000);
    EXPECT_EQ(Fakes::hints.size(), 1u);
    EXPECT_EQ(Root::lockCount(), 1);  // the hint releases it when it closes
    // Plays the part of the closing hint; otherwise the count below would include its lock.
    Root::unlockScreen();

    // Marks the hint as seen. The need of 8 still exceeds the level of 4, but now neither lock nor
    // hint follows.
    Tutorial::invalidate("O2needed");
    Player::o2level = 4;
    ASSERT_EQ(Upgrades::buyUpgrade("jump"), Purchase::BOUGHT);  // needs 8 now
    advance(1000);
    EXPECT_EQ(Root::lockCount(), 0);
    EXPECT_EQ(Fakes::hints.size(), 1u);
}

TEST_F(UpgradesTest, APlantRaisesTheO2LevelAndCompletesTheO2Mission) {
    item("galesh").found = true;
    Player::coins = 100;
    Fakes::missionAbove = true;
    ASSERT_EQ(Upgrades::buyUpgrade("galesh"), Purchase::BOUGHT);
    EXPECT_EQ(Player::o2level, 4);
    EXPECT_EQ(item("galesh").price, 350);
    const std::string o2 = std::to_string(MissionList::B_O2);
    EXPECT_EQ(Fakes::missions, (std::vector<std::string>{"above " + o2 + " 4", "complete " + o2}));
    // "surf_speed" and "m.radius" need 4: announced, though the refused hint shows no row.
    EXPECT_EQ(Fakes::hints, (Hints{{"O2unlock", false, false}, {"itemListUnlocked", true, true}}));
    EXPECT_TRUE(Fakes::rows.empty());
}

TEST_F(UpgradesTest, TheUnlockedItemsComeInShopOrderWithinTheRise) {
    // The range asked for below is above 29 and up to 31: 31 and 30 belong to it, 29 and 32 do
    // not. The result follows the sections of the shop, not the needs, so spin at 31 comes before
    // buzzoid at 30.
    item("spin").o2need = 31;
    item("shield").o2need = 29;  // reached before: not new
    item("magnet").o2need = 32;  // not reached yet
    item("buzzoid").o2need = 30;
    using Row = std::vector<Upgrades::UnlockedItem>;
    EXPECT_EQ(Upgrades::unlockedItems(29, 31),
              (Row{{"upgrades", "spin"}, {"animals", "buzzoid"}, {"tricks", "frontFlip"}}));
    // No rise, no items: the lower bound is left out even when it equals the upper.
    EXPECT_EQ(Upgrades::unlockedItems(31, 31), Row{});

    // Bought: the row follows the hint that announces it.
    item("kepot").found = true;
    Player::coins = 300;
    Player::o2level = 29;
    Fakes::hintAnswer = true;
    ASSERT_EQ(Upgrades::buyUpgrade("kepot"), Purchase::BOUGHT);
    EXPECT_EQ(Player::o2level, 31);
    EXPECT_EQ(Fakes::hints, (Hints{{"O2unlock", false, false}, {"itemListUnlocked", true, true}}));
    EXPECT_EQ(Fakes::rows, std::vector<Row>{Upgrades::unlockedItems(29, 31)});
}

TEST_F(UpgradesTest, NoUnlockRowWithoutItsHint) {
    item("kepot").found = true;
    Player::coins = 300 + 1000;
    Player::o2level = 28;
    ASSERT_EQ(Upgrades::buyUpgrade("kepot"), Purchase::BOUGHT);  // 28 -> 30: frontFlip alone
    // A single item is announced by another hint than a list: itemUnlocked instead of
    // itemListUnlocked.
    EXPECT_EQ(Fakes::hints.back(), (Fakes::Hint{"itemUnlocked", true, true}));
    EXPECT_TRUE(Fakes::rows.empty());  // refused: a row would never be taken down

    Fakes::hintAnswer = true;
    Fakes::hintOnScreen = true;
    // Back to 28, so the second purchase rises past frontFlip's need again and would bring a
    // notice if no hint were up.
    Player::o2level = 28;
    ASSERT_EQ(Upgrades::buyUpgrade("kepot"), Purchase::BOUGHT);
    EXPECT_EQ(Fakes::hints.back().id, "O2unlock");  // another hint is up: no notice
    EXPECT_TRUE(Fakes::rows.empty());
}

TEST_F(UpgradesTest, TricksCountForTheirMissionAndFlipsExplainThemselves) {
    Player::coins = 5000;
    Player::o2level = 30;
    ASSERT_EQ(Upgrades::buyUpgrade("backFlip"), Purchase::BOUGHT);
    ASSERT_EQ(Upgrades::buyUpgrade("frontFlip"), Purchase::BOUGHT);
    // Both flips report the same step, -1, to the trick mission; their hints are named after the
    // items.
    const std::string trick = "update " + std::to_string(MissionList::B_TRICK) + " -1";
    EXPECT_EQ(Fakes::missions, (std::vector<std::string>{trick, trick}));
    EXPECT_EQ(Fakes::hints, (Hints{{"backFlip", false, false}, {"frontFlip", false, false}}));
    EXPECT_TRUE(Upgrades::trickBought());
    EXPECT_FALSE(Upgrades::allTricksOut());
}

TEST_F(UpgradesTest, ACostumeIsBoughtThenWorn) {
    Player::coins = 19999;
    EXPECT_EQ(Upgrades::buyCostume("santa"), Purchase::NO_CUBES);
    // equipped() is an action as well as an answer: it puts on a costume that is owned and says
    // whether it did. Here it refuses.
    EXPECT_FALSE(Upgrades::equipped("santa"));  // not owned
    Player::coins = 20000;
    EXPECT_EQ(Upgrades::buyCostume("santa"), Purchase::BOUGHT);
    EXPECT_EQ(Player::coins, 0);
    EXPECT_TRUE(item("santa").isSoldOut());
    // Buying does not dress the hero; the costume changes with the equipped() call further down.
    EXPECT_EQ(Upgrades::costumeName, "normal");
    EXPECT_EQ(Upgrades::buyCostume("santa"), Purchase::SOLD_OUT);
    EXPECT_EQ(Upgrades::buyCostume("jump"), Purchase::UNKNOWN);
    const GAnalytics::Message bought{"event", "upgrade", "buyCostume", ""};
    EXPECT_EQ(GAnalytics::journal(), std::vector<GAnalytics::Message>{bought});
    EXPECT_EQ(sounds.journal(), std::vector<std::string>{"playFX unlock 5 0 0.8 0"});
    EXPECT_EQ(savedUpgrades()["santa"]["soldOut"], true);

    EXPECT_TRUE(Upgrades::equipped("santa"));
    EXPECT_EQ(Upgrades::costumeName, "santa");
    EXPECT_EQ(item("santa").equipped, true);
    EXPECT_EQ(item("normal").equipped, false);
    EXPECT_EQ(savedUpgrades()["santa"]["equipped"], true);
    EXPECT_FALSE(Upgrades::equipped("spin"));
    EXPECT_EQ(Upgrades::costumeName, "santa");
}

TEST_F(UpgradesTest, EggsHoldTheSurfPlantFirstThenAPlantOfTheirRarity) {
    // While sorfit is not found, the lowest rarity gives nothing else; twenty draws would likely
    // show a stray one. Finding it opens the whole group.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Upgrades::findPlant(0), "sorfit");
    item("sorfit").found = true;
    std::set<std::string> common;
    // Enough draws to see each of ten plants: with equal chances a given one stays out with a
    // probability of 0.9^400, about 5 in 10^19.
    for (int i = 0; i < 400; ++i) common.emplace(Upgrades::findPlant(0));
    EXPECT_EQ(common, (std::set<std::string>{"grass", "cymeria", "galish", "stimeria", "galesh", "sorfit",
                                             "magnot", "bohosh", "fongish", "exclish"}));
    std::set<std::string> uncommon, rare;
    for (int i = 0; i < 400; ++i) {
        uncommon.emplace(Upgrades::findPlant(1));
        rare.emplace(Upgrades::findPlant(2));
    }
    EXPECT_FALSE(uncommon.contains("elaguis"));
    EXPECT_EQ(uncommon.size(), 7u);
    EXPECT_EQ(rare, (std::set<std::string>{"tentakesh", "upak"}));
    EXPECT_EQ(Upgrades::findPlant(3), "kirmahen");
    EXPECT_EQ(Upgrades::findPlant(4), "");
}

TEST_F(UpgradesTest, TheMenuAsksWhatIsLeftToBuy) {
    EXPECT_FALSE(Upgrades::allPlantsMaxed());
    EXPECT_FALSE(Upgrades::allUpgradeMaxed());
    EXPECT_FALSE(Upgrades::allCostumesOut());
    EXPECT_FALSE(Upgrades::allTricksOut());
    EXPECT_FALSE(Upgrades::trickBought());
    // Written straight into the records: for plants and upgrades the level is what is raised, for
    // costumes and tricks it is soldOut.
    for (const auto& p : ShopInfo::PLANT) item(p.key).level = item(p.key).levelMax;
    for (const auto& key : *ShopInfo::DATA.section("upgrades")) item(key).level = 5;
    for (const auto& key : *ShopInfo::DATA.section("costumes")) item(key).soldOut = true;
    for (const auto& key : *ShopInfo::DATA.section("tricks")) item(key).soldOut = true;
    EXPECT_TRUE(Upgrades::allPlantsMaxed());
    EXPECT_TRUE(Upgrades::allUpgradeMaxed());
    EXPECT_TRUE(Upgrades::allCostumesOut());  // "cheap" counts only once the menu lists it
    EXPECT_TRUE(Upgrades::allTricksOut());
    ShopInfo::DATA.section("costumes")->insert(ShopInfo::DATA.section("costumes")->begin(), "cheap");
    EXPECT_FALSE(Upgrades::allCostumesOut());
}

// Loading: saved progress over the catalogue, every value checked.
class UpgradesLoadTest : public UpgradesTest {
protected:
    void load(const Json& saved) { Upgrades::load(&saved); }
    // equipped is optional: records without it count as not worn.
    static int wornCount() {
        int worn = 0;
        for (const auto& i : ShopInfo::DATA.items()) worn += i.equipped.value_or(false);
        return worn;
    }
};

TEST_F(UpgradesLoadTest, PricesFollowTheCatalogueWhateverTheRecordSays) {
    // The saved levels are kept but prices are worked out anew: galesh at level 1 costs 350 from a
    // base of 100, and jump at level 2 costs 2000 whatever its saved price and base say.
    load(Json::parse(R"({
        "galesh": {"price": 5, "level": 1, "levelMax": 2, "found": true, "o2": 1, "rarity": 0},
        "jump": {"price": 1, "level": 2, "levelMax": 5, "o2need": 8, "basePrice": 3},
        "buzzoid": {"price": 1, "seed": true, "level": 0, "levelMax": 1, "o2need": 35},
        "cymeria": {"price": 9, "level": 1, "levelMax": 2, "found": true, "o2": 1, "rarity": 0},
        "santa": {"price": 1, "soldOut": false, "equipped": false}
    })"));
    EXPECT_EQ(item("galesh").price, 350);
    EXPECT_EQ(item("galesh").basePrice, 100);
    EXPECT_EQ(item("jump").price, 2000);
    EXPECT_EQ(item("jump").o2need, 8);
    EXPECT_EQ(item("buzzoid").price, 10);
    EXPECT_EQ(item("cymeria").price, 250);
    EXPECT_EQ(item("santa").price, 20000);
}

TEST_F(UpgradesLoadTest, DamagedLevelsAndRecordsFallBackSafely) {
    // Whole numbers are clamped to 0 to 5, even those too large for an integer: 99, 2^64 - 1 and
    // 1e300 become 5. 3.0 counts as whole; 2.5, text, null and a record that is no object give 0.
    struct Case {
        const char* record;  // the saved "jump"
        int level;
        // Follows the level, not the saved flag: level 3 with soldOut true is still for sale.
        bool soldOut;
    } cases[] = {
        {R"({"level": 99})", 5, true},
        {R"({"level": 18446744073709551615})", 5, true},
        {R"({"level": 1e300})", 5, true},
        {R"({"level": -3})", 0, false},
        {R"({"level": 3.0, "soldOut": true})", 3, false},
        {R"({"level": 2.5})", 0, false},
        {R"({"level": "2"})", 0, false},
        {R"({"level": null})", 0, false},
        {R"({"price": 750})", 0, false},
        {R"(3)", 0, false},
        {R"([1, 2])", 0, false},
    };
    for (const Case& c : cases) {
        ShopInfo::reset();
        load({{"jump", Json::parse(c.record)}});
        EXPECT_EQ(item("jump").level, c.level) << c.record;
        EXPECT_EQ(item("jump").isSoldOut(), c.soldOut) << c.record;
        EXPECT_EQ(item("jump").o2need, 2 << c.level) << c.record;
        EXPECT_EQ(item("jump").levelMax, 5) << c.record;
    }
}

TEST_F(UpgradesLoadTest, OnlyCatalogueItemsAreRestored) {
    load(Json::parse(R"({
        "upgrades": ["rocket"],
        "main": {"price": 3},
        "rocket": {"price": 3, "level": 1, "levelMax": 9},
        "pirate": {"price": 0, "soldOut": true, "equipped": true},
        "kyria": {"level": 2, "found": false, "o2": 50, "rarity": 9, "levelMax": 9}
    })"));
    // Unknown keys create no records, and the saved list named upgrades does not replace the
    // section of that name, so rocket stays out by either way.
    EXPECT_EQ(ShopInfo::DATA.item("rocket"), nullptr);
    EXPECT_EQ(ShopInfo::DATA.item("pirate"), nullptr);
    EXPECT_EQ(ShopInfo::DATA.item("main"), nullptr);
    EXPECT_EQ(*ShopInfo::DATA.section("upgrades"), *ShopInfo::shipped().section("upgrades"));
    EXPECT_EQ(Upgrades::costumeName, "normal");
    EXPECT_EQ(wornCount(), 1);
    // The plant's nature stays the catalogue's; a plant with levels bought has been found.
    EXPECT_EQ(item("kyria").level, 2);
    EXPECT_EQ(item("kyria").found, true);
    EXPECT_EQ(item("kyria").o2, 1);
    EXPECT_EQ(item("kyria").rarity, 1);
    EXPECT_EQ(item("kyria").levelMax, 3);
}

TEST_F(UpgradesLoadTest, ExactlyOneOwnedCostumeIsWorn) {
    struct Case {
        const char* saved;
        const char* worn;
    } cases[] = {
        // Two worn: the last one saved wins.
        {R"({"santa": {"soldOut": true, "equipped": true},
             "ninja": {"soldOut": true, "equipped": true}})", "ninja"},
        // Worn but never bought.
        {R"({"normal": {"equipped": false}, "fire": {"soldOut": false, "equipped": true}})", "normal"},
        // None worn at all.
        {R"({"normal": {"soldOut": true, "equipped": false}, "ice": {"soldOut": true}})", "normal"},
        // The plain costume can never be lost.
        {R"({"normal": {"soldOut": false, "equipped": "yes"}})", "normal"},
        // An unknown costume is no costume.
        {R"({"jedi": {"soldOut": true, "equipped": true}, "pirate": {"equipped": true}})", "jedi"},
    };
    for (const Case& c : cases) {
        ShopInfo::reset();
        // costumeName is kept apart from the records, so both resets are needed or the last case's
        // costume could carry over.
        Upgrades::reset();
        load(Json::parse(c.saved));
        EXPECT_EQ(Upgrades::costumeName, c.worn) << c.saved;
        EXPECT_EQ(wornCount(), 1) << c.saved;
        EXPECT_EQ(item(c.worn).equipped, true) << c.saved;
        EXPECT_TRUE(item("normal").isSoldOut()) << c.saved;
    }
    // The records still hold the last case, so this shows that jedi, a costume of the catalogue,
    // kept its ownership, while pirate, saved after it and also marked as worn, did not win.
    EXPECT_TRUE(item("jedi").isSoldOut());
}

TEST_F(UpgradesLoadTest, NoRecordLeavesTheCatalogue) {
    Upgrades::load(nullptr);
    // A list or a bare text is no record of items and is passed over like a missing one. The
    // catalogue is compared after the three loads, so a trace of one of them would show.
    load(Json::array());
    load("upgrades");
    EXPECT_EQ(ShopInfo::serialize(), ShopInfo::shipped().toJson());
    EXPECT_EQ(Upgrades::costumeName, "normal");
}

TEST_F(UpgradesLoadTest, ASavedShopLoadsBackAsItWas) {
    Player::coins = 100000;
    Player::seed = 50;
    Player::o2level = 40;
    item("galesh").found = true;
    for (const char* name : {"jump", "jump", "galesh", "buzzoid", "backFlip", "cymeria"})
        ASSERT_EQ(Upgrades::buyUpgrade(name), Purchase::BOUGHT) << name;
    ASSERT_EQ(Upgrades::buyCostume("ice"), Purchase::BOUGHT);
    ASSERT_TRUE(Upgrades::equipped("ice"));
    const Json saved = ShopInfo::serialize();

    // Both stores go back to their starting state, so what is compared afterwards can come from
    // the load alone.
    ShopInfo::reset();
    Upgrades::reset();
    load(saved);
    EXPECT_EQ(ShopInfo::serialize(), saved);
    EXPECT_EQ(Upgrades::costumeName, "ice");
}

}  // namespace
}  // namespace tivela
