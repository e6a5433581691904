#include "game/managers/CoinManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "collision/CollisionManager.hpp"
#include "enums/EBiom.hpp"
#include "game/Coin.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/ShopInfo.hpp"
#include "state/list/TestState.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"

namespace tivela {
namespace {

using test::WorldScene;

constexpr double S = 0.72;  // a 1280 x 720 screen
constexpr int STEP = 50;    // int(70 x S): the distance between cubes of a row
constexpr int CUBE = 46;    // a cube's bitmap, int(64 x S)
constexpr double HERO_X = 100, HERO_Y = 400;

// Benny as the cubes see him: a box, a centre, and his magnet and surf forms.
class FakeBenny : public Object, public CoinManager::MagnetSource {
public:
    bool magnetOn() const override { return magnet; }
    bool surfOn() const override { return surf; }
    const Rectangle& magnetRect() const override { return rect; }
    Point magnetCentre() const override { return centre; }
    // His box centred on a world point.
    void centreOn(double x, double y) {
        centre = {x, y};
        rect = {x - 40, y - 40, 80, 80};
    }

    bool magnet = true;
    bool surf = false;
    Point centre;
    Rectangle rect;
};

// The cubes of a run on the world scene's fixture art, the camera at the
// world's origin (screen = world), the hero on the screen at (100, 400), the
// manager activated; one base step of 25 ms a tick.
class CoinManagerTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        // Rows stay off for whatever runs next in this process.
        coins.setActivated(false);
        coins.setMagnetSource(nullptr);
        CollisionManager::instance().setBenny(nullptr);
        coins.reset();
    }
    void start() {
        coins.init();
        coins.reset();
        coins.setActivated(true);
        hero.setX(HERO_X);
        hero.setY(HERO_Y);
        hero.speed = {};
        RunParam::speed = 10 * S;
        RunParam::distance = 0;
        WorldScene::tick(25);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) coins.update();
    }
    Coin& place(double x, double y) {
        Coin* coin = coins.addOneCoin(x, y);
        EXPECT_NE(coin, nullptr);
        return *coin;
    }
    // Every cube in the world left far behind the screen: back to the pool,
    // the row countdown untouched.
    void retireAll() {
        GameCamera::xG = -100000;
        ticks(1);
        GameCamera::xG = 0;
        ASSERT_EQ(coins.freeCount(), CoinManager::POOL_SIZE);
    }
    std::vector<Coin*> live() const {
        std::vector<Coin*> list;
        for (const auto& coin : coins.coins()) list.push_back(coin.get());
        return list;
    }
    void useBenny() {
        coins.setMagnetSource(&benny);
        CollisionManager::instance().setBenny(&benny);
    }
    static ShopItem& item(std::string_view key) { return *ShopInfo::DATA.item(key); }
    // The seed mission "009" among the current ones.
    static void seedMissionCurrent() {
        for (MissionList::Mission& m : MissionList::DATA) {
            if (m.id == "009") break;
            m.complete = m.deleted = true;
        }
        MissionManager::instance().start();
        ASSERT_TRUE(MissionManager::instance().hasMission(MissionList::C_SEED));
    }

    WorldScene scene{1};
    CoinManager& coins = CoinManager::instance();
    Hero& hero = Hero::instance();
    FakeBenny benny;
};

TEST_F(CoinManagerTest, TheArtIsDrawnAtTheScreensScale) {
    EXPECT_GE(Coin::MAIN_SEQ.size(), 2u);
    EXPECT_GE(Coin::EXPLOSION_SEQ.size(), 2u);
    EXPECT_GE(Coin::STAR_SEQ.size(), 2u);
    ASSERT_EQ(Coin::SEED.size(), 1u);
    ASSERT_EQ(Coin::MERKABA_0.size(), 1u);
    ASSERT_EQ(Coin::MERKABA_1.size(), 1u);
    EXPECT_EQ(Coin::MAIN_SEQ[0]->width(), CUBE);
    EXPECT_EQ(Coin::EXPLOSION_SEQ[0]->width(), 92);
    EXPECT_EQ(Coin::STAR_SEQ[0]->width(), 23);
    EXPECT_EQ(Coin::SEED[0]->width(), CUBE);
    // The merkabas are wider than a cube by twice the shift that keeps them centred.
    EXPECT_NEAR(Coin::MERKABA_0[0]->width(), CUBE + 20 * S, 1);
    EXPECT_NEAR(Coin::MERKABA_1[0]->width(), CUBE + 40 * S, 1);
    EXPECT_EQ(coins.freeCount(), CoinManager::POOL_SIZE);
}

TEST_F(CoinManagerTest, ACurvedRowRisesOverALowRockAndDipsUnderAHighOne) {
    struct Case {
        double rockY;
        bool below;
    };
    // Low rocks (at or past BOUND - 800 S = 1584) always carry their row above,
    // high ones (above 300 S = 216) below.
    const Case cases[] = {{1700, false}, {2000, false}, {150, true}, {0, true}};
    const double x = 1000, w = 400;
    const double gap = static_cast<int>(RunParam::speed) / (2 * S);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rockY);
        for (int attempt = 0; attempt < 5; ++attempt) {
            hero.setY(c.rockY);
            coins.addCoins(x, c.rockY, w);
            const std::vector<Coin*> row = live();
            const int n = static_cast<int>(row.size());
            ASSERT_GE(n, 4);
            ASSERT_LE(n, 7);
            const Coin& first = *row[0];
            EXPECT_GE(first.worldX(), x - n * STEP / 2.0);
            EXPECT_LE(first.worldX(), x + w - n * STEP / 2.0);
            if (c.below) {
                EXPECT_EQ(first.restY(), static_cast<int>(c.rockY + 200 * S));
            } else {
                EXPECT_GE(first.restY(), static_cast<int>(c.rockY - 150 * S));
                EXPECT_LE(first.restY(), static_cast<int>(c.rockY - 100 * S));
            }
            for (int i = 0; i + 1 < n; ++i) {
                EXPECT_NEAR(row[i + 1]->worldX() - row[i]->worldX(), STEP + gap, 1e-9);
                const int dy = static_cast<int>(std::cos(MathUtils::PI * (i + 1) / n) * STEP);
                EXPECT_EQ(row[i + 1]->restY() - row[i]->restY(), c.below ? dy : -dy);
                // Dropped a little below the resting height, never above.
                EXPECT_GE(row[i]->worldY(), row[i]->restY());
                EXPECT_LT(row[i]->worldY(), row[i]->restY() + 4 * S);
            }
            // The first half of a row over a rock climbs; under a rock it dips.
            EXPECT_EQ(row[n / 2]->restY() < first.restY(), !c.below);
            retireAll();
            coins.reset();
        }
    }
}

TEST_F(CoinManagerTest, RowsSkipRocksEarlyInARunAndFollowEveryRockFrom3000Metres) {
    struct Case {
        int distance;
        int spread;  // the countdown is drawn in [0, spread)
        int mostSkipped;
    };
    const Case cases[] = {{0, 5, 3}, {600, 5, 3}, {1000, 3, 1}, {1500, 2, 0}, {3000, 1, 0}, {9000, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        coins.reset();
        RunParam::distance = c.distance;
        int skipped = 0, mostSkipped = 0, rows = 0;
        for (int rock = 0; rock < 200; ++rock) {
            coins.addCoins(1000, HERO_Y, 400);
            if (coins.freeCount() == CoinManager::POOL_SIZE) {
                mostSkipped = std::max(mostSkipped, ++skipped);
                continue;
            }
            ++rows;
            skipped = 0;
            EXPECT_GE(coins.rowCountdown(), 0);
            EXPECT_LT(coins.rowCountdown(), c.spread);
            retireAll();
        }
        EXPECT_EQ(mostSkipped, c.mostSkipped);
        if (c.spread == 1) {
            EXPECT_EQ(rows, 200);
        }
    }
}

TEST_F(CoinManagerTest, RowsAreRefusedFarFromTheHeroOrBeforeTheRunWithoutCountingTheRock) {
    RunParam::distance = 0;
    coins.addCoins(1000, HERO_Y, 400);  // a row; the countdown drawn
    retireAll();
    const int countdown = coins.rowCountdown();
    // More than 0.8 of the screen height (576) above or below him.
    coins.addCoins(1000, HERO_Y - 577, 400);
    coins.addCoins(1000, HERO_Y + 577, 400);
    coins.addSkyCoins(1000, HERO_Y - 361, 400);  // more than half the height for the temple's rows
    coins.setActivated(false);
    coins.addCoins(1000, HERO_Y, 400);
    coins.addSkyCoins(1000, HERO_Y, 400);
    EXPECT_EQ(coins.rowCountdown(), countdown);
    EXPECT_EQ(coins.freeCount(), CoinManager::POOL_SIZE);
    // Single cubes are not rows: they come whenever asked for.
    EXPECT_NE(coins.addOneCoin(500, 500), nullptr);
}

TEST_F(CoinManagerTest, ASkyRowIsStraightAndCentredOverItsRock) {
    struct Case {
        double width;
        int count;
    };
    // At most ten cubes, as many as the rock holds.
    const Case cases[] = {{300, 6}, {349, 6}, {120, 2}, {1000, 10}, {30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const double x = 2000, y = HERO_Y + 300;
        coins.addSkyCoins(x, y, c.width);
        const std::vector<Coin*> row = live();
        ASSERT_EQ(static_cast<int>(row.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_DOUBLE_EQ(row[i]->worldX(), x + (c.width - c.count * STEP) / 2 + i * STEP);
            EXPECT_EQ(row[i]->restY(), row[0]->restY());
        }
        if (c.count > 0) {
            EXPECT_GE(row[0]->restY(), static_cast<int>(y - 150 * S));
            EXPECT_LE(row[0]->restY(), static_cast<int>(y - 125 * S));
        }
        retireAll();
    }
}

TEST_F(CoinManagerTest, ThePoolOfFortyCutsRowsShortAndThenGivesNothing) {
    for (int row = 0; row < 3; ++row) coins.addSkyCoins(0, HERO_Y, 1000);
    ASSERT_EQ(coins.freeCount(), 10u);
    coins.addSkyCoins(0, HERO_Y, 300);  // 6 of them
    coins.addSkyCoins(0, HERO_Y, 1000);  // cut short at 4
    EXPECT_EQ(coins.freeCount(), 0u);
    EXPECT_EQ(coins.coins().size(), CoinManager::POOL_SIZE);
    EXPECT_EQ(coins.addOneCoin(0, HERO_Y), nullptr);
    coins.reset();
    EXPECT_EQ(coins.freeCount(), CoinManager::POOL_SIZE);
    EXPECT_TRUE(coins.coins().empty());
}

TEST_F(CoinManagerTest, TheRuleGivesOneSeedARunUntilTheAppHasPlacedMoreThanItsLimit) {
    struct Case {
        bool seedMission;
        int seeds;  // seeds over twelve runs: one a run while at most the limit were placed
    };
    const Case cases[] = {{false, Coin::SEED_MAX + 1}, {true, Coin::SEED_MAX_WITH_MISSION + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seedMission);
        Player::reset();
        if (c.seedMission) seedMissionCurrent();
        start();  // the app starts again
        int seeds = 0;
        for (int run = 0; run < 12; ++run) {
            coins.reset();
            EXPECT_EQ(Coin::seedMax, c.seedMission ? Coin::SEED_MAX_WITH_MISSION : Coin::SEED_MAX);
            for (int cube = 0; cube < 3; ++cube) {
                Coin& coin = place(500, HERO_Y);
                coin.setSeed();
                seeds += coin.type() == ECoinType::SEED;
            }
        }
        EXPECT_EQ(seeds, c.seeds);
        EXPECT_EQ(Coin::todaySeed, c.seeds);
        // A gift is never refused and counts nothing.
        coins.reset();
        Coin& gift = place(500, HERO_Y);
        gift.setSeed(true);
        EXPECT_EQ(gift.type(), ECoinType::SEED);
        EXPECT_EQ(Coin::todaySeed, c.seeds);
        EXPECT_EQ(Coin::runSeed, 0);
    }
}

TEST_F(CoinManagerTest, TheRunsSeedIsTheFirstCubeNearTheHeroPastTheThreshold) {
    // Level 1: the threshold is 300 to 349 metres, one metre closer with every cube placed.
    RunParam::distance = 0;
    for (int cube = 0; cube < 60; ++cube) {
        EXPECT_EQ(place(500, HERO_Y).type(), ECoinType::NORMAL);
        retireAll();
    }
    RunParam::distance = 299;
    for (int cube = 0; cube < 60; ++cube) {
        // More than half the screen height from the hero (the drop adds up to 4 S): never the seed.
        EXPECT_EQ(place(500, HERO_Y + 361).type(), ECoinType::NORMAL);
        EXPECT_EQ(place(500, HERO_Y - 365).type(), ECoinType::NORMAL);
        retireAll();
    }
    EXPECT_EQ(Coin::runSeed, 0);
    EXPECT_EQ(place(500, HERO_Y - 355).type(), ECoinType::SEED);
    EXPECT_EQ(Coin::runSeed, 1);
    EXPECT_EQ(place(500, HERO_Y).type(), ECoinType::NORMAL);
    // The star twinkles on the seed only.
    ticks(1);
    const std::vector<Coin*> placed = live();
    EXPECT_TRUE(placed[0]->star()->visible());
    EXPECT_FALSE(placed[1]->star()->visible());
    placed[0]->erase();
    EXPECT_FALSE(placed[0]->star()->visible());
}

TEST_F(CoinManagerTest, MerkabasComeGreenFromACubeAndRedFromAnythingElseAndDrift) {
    Coin& green = place(500, HERO_Y);
    green.upgrade();
    EXPECT_EQ(green.type(), ECoinType::MERKABA0);
    EXPECT_DOUBLE_EQ(green.worldX(), 500 - 10 * S);
    EXPECT_EQ(green.coinWidth(), Coin::MERKABA_0[0]->width());
    EXPECT_EQ(green.collision().width, Coin::MERKABA_0[0]->width());

    Coin& red = place(500, HERO_Y);
    red.upgrade();
    red.upgrade();
    EXPECT_EQ(red.type(), ECoinType::MERKABA1);
    EXPECT_DOUBLE_EQ(red.worldX(), 500 - 30 * S);
    EXPECT_EQ(red.collision().height, Coin::MERKABA_1[0]->height());

    // A cube made for a merkaba that became the run's seed as it was placed.
    RunParam::distance = 400;
    Coin& seed = place(500, HERO_Y);
    ASSERT_EQ(seed.type(), ECoinType::SEED);
    seed.upgrade();
    EXPECT_EQ(seed.type(), ECoinType::MERKABA1);
    EXPECT_EQ(Coin::runSeed, 1);
    EXPECT_FALSE(seed.star()->visible());

    // Merkabas drift right at half the run speed; cubes stay.
    const double before = green.worldX();
    Coin& cube = place(600, HERO_Y);
    ticks(1);
    EXPECT_DOUBLE_EQ(green.worldX(), before + RunParam::speed / 2);
    EXPECT_DOUBLE_EQ(cube.worldX(), 600);
}

TEST_F(CoinManagerTest, EachKindPaysItsValueOnceWhenTheHeroTouchesIt) {
    struct Case {
        int kind;
        int cubes;
        int seeds;
    };
    const Case cases[] = {{ECoinType::NORMAL, 1, 0},
                          {ECoinType::SEED, 0, 1},
                          {ECoinType::MERKABA0, 10, 0},
                          {ECoinType::MERKABA1, 20, 0}};
    MissionManager& missions = MissionManager::instance();
    missions.start();
    const MissionList::Mission* collect = missions.mission(missions.getMissionIndex(MissionList::C_COIN));
    ASSERT_TRUE(collect && collect->type == MissionList::C_COIN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        coins.reset();
        Player::coins = Player::seed = 0;
        const double count = *collect->count;
        // Over the hero's box, which reaches 60 S above and below his y.
        Coin& coin = place(hero.x() - 10, hero.y() - 20);
        if (c.kind == ECoinType::SEED) coin.setSeed(true);
        if (c.kind == ECoinType::MERKABA0) coin.upgrade();
        if (c.kind == ECoinType::MERKABA1) coin.changeType(ECoinType::MERKABA1);
        ticks(1);
        ASSERT_TRUE(coin.collision().added());
        const double centre = coin.worldX() + coin.coinWidth() / 2.0;
        CollisionManager::instance().update();  // eight sub-steps over it
        EXPECT_EQ(Player::coins, c.cubes);
        EXPECT_EQ(Player::seed, c.seeds);
        EXPECT_EQ(*collect->count, count - c.cubes);
        EXPECT_TRUE(coin.bursting());
        EXPECT_FALSE(coin.collision().added());
        EXPECT_DOUBLE_EQ(coin.worldX() + coin.coinWidth() / 2.0, centre);
        EXPECT_EQ(coin.coinWidth(), Coin::EXPLOSION_SEQ[0]->width());
        // Later passes find nothing more to pay.
        ticks(2);
        CollisionManager::instance().update();
        EXPECT_EQ(Player::coins, c.cubes);
        EXPECT_EQ(Player::seed, c.seeds);
    }
}

TEST_F(CoinManagerTest, TheBurstPlaysOutInPlaceAndTheCubeReturnsToThePool) {
    Coin& coin = place(hero.x() - 10, hero.y() - 20);
    ticks(1);
    CollisionManager::instance().update();
    ASSERT_TRUE(coin.bursting());
    const double y = coin.worldY();
    const auto frames = static_cast<int>(Coin::EXPLOSION_SEQ.size());
    // One frame a base step; the cube ends with the last frame.
    for (int tick = 1; tick < frames; ++tick) {
        ticks(1);
        ASSERT_EQ(coins.coins().size(), 1u) << tick;
        EXPECT_DOUBLE_EQ(coin.worldY(), y);
        EXPECT_FALSE(coin.collision().added());
        EXPECT_EQ(coin.bitmapData(), Coin::EXPLOSION_SEQ[tick]);
    }
    ticks(1);
    EXPECT_TRUE(coins.coins().empty());
    EXPECT_EQ(coins.freeCount(), CoinManager::POOL_SIZE);
    EXPECT_TRUE(coin.dead());
    EXPECT_FALSE(coin.visible());
    EXPECT_EQ(coin.bitmapData(), Coin::MAIN_SEQ[0]);
}

TEST_F(CoinManagerTest, ACubeTouchedByTheHeroAndAMagnetBennyInOnePassPaysOnce) {
    useBenny();
    MissionManager& missions = MissionManager::instance();
    missions.start();
    Coin& coin = place(hero.x() - 10, hero.y() - 20);
    benny.centreOn(hero.x() + 10, hero.y());
    Player::coins = 0;
    ticks(1);
    ASSERT_EQ(coin.collision().other, &benny.rect);
    CollisionManager::instance().update();
    EXPECT_EQ(Player::coins, 1);
    EXPECT_TRUE(coin.bursting());
}

TEST_F(CoinManagerTest, AMagnetBennyDrawsTheCubesInTheReachOfTheShopsLevel) {
    struct Case {
        int level;  // of "m.radius": reach (300 + 75 x 5 sin(level / 5 x pi / 2)) S
        double away;  // design units from Benny's centre
        bool drawn;
    };
    const Case cases[] = {{0, 290, true}, {0, 310, false}, {1, 410, true}, {1, 420, false}, {5, 670, true}};
    useBenny();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.away);
        item("m.radius").level = c.level;
        coins.reset();
        benny.centreOn(800, 500);
        // To his left, level with him once the first bob step is made.
        Coin& coin = place(800 - c.away * S, 500 - 2 * S);
        const double y = coin.worldY();
        ticks(1);
        EXPECT_EQ(coin.following(), c.drawn);
        const Point pull = coin.collision().speed;
        if (c.drawn) {
            // 1.3 x the run speed this tick, straight at his centre.
            EXPECT_NEAR(std::hypot(pull.x, pull.y), 1.3 * RunParam::speed, 1e-9);
            EXPECT_GT(pull.x, 0);
            EXPECT_DOUBLE_EQ(coin.worldX(), 800 - c.away * S + pull.x);
        } else {
            EXPECT_EQ(pull, Point{});
            EXPECT_DOUBLE_EQ(coin.worldX(), 800 - c.away * S);
            EXPECT_DOUBLE_EQ(coin.worldY(), y + 2 * S);
        }
    }
}

TEST_F(CoinManagerTest, ACaughtCubeFollowsBeyondTheReachAndStopsWithTheMagnet) {
    useBenny();
    benny.centreOn(800, 500);
    Coin& coin = place(700, 500);
    ticks(1);
    ASSERT_TRUE(coin.following());
    benny.centreOn(2000, 500);  // far beyond the reach
    ticks(1);
    EXPECT_GT(coin.collision().speed.x, 0);
    // The magnet ends: nothing pulls, and the box no longer sweeps toward him.
    benny.magnet = false;
    const double x = coin.worldX();
    ticks(1);
    EXPECT_EQ(coin.collision().speed, Point{});
    EXPECT_EQ(coin.collision().other, nullptr);
    EXPECT_DOUBLE_EQ(coin.worldX(), x);
    EXPECT_TRUE(coin.following());
    // Without Benny at all no magnet is on.
    coins.setMagnetSource(nullptr);
    ticks(1);
    EXPECT_EQ(coin.collision().speed, Point{});
}

TEST_F(CoinManagerTest, ACubeRightOnBennysCentreIsReachedAndCollected) {
    useBenny();
    Player::coins = 0;
    Coin& coin = place(hero.x() + 5, hero.y());
    // Where the cube will be after its first bob step, to the last bit.
    benny.centreOn(coin.worldX(), coin.worldY() + 2 * S * Root::TIMELAP_SCALE);
    ticks(1);
    EXPECT_TRUE(coin.following());
    EXPECT_FALSE(std::isnan(coin.worldX()) || std::isnan(coin.worldY()));
    EXPECT_EQ(coin.collision().speed, Point{});
    ASSERT_TRUE(coin.collision().added());
    hero.setY(-5000);  // only Benny touches it
    CollisionManager::instance().update();
    EXPECT_EQ(Player::coins, 1);
}

TEST_F(CoinManagerTest, MagnetPickupsCountForTheMagnetMissions) {
    struct Case {
        bool magnet;
        bool surf;
        double magnetAdvance;
        double surfAdvance;
    };
    const Case cases[] = {{false, false, 0, 0}, {true, false, 10, 0}, {true, true, 10, 10}};
    MissionList::Mission* magnet = nullptr;
    MissionList::Mission* surf = nullptr;
    for (MissionList::Mission& m : MissionList::DATA) {
        if (m.type == MissionList::C_COIN_MAGNET && !magnet) magnet = &m;
        if (m.type == MissionList::C_COIN_MAGNET_SURF && !surf) surf = &m;
    }
    ASSERT_TRUE(magnet && surf);
    // Those two current: everything before them awarded.
    for (MissionList::Mission& m : MissionList::DATA) {
        if (&m == surf) break;
        if (&m != magnet) m.complete = m.deleted = true;
    }
    MissionManager& missions = MissionManager::instance();
    missions.start();
    ASSERT_TRUE(missions.hasMission(MissionList::C_COIN_MAGNET) &&
                missions.hasMission(MissionList::C_COIN_MAGNET_SURF));
    useBenny();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magnet << c.surf);
        benny.magnet = c.magnet;
        benny.surf = c.surf;
        benny.centreOn(-5000, -5000);
        const double magnetCount = *magnet->count, surfCount = *surf->count;
        Coin& coin = place(hero.x() - 10, hero.y() - 20);
        coin.upgrade();
        ticks(1);
        CollisionManager::instance().update();
        ASSERT_TRUE(coin.bursting());
        EXPECT_EQ(magnetCount - *magnet->count, c.magnetAdvance);
        EXPECT_EQ(surfCount - *surf->count, c.surfAdvance);
        coins.reset();
    }
}

TEST_F(CoinManagerTest, ACaughtCubeOutlivesAPlainOneBehindTheScreen) {
    useBenny();
    benny.centreOn(400, 500);
    Coin& caught = place(380, 500);
    Coin& plain = place(380, 200);  // out of his reach
    ticks(1);
    ASSERT_TRUE(caught.following());
    ASSERT_FALSE(plain.following());
    benny.magnet = false;
    struct Step {
        double behind;  // design units left of the screen's left edge
        bool plainLives;
        bool caughtLives;
    };
    const Step steps[] = {{90, true, true}, {150, false, true}, {350, false, true}, {450, false, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.behind);
        GameCamera::xG = static_cast<int>(-380 - s.behind * S);
        ticks(1);
        EXPECT_EQ(!plain.dead(), s.plainLives);
        EXPECT_EQ(!caught.dead(), s.caughtLives);
        EXPECT_FALSE(plain.visible() || caught.visible());
    }
    EXPECT_EQ(coins.freeCount(), CoinManager::POOL_SIZE);
}

TEST_F(CoinManagerTest, CubesInTheHerosColumnAreTestedEveryOtherPassOthersNever) {
    // The column ends at WIDTH / 7 + 100 S = 254 pixels on the screen.
    Coin& near = place(250, HERO_Y);
    Coin& far = place(260, HERO_Y);
    Coin& hidden = place(100, 2000);  // below the screen
    bool added[6] = {};
    for (bool& a : added) {
        ticks(1);
        a = near.collision().added();
        EXPECT_FALSE(far.collision().added());
        EXPECT_FALSE(hidden.collision().added());
        EXPECT_EQ(near.collision().x, near.worldX());
    }
    EXPECT_TRUE(added[0] && !added[1] && added[2] && !added[3] && added[4] && !added[5]);
    EXPECT_TRUE(near.visible() && far.visible());
    EXPECT_FALSE(hidden.visible());
}

// The terrain's playground with cubes: the camera follows a target along the
// lower border while the hero keeps level with the lanes the test looks at.
class TerrainRows {
public:
    struct Cube {
        double x;
        int rest;
        bool operator==(const Cube&) const = default;
    };
    struct Row {
        const Rock* rock;
        int rockX, top, width;
        std::vector<Cube> cubes;
        std::size_t freeBefore;
    };

    TerrainRows(std::uint64_t seed, double heroY, bool skyTemple) : scene(seed) {
        CoinManager& coins = CoinManager::instance();
        coins.init();
        state.init();
        if (skyTemple) RockManager::instance().changeBiom(EBiom::SKY_TEMPLE);
        coins.reset();
        coins.setActivated(true);
        _heroY = heroY;
    }
    ~TerrainRows() {
        CoinManager::instance().setActivated(false);
        CoinManager::instance().reset();
    }
    // The rocks one tick placed, in order, each with the cubes placed with it.
    std::vector<Row> tick() {
        CoinManager& coins = CoinManager::instance();
        RockManager& terrain = RockManager::instance();
        Hero::instance().setY(_heroY);
        WorldScene::tick(17);
        const std::size_t cubesBefore = coins.coins().size();
        const std::size_t freeBefore = coins.freeCount();
        const long long rocksBefore = terrain.placedCount();
        state.update();
        std::vector<Row> rows;
        const auto fresh = static_cast<std::size_t>(terrain.placedCount() - rocksBefore);
        const std::vector<Rock*>& rocks = terrain.rocks();
        for (std::size_t i = rocks.size() - fresh; i < rocks.size(); ++i)
            rows.push_back({rocks[i], rocks[i]->worldX(), rocks[i]->topLine(), rocks[i]->rockWidth(), {}, 0});
        cubes.clear();
        for (std::size_t i = cubesBefore; i < coins.coins().size(); ++i)
            cubes.push_back({coins.coins()[i]->worldX(), coins.coins()[i]->restY()});
        if (!rows.empty()) rows.front().freeBefore = freeBefore;
        coins.update();
        return rows;
    }

    WorldScene scene;
    TestState state;
    std::vector<Cube> cubes;  // those the last tick placed, in order

private:
    double _heroY;
};

TEST(CoinManagerTerrainTest, EverySkyTempleRockNearTheHeroGetsItsRow) {
    // The hero up among the temple's cloud lanes (zone 1 at -1728 to -1080 pixels).
    TerrainRows world(3, -1440, true);
    int rows = 0, refused = 0;
    for (int t = 0; t < 1500 && RockManager::instance().biom() == EBiom::SKY_TEMPLE; ++t) {
        const std::vector<TerrainRows::Row> placed = world.tick();
        std::size_t next = 0;
        std::size_t free = placed.empty() ? 0 : placed.front().freeBefore;
        for (const TerrainRows::Row& rock : placed) {
            if (std::abs(rock.top - (-1440)) > 360) {
                ++refused;
                continue;
            }
            const int count = std::min(10, rock.width / STEP);
            const auto made = std::min<std::size_t>(static_cast<std::size_t>(count), free);
            free -= made;
            ++rows;
            for (std::size_t i = 0; i < made; ++i, ++next) {
                ASSERT_LT(next, world.cubes.size());
                const TerrainRows::Cube& cube = world.cubes[next];
                EXPECT_DOUBLE_EQ(cube.x, rock.rockX + (rock.width - count * STEP) / 2.0 + i * STEP);
                EXPECT_GE(cube.rest, static_cast<int>(rock.top - 150 * S));
                EXPECT_LE(cube.rest, static_cast<int>(rock.top - 125 * S));
            }
        }
        EXPECT_EQ(next, world.cubes.size()) << "cubes that belong to no rock at tick " << t;
    }
    EXPECT_GT(rows, 10);
    EXPECT_GT(refused, 0);
}

TEST(CoinManagerTerrainTest, TheSameSeedLaysTheSameRowsBesideTheSameRocks) {
    // Down among the normal lanes: the middle one's centre.
    auto play = [](std::uint64_t seed) {
        TerrainRows world(seed, 1100, false);
        std::vector<TerrainRows::Cube> all;
        std::vector<int> tops;
        for (int t = 0; t < 1500; ++t) {
            for (const TerrainRows::Row& rock : world.tick()) tops.push_back(rock.top);
            all.insert(all.end(), world.cubes.begin(), world.cubes.end());
        }
        // Every cube rests over or under a rock placed so far, within a row's curve.
        for (const TerrainRows::Cube& cube : all) {
            bool beside = false;
            for (int top : tops) {
                const bool over = cube.rest >= top - (150 + 125) * S && cube.rest <= top - 100 * S;
                const bool under = cube.rest >= top + 200 * S - 1 && cube.rest <= top + (200 + 125) * S;
                beside = beside || over || under;
            }
            EXPECT_TRUE(beside) << cube.rest;
        }
        return all;
    };
    const std::vector<TerrainRows::Cube> first = play(7);
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

}  // namespace
}  // namespace tivela
