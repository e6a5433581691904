/*
 * Checks that a layout clip becomes a tutorial course placed in the world. A test builds a small
 * layout from markers, or loads the shipped one, and gives it to TutorialCourse::init; it then
 * sets the start with reset(), moves the hero and calls update(), while in the terrain test
 * RockManager drives the course instead. Expected positions follow one rule: start x plus layout x
 * times Root::SCALE, and RockManager::BASE_Y plus layout y times the same. The course is static,
 * so init must come before the rest, and the fixture empties it afterwards.
 */
#include "game/TutorialCourse.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/AssetLibrary.hpp"
#include "display/TextField.hpp"
#include "game/Coin.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/Rock.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/RunParam.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using test::WorldScene;
using Type = TutorialCourse::Element::Type;

// Builds a layout child the way the course reads one: the class name tells what it is, the name
// identifies a zone, and x and y are layout units from the course's start, with negative y above
// the ground line.
std::shared_ptr<MovieClip> marker(std::string_view className, double x, double y, std::string name = {},
                                  std::vector<std::pair<std::string, std::string>> properties = {}) {
    auto m = std::make_shared<MovieClip>();
    m->setClassName(std::string(className));
    m->setName(std::move(name));
    m->setX(x);
    m->setY(y);
    m->setInstanceProperties(std::move(properties));
    return m;
}

class CourseTest : public ::testing::Test {
protected:
    CourseTest() : scene(1, 1280, 720, TIVELA_SOURCE_DIR "/assets") {
        Particle::init();
        CoinManager::instance().init();
        CoinManager::instance().reset();
        RunParam::speed = 8 * Root::SCALE;
    }
    // The course is static and would otherwise keep the last test's layout; this runs before the
    // scene is destroyed.
    ~CourseTest() override { TutorialCourse::init(nullptr); }

    // The hero at world x on the ground line, the camera on him.
    static void heroAt(double x) { WorldScene::placeHero(x, RockManager::BASE_Y - 60 * Root::SCALE); }

    WorldScene scene;
};

TEST_F(CourseTest, TheLayoutIsReadIntoZonesWaypointsAndElementsByX) {
    TutorialCourse::init(AssetLibrary::instance().createAs<MovieClip>(TutorialCourse::LAYOUT));
    const auto& zones = TutorialCourse::zones();
    for (std::string_view id : {"catchBenny", "doubleJump", "eggs", "gideYou", "grip", "gripAgain", "helpMe", "jump",
                                "jumpAgain", "jumpToReach", "lastPlant", "trust", "yourFriend", "putOneEgg",
                                "putOneBenny", "putOnePlant"})
        EXPECT_TRUE(std::any_of(zones.begin(), zones.end(), [id](const auto& z) { return z.id == id; })) << id;
    const auto helpMe = std::find_if(zones.begin(), zones.end(), [](const auto& z) { return z.id == "helpMe"; });
    EXPECT_TRUE(helpMe->noom);
    const auto egg = std::find_if(zones.begin(), zones.end(), [](const auto& z) { return z.id == "putOneEgg"; });
    EXPECT_EQ(egg->callback, "putOneEgg");
    EXPECT_EQ(zones.back().id, "trust");
    const auto& elements = TutorialCourse::elements();
    EXPECT_TRUE(std::is_sorted(elements.begin(), elements.end(), [](auto& a, auto& b) { return a.x < b.x; }));
    for (Type t : {Type::TEXT, Type::COIN, Type::ROCK})
        EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [t](auto& e) { return e.type == t; }));
    EXPECT_GT(TutorialCourse::waypoints().size(), 10u);
}

// The starts at 300 and 310 are both behind a hero at 400, yet one update takes the first zone
// alone and the next, with him standing still, the second. reset() enables the first again for a
// course with a new start.
TEST_F(CourseTest, AZoneFiresOnceAndOnePerFrameEvenWhenOneTickCarriesTheHeroPastTwo) {
    auto layout = std::make_shared<MovieClip>();
    layout->addChild(marker("TutorialPoint", 300, -200, "first"));
    layout->addChild(marker("TutorialPoint", 310, -200, "second"));
    TutorialCourse::init(layout);
    TutorialCourse::reset(1000);
    heroAt(1000);
    TutorialCourse::update();
    EXPECT_TRUE(TutorialCourse::zones()[0].enabled);
    heroAt(1000 + 400 * Root::SCALE);  // a long tick: past both starts at once
    TutorialCourse::update();
    EXPECT_FALSE(TutorialCourse::zones()[0].enabled);
    EXPECT_TRUE(TutorialCourse::zones()[1].enabled);
    TutorialCourse::update();
    EXPECT_FALSE(TutorialCourse::zones()[1].enabled);
    TutorialCourse::reset(5000);
    EXPECT_TRUE(TutorialCourse::zones()[0].enabled);  // the next run
}

TEST_F(CourseTest, WaypointsUsedInOneRunComeBackInTheNext) {
    auto layout = std::make_shared<MovieClip>();
    // The farther point is added first, yet the one at 400 is handed out before the one at 900.
    layout->addChild(marker("NoomPoint", 900, -100));
    layout->addChild(marker("NoomPoint", 400, -200));
    TutorialCourse::init(layout);
    TutorialCourse::reset(1000);
    const double s = Root::SCALE;
    const Point first = TutorialCourse::getNextNoomPoint();
    EXPECT_DOUBLE_EQ(first.x, 1000 + 400 * s);
    EXPECT_DOUBLE_EQ(first.y, RockManager::BASE_Y - 200 * s);
    EXPECT_DOUBLE_EQ(TutorialCourse::getNextNoomPoint().x, 1000 + 900 * s);
    EXPECT_FALSE(TutorialCourse::hasNextPoint());
    // A new start moves the same points: 400 now lies at 3000 + 400 * s.
    TutorialCourse::reset(3000);
    ASSERT_TRUE(TutorialCourse::hasNextPoint());
    EXPECT_DOUBLE_EQ(TutorialCourse::getNextNoomPoint().x, 3000 + 400 * s);
}

TEST_F(CourseTest, TheTerrainBuildsEachHandedOutCubeAndRockWhereTheLayoutPutsIt) {
    auto layout = std::make_shared<MovieClip>();
    layout->addChild(marker("Rock2copy", 0, 0));
    layout->addChild(marker("TutoCoin", 500, -150));
    layout->addChild(marker("Rock3copy", 1100, -60));
    TutorialCourse::init(layout);
    RockManager& rocks = RockManager::instance();
    heroAt(0);
    rocks.initMenu();
    const int dist = Tutorial::dist();
    const double s = Root::SCALE;
    heroAt(dist);
    // The layout holds three elements and the course ends with the third update, so hasEnded() is
    // still false after two.
    for (int i = 0; i < 2; ++i) rocks.update();
    EXPECT_FALSE(Tutorial::hasEnded());
    EXPECT_EQ(rocks.frontier(0), rocks.frontier(2));
    rocks.update();
    EXPECT_TRUE(Tutorial::hasEnded());
    // Positions are matched within a pixel, and a rock by its top line, since that is where the
    // layout's y puts it: -60 becomes 60 scaled units above BASE_Y.
    const auto placed = [&](double x, double y) {
        return std::any_of(rocks.rocks().begin(), rocks.rocks().end(), [&](const Rock* r) {
            return std::abs(r->worldX() - x) < 1 && std::abs(r->topLine() - y) < 1;
        });
    };
    EXPECT_TRUE(placed(dist, RockManager::BASE_Y));
    EXPECT_TRUE(placed(dist + 1100 * s, RockManager::BASE_Y - 60 * s));
    const auto& coins = CoinManager::instance().coins();
    EXPECT_TRUE(std::any_of(coins.begin(), coins.end(), [&](const auto& c) {
        return std::abs(c->worldX() - (dist + 500 * s)) < 1 && std::abs(c->worldY() - (RockManager::BASE_Y - 150 * s)) < 2;
    }));
}

TEST_F(CourseTest, TextsFollowTheWorldAndFadeOnceHePassesThem) {
    auto layout = std::make_shared<MovieClip>();
    auto text = std::make_shared<TextField>();
    text->setText("Jump!");
    text->setX(200);
    text->setY(-300);
    layout->addChild(text);
    TutorialCourse::init(layout);
    TutorialCourse::reset(1000);
    heroAt(900);
    TutorialCourse::update();
    ASSERT_EQ(TutorialCourse::textsShown(), 1u);
    // At 250 he is past the text's 200. The update starts the fade, and 30 frames of 25 ms give
    // the tween 750 ms to finish and remove the text.
    heroAt(1000 + 250 * Root::SCALE);
    TutorialCourse::update();
    for (int i = 0; i < 30; ++i) {
        WorldScene::tick(25);
        Tween::updateAll();
    }
    EXPECT_EQ(TutorialCourse::textsShown(), 0u);
}

}  // namespace
}  // namespace tivela
