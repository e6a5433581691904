#include "game/managers/RockManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "enums/EBiom.hpp"
#include "game/Hero.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/ShopInfo.hpp"
#include "state/list/TestState.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using test::WorldScene;

// A rock as the terrain tick placed it.
struct Placed {
    const Rock* rock;
    int x;
    int top;
    int type;
    bool operator==(const Placed& o) const { return x == o.x && top == o.top && type == o.type; }
};

RockManager& terrain() { return RockManager::instance(); }

// The lane whose range holds the top line, or -1.
int laneOf(int top) {
    for (int z = 0; z < RockManager::ZONES; ++z)
        if (top >= terrain().zone(z).up && top <= terrain().zone(z).down) return z;
    return -1;
}

// Keeps track of the rocks the terrain places, tick after tick.
class PlacementLog {
public:
    PlacementLog() : _seen(terrain().placedCount()) {}
    // The rocks placed since the last call, which must come before the next
    // tick retires any (they are the newest in the world).
    std::vector<Placed> take() {
        const auto fresh = static_cast<std::size_t>(terrain().placedCount() - _seen);
        _seen = terrain().placedCount();
        const std::vector<Rock*>& rocks = terrain().rocks();
        std::vector<Placed> placed;
        if (fresh > rocks.size()) {
            ADD_FAILURE() << "placed rocks were retired before they were seen";
            return placed;
        }
        for (std::size_t i = rocks.size() - fresh; i < rocks.size(); ++i)
            placed.push_back({rocks[i], rocks[i]->worldX(), rocks[i]->topLine(), rocks[i]->type()});
        return placed;
    }

private:
    long long _seen;
};

// The 60 Hz frame pattern of the headless platform.
int frameMs(int tick) { return tick % 3 == 2 ? 16 : 17; }

// The rocks the test state's run places in `ticks` ticks on a seeded world.
std::vector<Placed> playground(std::uint64_t seed, int ticks) {
    WorldScene scene(seed);
    TestState state;
    state.init();
    PlacementLog log;
    std::vector<Placed> placed;
    for (int t = 0; t < ticks; ++t) {
        WorldScene::tick(frameMs(t));
        state.update();
        for (const Placed& p : log.take()) placed.push_back(p);
    }
    return placed;
}

std::uint32_t checksum(const std::vector<Placed>& placed) {
    std::uint32_t h = 2166136261u;  // FNV-1a over x, top line and kind
    auto mix = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 16777619u;
        }
    };
    for (const Placed& p : placed) {
        mix(static_cast<std::uint32_t>(p.x));
        mix(static_cast<std::uint32_t>(p.top));
        mix(static_cast<std::uint32_t>(p.type));
    }
    return h;
}

TEST(TerrainDeterminism, TheSameSeedGivesTheSameRocks) {
    const std::vector<Placed> first = playground(7, 3000);
    const std::vector<Placed> again = playground(7, 3000);
    const std::vector<Placed> other = playground(8, 3000);
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Positions, kinds and lanes of the test rocks from seed 7: any change to
    // the draws, their order or the rounding shows here.
    EXPECT_EQ(first.size(), 114u);
    EXPECT_EQ(checksum(first), 1840455697u);
}

// Runs the playground over 100,000 pixels, checking the pools every tick.
TEST(TerrainPlayground, PoolsStayWithinTheirRocksOver100000Pixels) {
    WorldScene scene(3);
    TestState state;
    state.init();
    const long long openingRocks = terrain().placedCount();
    std::set<const Rock*> distinct;
    PlacementLog log;
    const double start = state.target()->x();
    for (int t = 0; state.target()->x() - start < 100000; ++t) {
        WorldScene::tick(frameMs(t));
        state.update();
        for (const Placed& p : log.take()) distinct.insert(p.rock);
        const long long inWorld = terrain().placedCount() - terrain().retiredCount();
        ASSERT_LE(inWorld, 36) << t;
        ASSERT_EQ(terrain().freeCount() + inWorld, 36) << t;
    }
    EXPECT_GT(terrain().placedCount() - openingRocks, 600);
    EXPECT_GE(terrain().retiredCount(), terrain().placedCount() - 36);
    EXPECT_LE(distinct.size(), 36u);  // every placement reuses one of the rocks made at start-up
}

TEST(TerrainPlayground, RocksLieInTheirLanesAheadOfTheTarget) {
    WorldScene scene(11);
    TestState state;
    state.init();
    PlacementLog log;
    int perLane[RockManager::ZONES] = {};
    for (int t = 0; t < 8000; ++t) {
        WorldScene::tick(frameMs(t));
        state.update();
        for (const Placed& p : log.take()) {
            const int lane = laneOf(p.top);
            ASSERT_GE(lane, 0) << "top line " << p.top << " at x " << p.x;
            ++perLane[lane];
            EXPECT_GT(p.x, state.target()->x()) << t;
        }
        for (int z = 0; z < RockManager::ZONES; ++z)
            ASSERT_GT(terrain().frontier(z), state.target()->x()) << t;
    }
    for (int z = 0; z < RockManager::ZONES; ++z) EXPECT_GT(perLane[z], 50) << z;
}

// The terrain ticked by hand: the hero put where a test wants him, the
// camera following him, then the terrain's tick.
Hero& standAt(double x, double y = 0) {
    Hero& hero = Hero::instance();
    hero.setX(x);
    hero.setY(y);
    return hero;
}

void ticks(int count, int ms = 25) {
    GameCamera& camera = GameCamera::instance();
    camera.setTarget(Hero::instance().clip());
    for (int i = 0; i < count; ++i) {
        WorldScene::tick(ms);
        camera.update();
        terrain().update();
    }
}

// A player past the tutorial.
void skipTutorial() {
    Player::setDifficulty(5);
    Tutorial::invalidate("trust");
}

class TerrainTest : public ::testing::Test {
protected:
    WorldScene scene{5};
};

TEST_F(TerrainTest, ALaneReachesOneScreenAheadAtTheStartAndOneAndAHalfFrom6000Metres) {
    struct Case {
        int metres;
        double screens;
    };
    for (const Case& c : {Case{0, 1}, Case{3000, 1.25}, Case{6000, 1.5}, Case{9000, 1.5}}) {
        SCOPED_TRACE(c.metres);
        terrain().reset();
        RunParam::distance = c.metres;
        standAt(0);
        PlacementLog log;
        ticks(100);
        const int reach = static_cast<int>(Root::WIDTH * c.screens);
        const std::vector<Placed> placed = log.take();
        ASSERT_FALSE(placed.empty());
        for (const Placed& p : placed) {
            EXPECT_EQ(laneOf(p.top), 2);  // the upper lanes wait for the lower one
            EXPECT_LE(p.x, reach);
        }
        EXPECT_GT(terrain().frontier(2), reach);
    }
}

TEST_F(TerrainTest, TheUpperLanesOpenOnceTheLowerOneHasPassedTwoScreens) {
    standAt(0);
    ticks(50);
    ASSERT_LT(terrain().frontier(2), 2 * static_cast<int>(Root::WIDTH));
    EXPECT_EQ(terrain().frontier(0), 0);
    EXPECT_EQ(terrain().frontier(1), 0);
    standAt(Root::WIDTH);
    PlacementLog log;
    std::set<int> lanes;
    for (int t = 0; t < 50; ++t) {
        ticks(1);
        for (const Placed& p : log.take()) lanes.insert(laneOf(p.top));
    }
    EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
}

TEST(TerrainGaps, GrowWithTheSquareOfTheRunSpeedAndShrinkOnTheSurf) {
    WorldScene scene(5, 1600, 1000);  // one pixel a design unit
    skipTutorial();
    struct Case {
        bool surf;
        int least, most;
    };
    for (const Case& c : {Case{false, 32, 172}, Case{true, 8, 43}}) {
        SCOPED_TRACE(c.surf);
        terrain().reset();
        Hero::instance().setOnSurf(c.surf);
        RunParam::speed = 8.6;  // 8 whole pixels, 64 squared; whatever the surf made of it
        PlacementLog log;
        std::vector<Placed> lane;
        for (int t = 0; t < 300; ++t) {
            standAt(t * 100.0);
            ticks(1);
            for (const Placed& p : log.take())
                if (laneOf(p.top) == 2) lane.push_back(p);
        }
        ASSERT_GT(lane.size(), 40u);
        int least = 1 << 30, most = 0;
        for (std::size_t i = 1; i < lane.size(); ++i) {
            const int gap = lane[i].x - (lane[i - 1].x + lane[i - 1].rock->rockWidth());
            least = std::min(least, gap);
            most = std::max(most, gap);
        }
        EXPECT_GE(least, c.least);
        EXPECT_LE(most, c.most);
        EXPECT_LT(least, c.least + (c.most - c.least) / 4);  // spread over the range
        EXPECT_GT(most, c.most - (c.most - c.least) / 4);
    }
    Hero::instance().setOnSurf(false);
}

TEST_F(TerrainTest, ADangerousStretchComesAfterItsDelayFromTheDifficulty) {
    struct Case {
        int difficulty;
        int add;  // ms
    };
    for (const Case& c : {Case{4, 90000}, Case{10, 0}}) {
        SCOPED_TRACE(c.difficulty);
        Player::setDifficulty(c.difficulty);
        ASSERT_EQ(Player::dangerousAdd(), c.add);
        for (int i = 0; i < 20; ++i) {
            terrain().reset();
            EXPECT_GE(terrain().dangerousBegin(), 40000 + c.add);
            EXPECT_LT(terrain().dangerousBegin(), 70000 + c.add);
            EXPECT_GE(terrain().dangerousLength(), 15000);
            EXPECT_LT(terrain().dangerousLength(), 25000);
        }
    }
}

TEST_F(TerrainTest, TheWarningBlinksAndTheOuterLanesCloseInOnTheMiddleOne) {
    Player::setDifficulty(10);
    terrain().reset();
    TestState state;
    state.init();
    const std::shared_ptr<Bitmap>& warning = terrain().warning();
    ASSERT_TRUE(warning);
    int t = 0;
    while (terrain().dangerousBegin() > 40) {
        WorldScene::tick(40);
        state.update();
        ++t;
    }
    WorldScene::tick(terrain().dangerousBegin());  // the stretch begins on this tick
    state.update();
    ASSERT_EQ(terrain().dangerousBegin(), 0);
    EXPECT_TRUE(warning->visible());
    EXPECT_DOUBLE_EQ(warning->alpha(), 1);
    WorldScene::tick(25);
    for (int ms = 25; ms <= 6000; ms += 25) {
        state.update();
        if (ms == 500) {
            EXPECT_NEAR(warning->alpha(), -1, 1e-9);
        } else if (ms == 1000) {
            EXPECT_NEAR(warning->alpha(), 1, 1e-9);
        } else if (ms == 3975) {
            EXPECT_TRUE(warning->visible());
        } else if (ms == 4000) {
            EXPECT_FALSE(warning->visible());
        }
    }
    // Past six seconds only the middle lane gets rocks until the stretch is over.
    PlacementLog log;
    const int length = terrain().dangerousLength();
    int middle = 0;
    for (int ms = 0; ms < length; ms += 25) {
        state.update();
        for (const Placed& p : log.take()) {
            EXPECT_EQ(laneOf(p.top), 1) << p.x;
            ++middle;
        }
    }
    EXPECT_GT(middle, 5);
    ASSERT_GT(terrain().dangerousBegin(), 0);  // the next stretch is drawn
    std::set<int> lanes;
    for (int i = 0; i < 400; ++i) {
        state.update();
        for (const Placed& p : log.take()) lanes.insert(laneOf(p.top));
    }
    EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
}

TEST_F(TerrainTest, TheOpeningGroundLiesOnTheBaseLine) {
    struct Case {
        bool tutorial;
        std::vector<int> kinds;
    };
    for (const Case& c : {Case{true, {2, 5, 5, 3, 3, 2, 3, 2, 1}}, Case{false, {2, 5, 5, 3, 3, 2}}}) {
        SCOPED_TRACE(c.tutorial);
        if (!c.tutorial) skipTutorial();
        terrain().reset();
        terrain().changeBiom(EBiom::SKY_TEMPLE);  // left over from the last run
        terrain().initMenu();
        EXPECT_EQ(terrain().biom(), EBiom::NORMAL);
        const std::vector<Rock*>& rocks = terrain().rocks();
        std::vector<int> kinds;
        for (const Rock* rock : rocks) kinds.push_back(rock->type());
        ASSERT_EQ(kinds, c.kinds);
        const int base = static_cast<int>(RockManager::BASE_Y);
        auto end = [](const Rock* r) { return r->worldX() + r->rockWidth(); };
        EXPECT_EQ(rocks[0]->worldX(), static_cast<int>(Root::WIDTH));
        EXPECT_EQ(rocks[3]->worldX(), end(rocks[0]));  // the ground runs on past the two anchors
        EXPECT_EQ(rocks[4]->worldX(), end(rocks[3]));
        EXPECT_EQ(rocks[5]->topLine(), static_cast<int>(RockManager::BASE_Y - 60 * Root::SCALE));
        for (std::size_t i : {0u, 3u, 4u}) EXPECT_EQ(rocks[i]->topLine(), base);
        const int gap = c.tutorial ? 0 : static_cast<int>(50 * Root::SCALE);
        for (int z = 0; z < RockManager::ZONES; ++z)
            EXPECT_EQ(terrain().frontier(z), end(rocks.back()) + gap);
        EXPECT_EQ(terrain().warning()->parent(), scene.stage.get());
    }
}

TEST_F(TerrainTest, TheSkyTempleLiftsTwoLanesForTwentyEightSeconds) {
    const double s = Root::SCALE;
    auto seconds = [](double count) {
        for (int i = 0; i < count * 40; ++i) {
            WorldScene::tick(25);
            Tween::updateAll();
        }
    };
    standAt(0, -2000 * s);
    terrain().changeBiom(EBiom::SKY_TEMPLE);
    EXPECT_EQ(terrain().zone(1).up, static_cast<int>(-2400 * s));
    EXPECT_EQ(terrain().zone(2).down, static_cast<int>(-2500 * s));
    seconds(20);
    terrain().changeBiom(EBiom::SKY_TEMPLE);  // not renewed
    seconds(8.1);
    EXPECT_EQ(terrain().biom(), EBiom::NORMAL);
    EXPECT_EQ(terrain().zone(1).up, static_cast<int>(1100 * s));

    // Coming down ends it at once and drops the pending return.
    terrain().changeBiom(EBiom::SKY_TEMPLE);
    seconds(10);
    standAt(3000, -400 * s);
    ticks(1);
    EXPECT_EQ(terrain().biom(), EBiom::NORMAL);
    EXPECT_EQ(terrain().frontier(0), static_cast<int>(3000 - 100 * s));
    standAt(3000, -2000 * s);
    terrain().changeBiom(EBiom::SKY_TEMPLE);
    seconds(20);
    EXPECT_EQ(terrain().biom(), EBiom::SKY_TEMPLE);
}

// The test clouds are pale blue all over; the test rocks have a green band on top.
int topBlue(const Rock& rock) { return rock.bitmapData()->getPixel32(10, 2) & 0xFF; }

TEST_F(TerrainTest, SkyLanesTakeCloudRocksWithHalfTheGaps) {
    const double s = Root::SCALE;
    skipTutorial();
    RunParam::speed = 10;  // 100 squared
    standAt(3000, -2000 * s);
    terrain().changeBiom(EBiom::SKY_TEMPLE);
    PlacementLog log;
    std::vector<Placed> lane2;
    int sky = 0;
    for (int t = 0; t < 200; ++t) {
        standAt(3000 + t * 30.0, -2000 * s);
        ticks(1);
        for (const Placed& p : log.take()) {
            const int lane = laneOf(p.top);
            ASSERT_GE(lane, 0) << p.top;
            if (lane == 0) continue;
            ++sky;
            EXPECT_LT(p.top, 0);
            EXPECT_EQ(topBlue(*p.rock), 0xF8);
            if (lane == 2) lane2.push_back(p);
        }
    }
    EXPECT_GT(sky, 20);
    // Zone 2's gaps: [5, 27) x speed² / (10 x SCALE) = [69, 375) pixels, halved in the temple.
    ASSERT_GT(lane2.size(), 10u);
    int least = 1 << 30, most = 0;
    for (std::size_t i = 1; i < lane2.size(); ++i) {
        const int gap = lane2[i].x - (lane2[i - 1].x + lane2[i - 1].rock->rockWidth());
        least = std::min(least, gap);
        most = std::max(most, gap);
    }
    EXPECT_GE(least, 34);
    EXPECT_LE(most, 187);
    EXPECT_GT(most, 140);
}

TEST_F(TerrainTest, TheGripAimsAtTheNearestRockAheadAndAbove) {
    // The camera at the origin: screen = world. With the body upright the aim
    // is 160 px ahead of the hero and 72 + 72 px from the top (SCALE 0.72).
    const double heroX = 100, heroY = 400, inset = 10 * Root::SCALE;
    const Point aim{heroX + 160, 144};
    struct Layout {
        const char* name;
        std::vector<std::array<int, 3>> rocks;  // kind, x, top line
        int winner;  // index of the rock gripped, -1 for none
        enum { END, AIM, START } at;
    };
    const Layout layouts[] = {
        {"nothing", {}, -1, Layout::AIM},
        {"only rocks out of reach",
         {{5, -50, 120},    // ends left of the hero
          {3, 200, 500},    // lies lower than the hero's feet and the lift
          {5, 200, -300}},  // its middle far above the screen
         -1, Layout::AIM},
        {"one spanning the aim", {{4, 400, 110}, {5, 200, 120}}, 1, Layout::AIM},
        {"one ending before the aim", {{5, 120, 120}}, 0, Layout::END},
        {"one starting after it", {{4, 400, 110}}, 0, Layout::START},
        {"the nearer of two", {{4, 400, 110}, {5, 120, 130}}, 1, Layout::END},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        terrain().reset();
        std::vector<Rock*> rocks;
        for (const auto& [kind, x, top] : layout.rocks) rocks.push_back(terrain().placeRock(kind, x, top));
        terrain().updateMenu();
        const std::optional<Point> point = terrain().getBestPoint(heroX, heroY);
        if (layout.winner < 0) {
            EXPECT_EQ(point, std::nullopt);
            continue;
        }
        const Rock& rock = *rocks[layout.winner];
        const double x = layout.at == Layout::AIM ? aim.x
                         : layout.at == Layout::END ? rock.x() + rock.rockWidth() - inset
                                                    : rock.x() + inset;
        EXPECT_EQ(point, (Point{x, rock.y() + rock.rockHeight() / 2.0}));
    }
}

TEST_F(TerrainTest, ARescueClearsTheWayAndLaysTwoRocksUnderTheHero) {
    const double s = Root::SCALE;
    for (int top : {100, 600, 1500}) terrain().placeRock(1, 900, top);
    terrain().updateMenu();
    standAt(1000, 300);
    terrain().setRescueZone();
    const std::vector<Rock*>& rocks = terrain().rocks();
    ASSERT_EQ(rocks.size(), 3u);
    EXPECT_EQ(rocks[0]->topLine(), 1500);  // well below the hero: spared
    const int top = static_cast<int>(300 + 100 * s);
    EXPECT_EQ(rocks[1]->type(), 3);
    EXPECT_EQ(rocks[1]->worldX(), static_cast<int>(1000 - 100 * s));
    EXPECT_EQ(rocks[1]->topLine(), top);
    EXPECT_EQ(rocks[2]->type(), 3);
    EXPECT_EQ(rocks[2]->worldX(), static_cast<int>(rocks[1]->worldX() + rocks[1]->rockWidth() + 100 * s));
    EXPECT_EQ(rocks[2]->topLine(), top);
    EXPECT_EQ(terrain().frontier(0), rocks[2]->worldX() + rocks[2]->rockWidth());
}

// The grass band at the top of a test rock's drawing, one green a level.
int grassGreen(const Rock& rock) { return (rock.bitmapData()->getPixel32(10, 2) >> 8) & 0xFF; }

TEST_F(TerrainTest, NewGrassRedrawsTheNormalKindsSharedByTheirRocks) {
    std::vector<Rock*> kind0;
    for (int i = 0; i < RockManager::ROCKS_PER_KIND; ++i) kind0.push_back(terrain().placeRock(0, 0, 1500));
    ASSERT_EQ(terrain().placeRock(0, 0, 1500), nullptr);
    EXPECT_EQ(grassGreen(*kind0[0]), 0x28);  // level 0: the first frame
    const std::shared_ptr<BitmapData> before = kind0[0]->bitmapData();
    for (const Rock* rock : kind0) EXPECT_EQ(rock->bitmapData(), before);

    // Bought during a sky temple: the cloud rocks keep their drawing.
    terrain().changeBiom(EBiom::SKY_TEMPLE);
    const std::shared_ptr<BitmapData> cloud = terrain().placeRock(0, 0, -2000)->bitmapData();
    ShopInfo::DATA.item("grass")->level = 2;
    terrain().changeBitmap();
    EXPECT_TRUE(terrain().rocks().empty());
    EXPECT_EQ(terrain().placeRock(0, 0, -2000)->bitmapData(), cloud);
    for (const Rock* rock : kind0) {
        EXPECT_NE(rock->bitmapData(), before);
        EXPECT_EQ(rock->bitmapData(), kind0[0]->bitmapData());
        EXPECT_EQ(grassGreen(*rock), 0x78);
    }
    // The old pixels stay whole for whoever still holds them.
    EXPECT_FALSE(before->disposed());
    EXPECT_EQ(before->width(), kind0[0]->bitmapData()->width());
    EXPECT_EQ(Upgrades::getRealLevelOf("grass"), 2);
}

}  // namespace
}  // namespace tivela
