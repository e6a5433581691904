#include "game/BackgroundManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "enums/EBiom.hpp"
#include "game/Hero.hpp"
#include "game/Plant.hpp"
#include "game/SkyBgManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/ShopInfo.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::WorldScene;

constexpr double S = 0.72;  // a 1280 x 720 screen

// Every shop plant at `level` (or its highest), the O2 percentage refreshed.
void plantsAt(int level) {
    for (const ShopInfo::Art& art : ShopInfo::PLANT) {
        ShopItem& item = *ShopInfo::DATA.item(art.key);
        item.level = std::min(level, *item.levelMax);
    }
    Plant::calculPercent();
}

// The grass is one of the shop's plants: set it after them.
void grassAt(int level) { ShopInfo::DATA.item("grass")->level = level; }

BackgroundManager& background() { return BackgroundManager::instance(); }

// The backdrop of the playground: the world of the test rocks, the layers
// drawn from `art` (kept for redraws) at a new player's planet, the hero at
// rest at the lower border.
class Backdrop {
public:
    explicit Backdrop(const std::filesystem::path& art) {
        Plant::init();
        plantsAt(0);
        grassAt(0);
        AssetLibrary& library = AssetLibrary::instance();
        library.setFolder(art);
        library.loadAll();
        background().init();
        SkyBgManager::init();
        WorldScene::placeHero(0, RockManager::BOUND);
    }
    ~Backdrop() {
        SkyBgManager::end();
        plantsAt(0);
        grassAt(0);
    }
    WorldScene scene;
};

// The stand-in backdrop: flat bands, each frame its own red (16 x frame).
class BackgroundTest : public ::testing::Test {
protected:
    static std::filesystem::path stubArt() { return TIVELA_SOURCE_DIR "/tests/fixtures/art-backdrop"; }
    Backdrop backdrop{stubArt()};

    static int frameShown(std::size_t layer, int y = 1) {
        const std::uint32_t pixel = background().getBg(layer)->picture()->getPixel32(1, y);
        return static_cast<int>((pixel >> 16) & 0xFF) / 16;
    }
    // At `y` art units down layer 3.
    static bool seaShown(double y) {
        const int row = static_cast<int>(y * background().scale());
        return (background().getBg(3)->picture()->getPixel32(1, row) & 0xFFFF00) == 0xFF00;
    }
};

TEST_F(BackgroundTest, FramesFollowTheGrassAndTheFarHorizonTheO2) {
    ASSERT_EQ(background().count(), 7u);
    // A new player: every layer on its first frame.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(frameShown(i), 1) << i;

    plantsAt(99);  // O2 at its full 1, and the grass (a shop plant too) at 5: the far horizon on its last frame, not one past it
    ASSERT_DOUBLE_EQ(Plant::percent(), 1);
    background().initChild();
    EXPECT_EQ(frameShown(1), 6);
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 6u}) EXPECT_EQ(frameShown(i), 6) << i;
    plantsAt(0);
    grassAt(1);
    background().initChild();
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 6u}) EXPECT_EQ(frameShown(i), 2) << i;
    EXPECT_EQ(frameShown(1), 1);
}

TEST_F(BackgroundTest, TheSeaComesInFrontOfItsLayerAboveTwoThirdsO2) {
    // The sea band lies behind the land band of layer 3 until the O2 passes 0.65.
    EXPECT_FALSE(seaShown(5));
    plantsAt(99);
    background().initChild();
    EXPECT_TRUE(seaShown(5));
}

TEST_F(BackgroundTest, LayersScrollByTheirParallaxFactorsAndTheFrontFaster) {
    const double factors[] = {0, 0.0178, 0.0310, 0.0541, 0.0943, 0.164, 1.3};
    std::vector<double> before;
    for (std::size_t i = 0; i < 7; ++i) before.push_back(background().getBg(i)->x());
    background().update(100);
    for (std::size_t i = 0; i < 7; ++i) {
        const BackgroundChild& layer = *background().getBg(i);
        double moved = before[i] - layer.x();
        if (moved < 0) moved += layer.layerWidth();  // wrapped once
        EXPECT_NEAR(moved, 100 * factors[i], 0.05) << i;
    }
}

TEST_F(BackgroundTest, LayersWrapBothWaysAndNeverLeaveABareEdge) {
    BackgroundChild& front = *background().getBg(6);
    const double width = front.layerWidth();
    for (double speed : {3 * width, -3 * width, width / 3, -width / 3, -1.0}) {
        background().update(speed);
        for (std::size_t i = 1; i < 7; ++i) {
            const BackgroundChild& layer = *background().getBg(i);
            EXPECT_GT(layer.x(), -layer.layerWidth()) << speed << " layer " << i;
            EXPECT_LE(layer.x(), 0) << speed << " layer " << i;
        }
    }
}

TEST_F(BackgroundTest, SpaceFadesInOverTheSkyWithinZeroAndOneAndLeavesItWholeBelow) {
    const SpaceBgManager& space = background().space();
    BackgroundChild& sky = *background().getBg(0);
    struct Case {
        double y;  // world, pixels
        double spaceAlpha;
        bool shown;
    };
    const double from = -7000 * S;
    for (const Case& c : {Case{from - 500, 0.5, true}, Case{from - 3000, 1, true}, Case{from + 10, 0, false}}) {
        WorldScene::placeHero(0, c.y);
        SCOPED_TRACE(c.y);
        EXPECT_EQ(space.picture()->visible(), c.shown);
        if (c.shown) EXPECT_DOUBLE_EQ(space.picture()->alpha(), c.spaceAlpha);
        EXPECT_DOUBLE_EQ(sky.alpha(), c.shown ? 1 - c.spaceAlpha : 1);
        for (const auto& star : space.stars()) {
            if (star->visible()) EXPECT_DOUBLE_EQ(star->alpha(), c.spaceAlpha);
        }
    }
}

TEST_F(BackgroundTest, SkyItemsComeInFromTheRightAndReturnFromTheLeftOnlyInTheSkyTemple) {
    auto visibleItems = [] {
        int n = 0;
        for (const SkyBgManager::Item& item : SkyBgManager::items()) n += item.bitmap->visible();
        return n;
    };
    for (bool temple : {false, true}) {
        SCOPED_TRACE(temple);
        RockManager::instance().changeBiom(temple ? EBiom::SKY_TEMPLE : EBiom::NORMAL);
        double x = 0;
        const double y = -3000 * S;  // between the clouds' heights: items at full alpha
        WorldScene::placeHero(x, y);
        SkyBgManager::start();
        for (const SkyBgManager::Item& item : SkyBgManager::items()) EXPECT_GE(item.bitmap->x(), Root::WIDTH);
        // Far enough right for the farthest items, at an eighth of the movement, to pass the left edge.
        for (int frame = 0; frame < 60; ++frame) {
            WorldScene::tick(25);
            x += Root::WIDTH;
            WorldScene::placeHero(x, y);
            SkyBgManager::update();
        }
        EXPECT_TRUE(SkyBgManager::enabled());
        if (temple) {
            EXPECT_GT(visibleItems(), 0);
        } else {
            EXPECT_EQ(visibleItems(), 0);
            for (const SkyBgManager::Item& item : SkyBgManager::items())
                EXPECT_LT(item.bitmap->x() + item.bitmap->width(), 0);
        }
        SkyBgManager::end();
        EXPECT_EQ(visibleItems(), 0);
        EXPECT_DOUBLE_EQ(background().getBg(1)->alpha(), 1);
    }
    RockManager::instance().changeBiom(EBiom::NORMAL);
}

// The real art: a redraw at the same O2, with the same draws of the random
// source, gives the same pixels as before, whatever was drawn in between:
// no water of a greener planet left behind, no second set of plants.
TEST(BackgroundRedraw, AtTheSameO2GivesTheSamePixels) {
    Backdrop backdrop{TIVELA_SOURCE_DIR "/assets"};
    Random& random = backdrop.scene.installed.platform.random();
    auto pixels = [] {
        std::vector<std::vector<std::uint32_t>> all;
        for (std::size_t i = 0; i < background().count(); ++i) all.push_back(background().getBg(i)->picture()->pixels());
        return all;
    };
    plantsAt(2);
    random.seed(5);
    background().initChild();
    const auto first = pixels();
    plantsAt(99);  // the sea up, the waterfall running, the grass at its highest
    background().initChild();
    EXPECT_NE(pixels(), first);
    plantsAt(2);  // the grass too is a plant of the shop
    random.seed(5);
    background().initChild();
    const auto again = pixels();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(again[i] == first[i]) << "layer " << i;
}

}  // namespace
}  // namespace tivela
