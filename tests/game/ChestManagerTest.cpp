/*
 * Follows the eggs of a run from the wait, through floating in, to the catch or the miss, and on
 * to the payout of their contents. Updates run the wait down and show an egg, a touch by the hero
 * adds its content to the run's list and starts the next wait, and openAll pays what is still
 * unopened. Distance, player level and biome steer the rarity, so tests set them before the egg is
 * drawn. The manager, hero, biome and shop table are shared between the tests' steps, and random
 * results are judged by their shares over many eggs.
 */
#include "game/managers/ChestManager.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "collision/CollisionManager.hpp"
#include "enums/EBiom.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/ShopInfo.hpp"
#include "platform/Platform.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"

namespace tivela {
namespace {

using test::WorldScene;
using Content = ChestManager::Content;

constexpr double S = 0.72;  // a 1280 x 720 screen
constexpr double HERO_X = 100, HERO_Y = 400;
constexpr int TICK_MS = 40;

ShopItem& item(std::string_view key) { return *ShopInfo::DATA.item(key); }

// A content as "type value", for comparing against the tables.
std::string describe(const Content& c) {
    // Coins of 50 read "coin 50", while a plant reads "plant sorfit", since its name and not its
    // value tells it apart.
    return std::string(c.type) + " " + (c.type == ChestManager::PLANT ? c.plant : std::to_string(c.value));
}

// The eggs of a run on the world scene, the camera at the world's origin,
// the hero at (100, 400), 40 ms ticks so that the waits pass quickly.
class ChestManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        chests.init();
        chests.reset();
        hero.setX(HERO_X);
        hero.setY(HERO_Y);
        hero.speed = {};
        RunParam::speed = 10 * S;
        RunParam::distance = 0;
        // The time step stays as this tick leaves it: the tests call update without ticking again,
        // and each call then counts as 40 ms.
        WorldScene::tick(TICK_MS);
    }
    void TearDown() override {
        camera(0);
        // The manager and the biome outlive the test, so a shown egg, a filled list or the sky
        // biome would otherwise leak into the next one.
        chests.reset();
        RockManager::instance().changeBiom(EBiom::NORMAL);
    }

    // Looking further right means moving the world left, hence the minus: with the camera at 100,
    // a point at world x 150 shows at 50.
    static void camera(double x) { GameCamera::instance().world()->setX(-x); }

    // Ticks until an egg shows; the milliseconds it took.
    int waitForEgg() {
        int ms = 0;
        // The limit of ten minutes only stops a wait that never ends. The longest one needed here,
        // for the 40th egg of a run, is drawn with 38 counted and stays under 13 + 171 = 184 s. If
        // an egg is already up, the loop is skipped and the result is 0.
        while (chests.state() == ChestManager::WAIT && ms < 600000) {
            chests.update();
            ms += TICK_MS;
        }
        EXPECT_EQ(chests.state(), ChestManager::MOVE);
        return ms;
    }
    // The next egg, caught by the hero where it shows.
    const Content& catchEgg() {
        waitForEgg();
        // The touch is handed over directly, so neither the hero's position nor the egg's box
        // matters here.
        chests.collide(hero);
        // This refers into the run's own list, which a reset empties; a caller that needs the
        // content for longer must copy it.
        return chests.list().back();
    }
    // The contents of `count` eggs of one rarity, caught at the given distance and
    // biome; the run starts over every ten eggs (the waits grow with the eggs).
    std::vector<Content> contentsOf(int rarity, int count, double distance, bool sky) {
        RunParam::distance = static_cast<int>(distance);
        RockManager::instance().changeBiom(sky ? EBiom::SKY_TEMPLE : EBiom::NORMAL);
        std::vector<Content> found;
        chests.reset();
        // The distance and biome must give the wanted rarity some weight, or this loop does not
        // end.
        while (static_cast<int>(found.size()) < count) {
            if (chests.list().size() == 10) chests.reset();
            const Content& c = catchEgg();
            // Eggs of other rarities are dropped here, yet they still count towards the ten of the
            // run.
            if (c.rarity == rarity) found.push_back(c);
        }
        return found;
    }

    WorldScene scene{1};
    ChestManager& chests = ChestManager::instance();
    Hero& hero = Hero::instance();
};

TEST_F(ChestManagerTest, TheEggsAreDrawnAtTheirScaleAndTheBurstFitsItsBox) {
    const BitmapData* plain = chests.egg()->bitmapData().get();
    ASSERT_NE(plain, nullptr);
    // 45 × 1.2 × 0.72 is 38.88 and 59 × 1.2 × 0.72 is 50.976; the tolerance allows for a picture
    // of whole pixels.
    EXPECT_NEAR(plain->width(), 45 * 1.2 * S, 1.5);
    EXPECT_NEAR(plain->height(), 59 * 1.2 * S, 1.5);
    EXPECT_EQ(chests.collision().width, plain->width());
    EXPECT_EQ(chests.collision().height, plain->height());
    ASSERT_GE(chests.burst()->list().size(), 2u);
    // The burst's sizes are cut, not rounded: 112.32 becomes 112 and 155.52 becomes 155.
    EXPECT_EQ(chests.burst()->list()[0]->width(), static_cast<int>(156 * S));
    EXPECT_EQ(chests.burst()->list()[0]->height(), static_cast<int>(216 * S));
    EXPECT_FALSE(chests.egg()->visible());
    EXPECT_FALSE(chests.burst()->visible());
    EXPECT_FALSE(chests.hasTreasure());
}

TEST_F(ChestManagerTest, RareEggsGrowLikelierWithTheDistanceAndTheLevelUpToTheBounds) {
    struct Case {
        double distance;
        int level;
        bool sky;
        std::array<double, 4> weights;  // plain, silver, golden, legendary
    };
    // The golden column follows distance / (190 − 4 × level), held at 100: 1000 / 186 = 5.376 and
    // 5000 / 150 = 33.333. At level 20 the divisor is 110, so 11000 m just reaches the bound.
    const Case cases[] = {
        {0, 1, false, {100, 0, 0, 0}},
        {1000, 1, false, {80.709, 13.915, 5.376, 0}},
        {5000, 10, false, {0, 66.667, 33.333, 0}},
        {1000, 1, true, {80.709, 13.915, 5.376, 150}},
        // Past the bounds: silver takes what golden leaves, golden everything.
        {9300, 1, false, {0, 50, 50, 0}},
        {15000, 1, false, {0, 19.355, 80.645, 0}},
        {30000, 1, false, {0, 0, 100, 0}},
        {11000, 20, false, {0, 0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m, level " << c.level << (c.sky ? ", sky" : ""));
        const auto weights = ChestManager::rarityWeights(c.distance, c.level, c.sky);
        for (int r = 0; r < ChestManager::RARITIES; ++r) EXPECT_NEAR(weights[r], c.weights[r], 0.001) << r;
        // Plain, silver and golden share out 100 between them; the legendary weight of the sky
        // biome comes on top and takes nothing from them.
        EXPECT_NEAR(weights[0] + weights[1] + weights[2], 100, 1e-9);
    }
}

TEST_F(ChestManagerTest, TheRarityOfEachEggIsDrawnByTheWeights) {
    struct Case {
        double distance;
        int level;
        bool sky;
        std::array<double, 4> share;  // of the eggs, by rarity
    };
    // Shares are weights over their sum. In the sky at distance 0 the sum is 100 + 150, so plain
    // eggs get 100 / 250 = 0.4 and legendary ones 0.6.
    const Case cases[] = {
        {0, 1, false, {1, 0, 0, 0}},
        {5000, 10, false, {0, 2 / 3.0, 1 / 3.0, 0}},
        {30000, 1, false, {0, 0, 1, 0}},  // far out, not plain again
        {0, 1, true, {0.4, 0, 0, 0.6}},
    };
    constexpr int EGGS = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m, level " << c.level << (c.sky ? ", sky" : ""));
        RunParam::distance = static_cast<int>(c.distance);
        Player::level = c.level;
        RockManager::instance().changeBiom(c.sky ? EBiom::SKY_TEMPLE : EBiom::NORMAL);
        std::array<int, 4> seen{};
        for (int egg = 0; egg < EGGS; ++egg) {
            // Starting over for each egg keeps the waits in their shortest range, and the rarity
            // can be read without catching the egg.
            chests.reset();
            waitForEgg();
            ++seen[chests.rarity()];
        }
        for (int r = 0; r < ChestManager::RARITIES; ++r)
            EXPECT_NEAR(seen[r] / static_cast<double>(EGGS), c.share[r], 0.07) << r;
    }
}

TEST_F(ChestManagerTest, EachEggWaitsLongerByTheEggsCountedBeforeItsWaitWasDrawn) {
    // The wait for egg n + 1 is drawn as egg n is caught, before it is counted:
    // n − 1 eggs make it 9 + 3(n − 1) s plus up to 4 + 1.5(n − 1) s.
    const auto expectWait = [&](int counted) {
        // With 2 eggs counted, e is 6 and the wait lies from 15 s up to 22 s. The check must come
        // right after the draw, before an update runs the countdown down.
        const double e = 3.0 * counted;
        EXPECT_GE(chests.countdown(), (9 + e) * 1000);
        EXPECT_LT(chests.countdown(), (13 + e * 1.5) * 1000);
    };
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        // Fixed seeds make the five runs repeatable, so a wait out of range fails every time.
        Platform::current().random().seed(seed);
        chests.reset();
        expectWait(0);
        catchEgg();
        // Still 0, as the wait was drawn during the catch, before the egg just caught was counted.
        expectWait(0);
        catchEgg();
        expectWait(1);
        catchEgg();
        expectWait(2);
        EXPECT_EQ(chests.list().size(), 3u);

        // A missed egg: off the left edge, the wait drawn with the same count.
        waitForEgg();
        // With the camera this far to the right the egg lies left of the screen, and a single
        // update gives it up. The camera then goes back so that the next egg is not lost as well.
        camera(1e6);
        chests.update();
        camera(0);
        EXPECT_EQ(chests.state(), ChestManager::WAIT);
        EXPECT_FALSE(chests.egg()->visible());
        EXPECT_EQ(chests.list().size(), 3u);
        // All three caught eggs count by now, and the missed one does not: 18 s up to 26.5 s.
        expectWait(3);
    }
}

TEST_F(ChestManagerTest, NoEggComesToALostHero) {
    hero.setY(RockManager::BOUND + 100 * S);
    ASSERT_TRUE(hero.isDead());
    // 20 s outlast the 13 s that bound the first wait, so the hero's state is what holds the egg
    // back.
    for (int tick = 0; tick < 20000 / TICK_MS; ++tick) chests.update();
    EXPECT_EQ(chests.state(), ChestManager::WAIT);
    EXPECT_LT(chests.countdown(), 0);
    hero.setY(HERO_Y);
    // The countdown has kept running below zero, so the egg shows at the first update with the
    // hero back, without a new wait.
    chests.update();
    EXPECT_EQ(chests.state(), ChestManager::MOVE);
}

TEST_F(ChestManagerTest, TheEggFloatsInFromTheRightAndBurstsOnTheRunningHero) {
    // The camera keeps the hero at a seventh of the width, as in a run.
    double cameraX = 0;
    hero.speed = {RunParam::speed, 0};
    // One frame of a run: the camera and the hero move first, so that update places the egg
    // against the new view, and the collision pass then sees it where it is drawn.
    const auto step = [&] {
        cameraX += RunParam::speed * Root::TIMELAP_SCALE;
        hero.setX(cameraX + Root::WIDTH / 7.0);
        camera(cameraX);
        chests.update();
        CollisionManager::instance().update();
    };
    while (chests.state() == ChestManager::WAIT) step();
    // It shows one screen width ahead of the hero, at his height.
    EXPECT_DOUBLE_EQ(chests.worldX(), hero.x() + Root::WIDTH);
    EXPECT_DOUBLE_EQ(chests.worldY(), hero.y());
    EXPECT_TRUE(chests.egg()->visible());

    // The box joins the collisions only once the egg is near the hero: at a width of 1280 that is
    // left of 182.86 + 72 = 254.86 on the screen.
    const double reach = Root::WIDTH / 7.0 + 100 * S;
    int ticks = 0;
    // The hero gains 2/3 of 11.52, or 7.68, per 40 ms tick, so a gap of 1280 closes in about 167
    // ticks; 1000 is a stop for an egg that is never caught.
    while (chests.state() == ChestManager::MOVE && ticks < 1000) {
        const double worldX = chests.worldX();
        step();
        ++ticks;
        // The catch happens inside step, and after it the egg's place and box no longer follow the
        // rules checked below.
        if (chests.state() != ChestManager::MOVE) break;
        // A third of the run speed to the right: two thirds of it back on the screen.
        EXPECT_NEAR(chests.worldX() - worldX, RunParam::speed * Root::TIMELAP_SCALE / 3, 1e-9);
        EXPECT_DOUBLE_EQ(chests.egg()->x(), chests.worldX() - cameraX);
        EXPECT_EQ(chests.collision().added(), chests.egg()->x() < reach);
    }
    ASSERT_EQ(chests.list().size(), 1u);
    EXPECT_EQ(chests.state(), ChestManager::WAIT);
    EXPECT_FALSE(chests.egg()->visible());
    EXPECT_FALSE(chests.collision().added());
    EXPECT_TRUE(chests.hasTreasure());
    // The burst plays on the screen where the egg was caught, near the hero.
    EXPECT_TRUE(chests.burst()->visible());
    // 78 is half the burst's unscaled width of 156, which turns its left edge into its centre.
    const double burstCentre = chests.burst()->x() + 78 * S;
    EXPECT_LT(std::abs(burstCentre - Root::WIDTH / 7.0), 150 * S);
}

TEST_F(ChestManagerTest, OnlyTheHeroCatchesAShownEgg) {
    Object stranger;
    chests.collide(hero);
    EXPECT_FALSE(chests.hasTreasure());  // no egg shown yet
    chests.putTutorialEgg();
    chests.collide(stranger);
    EXPECT_FALSE(chests.hasTreasure());
    chests.collide(hero);
    // The first touch has put the manager back to waiting, so the second adds nothing to the list.
    chests.collide(hero);  // a later sub-step of the same pass
    EXPECT_EQ(chests.list().size(), 1u);
}

TEST_F(ChestManagerTest, TheTutorialsEggIsAPlainOneJustAheadAndCanBeHighlighted) {
    chests.putTutorialEgg();
    EXPECT_EQ(chests.state(), ChestManager::MOVE);
    EXPECT_EQ(chests.rarity(), ChestManager::PLAIN);
    EXPECT_DOUBLE_EQ(chests.worldX(), HERO_X + Root::WIDTH);
    // 100 × 0.72 = 72 above the hero, so at y 328, where an egg of the run would show at his own
    // height.
    EXPECT_DOUBLE_EQ(chests.worldY(), HERO_Y - 100 * S);
    chests.showEgg();
    EXPECT_TRUE(Root::blackScreenShown());
    // The black screen belongs to Root and not to the manager, so resetting the eggs in TearDown
    // is not relied on to remove it.
    Root::hideBlackScreen();
}

TEST_F(ChestManagerTest, EachRarityHoldsItsOwnContents) {
    item("kirmahen").found = true;  // legendary eggs give it all the same
    item("upak").found = true;      // golden eggs never do
    struct Case {
        int rarity;
        double distance;
        bool sky;
        std::set<std::string> allowed;
        std::map<std::string_view, double> share;  // by type, roughly
    };
    // For plain eggs one plant in a run of ten leaves nine cubes, hence the coin share of 0.9.
    // Silver at 9300 m and legendary in the sky come up among other rarities, which contentsOf
    // sorts out.
    const Case cases[] = {
        // One surf plant a run of ten eggs: the plant draws after it give cubes.
        {ChestManager::PLAIN, 0, false, {"coin 50", "plant sorfit"}, {{"coin", 0.9}, {"seed", 0}}},
        {ChestManager::SILVER, 9300, false,
         {"coin 100", "seed 1", "coin 150", "plant kyria", "plant rimbix", "plant largia", "plant kepot",
          "plant standek", "plant falliria", "plant apalak"},
         {{"seed", 0.1}}},
        {ChestManager::GOLDEN, 30000, false, {"coin 200", "seed 2", "coin 300", "plant tentakesh"},
         {{"seed", 0.1}}},
        {ChestManager::LEGENDARY, 0, true, {"coin 600", "seed 3", "plant kirmahen"},
         {{"coin", 0.65}, {"seed", 0.1}, {"plant", 0.25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rarity " << c.rarity);
        const std::vector<Content> contents = contentsOf(c.rarity, 150, c.distance, c.sky);
        std::map<std::string_view, int> byType;
        for (const Content& content : contents) {
            EXPECT_TRUE(c.allowed.count(describe(content))) << describe(content);
            EXPECT_FALSE(content.open);
            ++byType[content.type];
        }
        // Looking up a type that never came up yields 0, which is how the row with a seed share of
        // 0 is checked.
        for (const auto& [type, share] : c.share)
            EXPECT_NEAR(byType[type] / static_cast<double>(contents.size()), share, 0.08) << type;
    }
}

TEST_F(ChestManagerTest, ANewPlantIsInOneEggOfARunAndTheOthersGiveCubesInstead) {
    RunParam::distance = 30000;  // golden eggs only
    for (int egg = 0; egg < 40; ++egg) catchEgg();
    int tentakesh = 0, upak = 0, cubesInstead = 0;
    for (const Content& c : chests.list()) {
        tentakesh += c.plant == "tentakesh";
        upak += c.plant == "upak";
        // "coin 300" is what a golden egg gives when its plant draw falls on one this run already
        // holds.
        cubesInstead += describe(c) == "coin 300";
    }
    EXPECT_EQ(tentakesh, 1);
    EXPECT_LE(upak, 1);
    EXPECT_GT(cubesInstead, 0);

    // Plain eggs hold the surf plant first, as long as it is not found.
    RunParam::distance = 0;
    chests.reset();
    for (int egg = 0; egg < 12; ++egg) catchEgg();
    // A multiset keeps duplicates, so a second surf plant in the run would make the comparison
    // fail.
    std::multiset<std::string> plants;
    for (const Content& c : chests.list())
        if (c.type == ChestManager::PLANT) plants.insert(c.plant);
    EXPECT_EQ(plants, std::multiset<std::string>{"sorfit"});
    // Opening is what marks the plant as found; catching the egg alone does not take it out of
    // later draws.
    chests.openAll();
    ASSERT_TRUE(item("sorfit").found.value_or(false));
    chests.reset();
    for (int egg = 0; egg < 12; ++egg) catchEgg();
    for (const Content& c : chests.list()) EXPECT_NE(c.plant, "sorfit");
}

TEST_F(ChestManagerTest, OpeningAllPaysEachUnopenedContentOnce) {
    Player::coins = 10;
    Player::seed = 1;
    ASSERT_FALSE(item("kyria").found.value_or(false));
    auto& list = chests.list();
    // The fields are rarity, type, value, plant and open. Coins go from 10 to 110 and not to 160,
    // because the 50 are already open.
    list = {{1, ChestManager::COIN, 100, {}, false},
            {2, ChestManager::SEED, 2, {}, false},
            {1, ChestManager::PLANT, 0, "kyria", false},
            {0, ChestManager::COIN, 50, {}, true}};  // opened by the egg opener: paid already
    chests.openAll();
    EXPECT_EQ(Player::coins, 110);
    EXPECT_EQ(Player::seed, 3);
    EXPECT_TRUE(item("kyria").found.value_or(false));
    for (const Content& c : list) EXPECT_TRUE(c.open);
    // The open flags set by the first call keep this one from paying again.
    chests.openAll();
    EXPECT_EQ(Player::coins, 110);
    EXPECT_EQ(Player::seed, 3);
}

TEST_F(ChestManagerTest, TheVideoEggIsSilverAndHoldsTheHangingLanternUntilFound) {
    struct Case {
        bool lanternFound;
        std::map<std::string, double> share;
    };
    // Once the lantern is found, its 0.05 goes to the coins, 0.70 becoming 0.75, and the seeds
    // keep their 0.25.
    const Case cases[] = {
        {false, {{"coin 500", 0.70}, {"seed 3", 0.25}, {"plant elaguis", 0.05}}},
        {true, {{"coin 500", 0.75}, {"seed 3", 0.25}, {"plant elaguis", 0}}},
    };
    constexpr int EGGS = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lanternFound);
        item("elaguis").found = c.lanternFound;
        std::map<std::string, int> seen;
        for (int egg = 0; egg < EGGS; ++egg) {
            const Content content = chests.getVideoEgg();
            EXPECT_EQ(content.rarity, ChestManager::SILVER);
            ++seen[describe(content)];
        }
        int total = 0;
        for (const auto& [what, share] : c.share) {
            EXPECT_NEAR(seen[what] / static_cast<double>(EGGS), share, 0.05) << what;
            total += seen[what];
        }
        // The total adds up the listed contents alone, so any other content would leave it short
        // of 400.
        EXPECT_EQ(total, EGGS);
    }
    EXPECT_FALSE(chests.hasTreasure());  // not one of the run's eggs
}

TEST_F(ChestManagerTest, CaughtEggsCountForTheEggMissionsOfTheirRarity) {
    // "007" (any egg), "033b" (silver) and "034" (golden) current.
    for (MissionList::Mission& m : MissionList::DATA) {
        if (m.id == "034") break;
        if (m.id != "007" && m.id != "033b") m.complete = m.deleted = true;
    }
    MissionManager& missions = MissionManager::instance();
    missions.start();
    ASSERT_TRUE(missions.hasMission(MissionList::C_CHEST) && missions.hasMission(MissionList::C_U_CHEST) &&
                missions.hasMission(MissionList::C_R_CHEST));
    const auto count = [](std::string_view id) {
        // A mission's count is what is still left to do, so an advance shows as the count before
        // the catch minus the count after it.
        for (const MissionList::Mission& m : MissionList::DATA)
            if (m.id == id) return *m.count;
        return 0.0;
    };
    struct Case {
        double distance;
        int rarity;
        double any, silver, golden;  // advances
    };
    const Case cases[] = {{0, ChestManager::PLAIN, 1, 0, 0},
                          {9300, ChestManager::SILVER, 1, 1, 0},
                          {30000, ChestManager::GOLDEN, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        RunParam::distance = static_cast<int>(c.distance);
        // Unwanted eggs are reset away without being caught, so they do not advance a mission.
        do {
            chests.reset();
            waitForEgg();
        } while (chests.rarity() != c.rarity);
        // Read just before the catch, as the missions carry over from case to case; a silver egg
        // moves both "007" and "033b".
        const double any = count("007"), silver = count("033b"), golden = count("034");
        chests.collide(hero);
        EXPECT_EQ(any - count("007"), c.any);
        EXPECT_EQ(silver - count("033b"), c.silver);
        EXPECT_EQ(golden - count("034"), c.golden);
    }
    // The mission manager is a shared instance, so it is stopped to keep these missions from
    // running on after the test.
    missions.stop();
}

}  // namespace
}  // namespace tivela
