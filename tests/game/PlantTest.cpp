#include "game/Plant.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "enums/EBiom.hpp"
#include "game/Hero.hpp"
#include "game/managers/RockManager.hpp"
#include "models/ShopInfo.hpp"
#include "state/list/TestState.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::WorldScene;

constexpr double S = 0.72;  // a 1280 x 720 screen
constexpr double INSET = 20 * S;  // hanging plants keep this far from a rock's ends

ShopItem& item(std::string_view key) { return *ShopInfo::DATA.item(key); }

// Every shop plant at the level `pick` gives it (from its record), the weights refreshed.
template <class Pick>
void setLevels(Pick pick) {
    for (const ShopInfo::Art& art : ShopInfo::PLANT) item(art.key).level = pick(item(art.key));
    Plant::calculPercent();
}
void allAt(int level) {
    setLevels([&](const ShopItem& i) { return std::min(level, *i.levelMax); });
}
void allAtMax() {
    setLevels([](const ShopItem& i) { return *i.levelMax; });
}

// A plant as one `addPlants` call drew it, in the rock's terms.
struct Drawn {
    const Plant* plant;
    std::string_view name;
    bool hanging;
    double left;   // its picture's left edge, world
    double right;  // and right edge
};

// The plants one call puts along a rock at world (x, y), in the order drawn.
std::vector<Drawn> plantRock(double x, double y, double width, double height) {
    const std::size_t before = Plant::plants().size();
    Plant::addPlants(x, y, width, height);
    std::vector<Drawn> drawn;
    for (std::size_t i = before; i < Plant::plants().size(); ++i) {
        const Plant& p = *Plant::plants()[i];
        const double w = p.plantWidth() + p.mirroredWidth();
        const double left = p.worldX() - p.mirroredWidth();
        drawn.push_back({&p, p.plantEntry()->name, p.plantEntry()->hanging, left, left + w});
    }
    return drawn;
}

// The plants of the world scene's screen: the camera at the world's origin,
// so that screen and world positions agree; the pictures of the real art.
class PlantTest : public ::testing::Test {
protected:
    void SetUp() override {
        Plant::init();
        Plant::createPlants();
    }
    void TearDown() override {
        GameCamera::instance().world()->setX(0);
        GameCamera::instance().world()->setY(0);
        // No pool for whatever runs next in this process: its rocks stay bare.
        Plant::init();
    }

    WorldScene scene{1};
};

TEST_F(PlantTest, EveryShopPlantButGrassHasAPictureAndTheHangingOnesAreListedApart) {
    std::vector<std::string_view> expected, hanging;
    for (const ShopInfo::Art& art : ShopInfo::PLANT) {
        if (art.key == "grass") continue;
        expected.push_back(art.key);
        const bool sub = std::find(Plant::SUB.begin(), Plant::SUB.end(), art.key) != Plant::SUB.end();
        if (sub) hanging.push_back(art.key);
    }
    std::vector<std::string_view> names, hangingNames;
    std::set<const BitmapData*> pictures;
    for (const Plant::Entry* e : Plant::renderList()) {
        names.push_back(e->name);
        pictures.insert(e->bmp.get());
        EXPECT_GT(e->width, 10 * S) << e->name;
        EXPECT_GT(e->height, 10 * S) << e->name;
        // Each picture reaches up from its origin, which lies 20 units above the foot.
        EXPECT_LT(e->offsetY, 0) << e->name;
    }
    for (const Plant::Entry* e : Plant::hangingList()) hangingNames.push_back(e->name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(hangingNames, hanging);
    EXPECT_EQ(pictures.size(), names.size());
    EXPECT_EQ(Plant::freeCount(), Plant::POOL_SIZE);
}

TEST_F(PlantTest, ThePercentageIsTheO2OfTheLevelsOverTheirHighest) {
    // A new player: three plants at level 1, each bringing 1.
    EXPECT_EQ(Plant::o2Max(), 131);
    EXPECT_DOUBLE_EQ(Plant::percent(), 3.0 / 131);
    EXPECT_EQ(Plant::levelTotal(), 3);
    EXPECT_EQ(Plant::hangingTotal(), 1);  // "stimeria"
    EXPECT_EQ(Plant::entry("cymeria")->percent, 1);
    EXPECT_EQ(Plant::entry("kirmahen")->percent, 0);

    // "kirmahen" brings 4 a level, "kepot" 2, grass 1 (and counts in the level total).
    item("kirmahen").level = 2;
    item("kepot").level = 1;
    item("grass").level = 3;
    item("falliria").level = 2;
    Plant::calculPercent();
    EXPECT_DOUBLE_EQ(Plant::percent(), (3 + 8 + 2 + 3 + 2) / 131.0);
    EXPECT_EQ(Plant::levelTotal(), 3 + 2 + 1 + 3 + 2);
    EXPECT_EQ(Plant::hangingTotal(), 3);
    EXPECT_EQ(Plant::entry("kirmahen")->percent, 2);

    allAtMax();
    EXPECT_DOUBLE_EQ(Plant::percent(), 1);
}

TEST_F(PlantTest, PlantsStandOnTheTopLineWithinTheRockAndNeverFollowThemselves) {
    allAt(2);
    const double y = 1000;
    int hangingSeen = 0, ordinarySeen = 0;
    for (int rock = 0; rock < 300; ++rock) {
        const double x = 1000 + rock * 2000;
        const double width = 200 + rock % 7 * 80;
        const double height = 250;
        const std::vector<Drawn> drawn = plantRock(x, y, width, height);
        const Plant::Entry* previous = nullptr;
        for (const Drawn& d : drawn) {
            SCOPED_TRACE(testing::Message() << "rock " << rock << " " << d.name);
            const Plant::Entry& e = *d.plant->plantEntry();
            EXPECT_NE(&e, previous) << "a plant follows itself";
            previous = &e;
            EXPECT_LE(d.right, x + width + 1e-9);
            if (!d.hanging) {
                ++ordinarySeen;
                EXPECT_GE(d.left, x);
                EXPECT_DOUBLE_EQ(d.plant->worldY(), y - 20 * S + e.offsetY);  // its foot on the top line
                EXPECT_EQ(d.plant->rotation(), 0);
                continue;
            }
            ++hangingSeen;
            EXPECT_GE(d.left, x + INSET);
            EXPECT_LE(d.left, x + width - INSET);
            // Its origin hangs 0.4 to 0.65 of the rock's height below the top line.
            const double origin = d.plant->worldY() + 20 * S - e.offsetY;
            EXPECT_GE(origin, y + height / 2.5 - 1e-9);
            EXPECT_LE(origin, y + height / 2.5 + height / 4 + 1e-9);
            // Mirrored right of the rock's middle; tilted by up to 10 degrees except "elaguis".
            EXPECT_EQ(d.plant->mirroredWidth() > 0, d.left > x + width / 2);
            if (d.name == "elaguis") {
                EXPECT_EQ(d.plant->rotation(), 0);
            }
            EXPECT_GE(d.plant->rotation(), 0);
            EXPECT_LT(d.plant->rotation(), 10);
        }
        Plant::resetAll();
    }
    EXPECT_GT(ordinarySeen, 100);
    EXPECT_GT(hangingSeen, 20);
}

TEST_F(PlantTest, AGreenerPlanetGrowsDenserPlants) {
    struct Case {
        int level;  // every plant at this level, capped at its highest
        double fewest;
        double most;  // plants a rock 600 wide, on average
    };
    const Case cases[] = {{0, 0, 0}, {1, 0.5, 2.5}, {5, 4, 9}};
    double last = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        allAt(c.level);
        int count = 0;
        const int rocks = 200;
        for (int rock = 0; rock < rocks; ++rock) {
            count += static_cast<int>(plantRock(rock * 2000.0, 1000, 600, 250).size());
            Plant::resetAll();
        }
        const double mean = static_cast<double>(count) / rocks;
        EXPECT_GE(mean, c.fewest);
        EXPECT_LE(mean, c.most);
        EXPECT_GT(mean, last);
        last = mean;
    }
}

TEST_F(PlantTest, ThePoolOfAHundredRunsDryAndTheRocksGoBareUntilPlantsComeBack) {
    allAtMax();
    for (int rock = 0; rock < 100; ++rock) Plant::addPlants(rock * 3000.0, 1000, 2000, 250);
    EXPECT_EQ(Plant::plants().size(), Plant::POOL_SIZE);
    EXPECT_EQ(Plant::freeCount(), 0u);
    EXPECT_TRUE(plantRock(400000, 1000, 2000, 250).empty());

    // Far behind the camera they scroll off and come back to the pool.
    GameCamera::instance().world()->setX(-1e7);
    Plant::updateAll();
    EXPECT_EQ(Plant::freeCount(), Plant::POOL_SIZE);
    EXPECT_TRUE(Plant::plants().empty());
}

TEST_F(PlantTest, APlantShowsWhereTheCameraSeesItAndIsErasedPastTheLeftEdge) {
    const Plant::Entry& e = *Plant::entry("galish");
    const double w = e.width;
    struct Case {
        bool mirrored;
        double cameraX, cameraY;
        bool onScreen;
        bool kept;
    };
    const Case cases[] = {
        {false, 0, 0, true, true},
        {false, 500 + w / 2, 0, true, true},   // partly off the left edge, still drawn
        {false, 500 + w + 1, 0, false, false},  // wholly past the left edge
        {false, 500 - 1279, 0, true, true},     // just in from the right edge
        {false, 500 - 1280, 0, false, true},    // just outside it: kept for later
        {false, 0, 2000, false, true},          // far above the view
        {true, 500 + w - 1, 0, true, true},     // a mirrored one is kept by its right edge
        {true, 500 + w + 1, 0, false, false},
        {true, 500 - 1279, 0, true, true},      // and drawn once its left edge is in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirrored << " camera " << c.cameraX << ", " << c.cameraY);
        auto plant = std::make_shared<Plant>();
        plant->init(500, 300, e, c.mirrored);
        EXPECT_FALSE(plant->visible());
        GameCamera::instance().world()->setX(-c.cameraX);
        GameCamera::instance().world()->setY(-c.cameraY);
        EXPECT_EQ(plant->update(), c.kept);
        EXPECT_EQ(plant->visible(), c.onScreen);
        if (c.onScreen) {
            const double left = 500 + (c.mirrored ? w : 0);
            EXPECT_EQ(plant->x(), static_cast<int>(left - c.cameraX));
            EXPECT_EQ(plant->y(), static_cast<int>(300 - 20 * S + e.offsetY - c.cameraY));
            EXPECT_EQ(plant->scaleX() < 0, c.mirrored);
        }
        if (!c.kept) {
            EXPECT_EQ(plant->bitmapData(), nullptr);
        }
    }
}

TEST_F(PlantTest, PurchasesTheMenuAndARescueClearTheRocksPlants) {
    const auto fill = [] {
        for (int rock = 0; rock < 10; ++rock) Plant::addPlants(rock * 3000.0, 1000, 1500, 250);
        ASSERT_FALSE(Plant::plants().empty());
    };
    allAt(2);
    fill();
    Plant::calculPercent();
    EXPECT_EQ(Plant::freeCount(), Plant::POOL_SIZE);
    fill();
    Plant::resetAll();
    EXPECT_EQ(Plant::freeCount(), Plant::POOL_SIZE);
    fill();
    Plant::resetForRescue();
    EXPECT_EQ(Plant::freeCount(), Plant::POOL_SIZE);
}

TEST_F(PlantTest, WithEveryPlantAtLevelZeroOnlyTheTutorialPlantGrows) {
    allAt(0);
    for (int rock = 0; rock < 50; ++rock) Plant::addPlants(rock * 3000.0, 1000, 1500, 250);
    EXPECT_TRUE(Plant::plants().empty());

    Plant::putTutoPlant(1000);
    ASSERT_NE(Plant::tutorialPlant(), nullptr);
    const Plant& p = *Plant::tutorialPlant();
    EXPECT_EQ(p.plantEntry()->name, "galish");
    EXPECT_DOUBLE_EQ(p.worldX(), 1000 + 3600 * S);
    EXPECT_DOUBLE_EQ(p.worldY(), RockManager::BASE_Y + 126 * S - 20 * S + p.plantEntry()->offsetY);

    Plant::highlight();
    EXPECT_TRUE(Root::blackScreenShown());
    Root::hideBlackScreen();
    // Once it is gone there is nothing left to highlight.
    Plant::resetAll();
    EXPECT_EQ(Plant::tutorialPlant(), nullptr);
    Plant::highlight();
    EXPECT_FALSE(Root::blackScreenShown());
}

TEST_F(PlantTest, TheTerrainPlantsItsNormalSolidRocks) {
    allAt(3);
    TestState state;
    state.init();
    int planted = 0;
    for (int tick = 0; tick < 600; ++tick) {
        WorldScene::tick(25);
        state.update();
        Plant::updateAll();
        for (const auto& plant : Plant::plants()) {
            // Those on the screen: one that has scrolled off may outlive its rock by a pixel.
            if (plant->plantEntry()->hanging || !plant->onScreen()) continue;
            // Every plant stands on the top line of a solid rock in the world.
            const double foot = plant->worldY() + 20 * S - plant->plantEntry()->offsetY;
            const double left = plant->worldX() - plant->mirroredWidth();
            const auto& rocks = RockManager::instance().rocks();
            const bool onRock = std::any_of(rocks.begin(), rocks.end(), [&](const Rock* r) {
                return r->solid() && std::abs(r->topLine() - foot) < 1e-6 && left >= r->worldX() &&
                       left + plant->plantWidth() <= r->worldX() + r->rockWidth() + 1e-6;
            });
            EXPECT_TRUE(onRock) << plant->plantEntry()->name << " at " << left << ", " << foot;
            ++planted;
        }
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_GT(planted, 0);

    // The sky temple's new rocks get none.
    Plant::resetAll();
    RockManager& terrain = RockManager::instance();
    terrain.changeBiom(EBiom::SKY_TEMPLE);
    Hero& hero = Hero::instance();
    hero.setY(-3000 * S);
    const long long placed = terrain.placedCount();
    for (int tick = 0; tick < 200; ++tick) {
        WorldScene::tick(25);
        hero.setX(hero.x() + 10);
        terrain.update();
    }
    EXPECT_GT(terrain.placedCount(), placed);
    EXPECT_TRUE(Plant::plants().empty());
}

// A background layer with a plant area: a holder between two other children.
struct Layer {
    Layer() {
        layer->addChild(bottom);
        holder->setName("holder");
        holder->graphics().beginFill(0);
        holder->graphics().drawRect(0, 0, 1200, 200);
        holder->setX(50);
        holder->setY(300);
        layer->addChild(holder);
        layer->addChild(top);
    }
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Shape> bottom = std::make_shared<Shape>();
    std::shared_ptr<Shape> holder = std::make_shared<Shape>();
    std::shared_ptr<Shape> top = std::make_shared<Shape>();
};

TEST_F(PlantTest, ABackgroundLayerGetsPlantsInItsHolderBetweenTheSameNeighbours) {
    allAt(2);
    Layer l;
    const double scale = 0.5;
    std::set<const BitmapData*> excluded;
    for (std::string_view name : Plant::NO_TREES)
        if (const Plant::Entry* e = Plant::entry(name)) excluded.insert(e->bmp.get());
    Plant::addPlantToBg(*l.layer, scale, Plant::NO_TREES);

    EXPECT_EQ(l.holder->parent(), nullptr);
    const auto& children = l.layer->children();
    ASSERT_GT(children.size(), 10u);
    EXPECT_EQ(children.front(), l.bottom);
    EXPECT_EQ(children.back(), l.top);
    for (std::size_t i = 1; i + 1 < children.size(); ++i) {
        const auto* picture = dynamic_cast<const Bitmap*>(children[i].get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(excluded.count(picture->bitmapData().get()), 0u);
        EXPECT_DOUBLE_EQ(picture->alpha(), 0.9);
        EXPECT_EQ(picture->rotation(), 0);
        EXPECT_GE(picture->y(), 0);
        // In the holder's area, copies of those sticking out on the right one width further left.
        EXPECT_GE(picture->x(), 50 - 1200);
        EXPECT_LE(picture->x(), 50 + 1200);
    }
}

TEST_F(PlantTest, ALayerWithoutHolderGetsTiltedPlantsOnTopAndNothingWhenAllAreLeftOut) {
    allAt(2);
    auto layer = std::make_shared<Sprite>();
    layer->graphics().beginFill(0);
    layer->graphics().drawRect(0, 0, 1000, 300);
    Plant::addPlantToBg(*layer, 1, {});
    ASSERT_GT(layer->numChildren(), 5);
    for (const auto& child : layer->children()) {
        EXPECT_GE(child->rotation(), -10);
        EXPECT_LT(child->rotation(), 10);
    }

    // A full-grown planet whose plants are all left out: the cursor would never move.
    allAtMax();
    std::vector<std::string_view> everyName;
    for (const Plant::Entry* e : Plant::renderList()) everyName.push_back(e->name);
    auto bare = std::make_shared<Sprite>();
    bare->graphics().beginFill(0);
    bare->graphics().drawRect(0, 0, 1000, 300);
    Plant::addPlantToBg(*bare, 1, everyName);
    EXPECT_EQ(bare->numChildren(), 0);
}

}  // namespace
}  // namespace tivela
