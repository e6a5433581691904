#include "app/ProfileCopy.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/HeadlessRunner.hpp"
#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/ShopInfo.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ProfileCheck.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Root.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";

using test::contentOf;

class ProfileCopyTest : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"tivela-profile-copy-test"};
    fs::path folder = scratch.path();
};

TEST_F(ProfileCopyTest, CopiesTheProfileFilesIntoAFreshFolderThatGoesWithIt) {
    std::ofstream(folder / "player.json") << R"({"player": {"coins": 5}})";
    std::ofstream(folder / "player.json.bak") << R"({"player": {"coins": 4}})";
    fs::path made;
    {
        const ProfileCopy copy(folder);
        ASSERT_EQ(copy.error(), "");
        made = copy.folder();
        EXPECT_NE(fs::canonical(made), fs::canonical(folder));
        EXPECT_EQ(contentOf(made / "player.json"), R"({"player": {"coins": 5}})");
        EXPECT_EQ(contentOf(made / "player.json.bak"), R"({"player": {"coins": 4}})");
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::exists(folder / "player.json"));
}

TEST_F(ProfileCopyTest, AFolderThatIsNotThereIsAnError) {
    const ProfileCopy copy(folder / "missing");
    EXPECT_NE(copy.error(), "");
    EXPECT_TRUE(copy.folder().empty());
}

TEST_F(ProfileCopyTest, NeverGoesWithAProfileFolder) {
    EXPECT_EQ(CommandLine::parse({"--headless", "--profile-copy", "p"}).options.profileCopy, fs::path("p"));
    EXPECT_EQ(CommandLine::parse({"--profile-copy", "p"}).options.profileCopy, fs::path("p"));  // the window too
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--profile-copy", "p", "--profile-dir", "q"},
             {"--headless", "--profile-copy"},
         }) {
        EXPECT_NE(CommandLine::parse(args).error, "") << args.back();
    }
    // A folder that is not there stops the run before the game starts.
    CommandLine options;
    options.headless = true;
    options.ticks = 5;
    options.profileCopy = folder / "missing";
    EXPECT_EQ(HeadlessRunner::run(options), 2);
}

// Each fixture gives the player it stands for, the rest a new player's.
class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugParam::init();
        Root::SCALE = 0.72;
        test::resetProfile();
    }
    void TearDown() override { test::resetProfile(); }

    // The profile as the game loads it from a copy of the fixture.
    void load(const char* fixture) {
        copy = std::make_unique<ProfileCopy>(FIXTURES / fixture);
        ASSERT_EQ(copy->error(), "");
        HeadlessPlatform::Options options;
        options.profileDir = copy->folder();
        installed = std::make_unique<test::InstalledPlatform>(options);
        Player::load();
    }

    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<test::InstalledPlatform> installed;
};

TEST_F(FixtureTest, TheNewPlayerIsANewPlayer) {
    const nlohmann::ordered_json fresh = Player::record();
    load("new-player");
    EXPECT_EQ(Player::record(), fresh);
    EXPECT_TRUE(Player::tutorial());
    MissionManager::instance().start();
    EXPECT_EQ(MissionManager::instance().mission(0)->id, "000");
}

// Fast spin and high jumps, so that a flip from a rock completes before the landing.
TEST_F(FixtureTest, TheFlipsPlayerOwnsBothFlipsAndEveryTrickAndHasLeftTheTutorial) {
    load("flips");
    for (const char* trick : {"frontFlip", "backFlip", "trick0", "trick1", "trick2", "trick3"})
        EXPECT_EQ(Upgrades::getRealLevelOf(trick), 1) << trick;
    EXPECT_EQ(Upgrades::getRealLevelOf("spin"), 5);
    EXPECT_EQ(Upgrades::getRealLevelOf("jump"), 3);
    EXPECT_FALSE(Tutorial::isValid("trust"));
    EXPECT_FALSE(Player::tutorial());
    EXPECT_EQ(Player::level, 5);
    EXPECT_EQ(Player::coins, 0);
}

TEST_F(FixtureTest, TheMidLevelPlayerHasHisLevelCubesUpgradesAndMissions) {
    load("mid-level");
    EXPECT_EQ(Player::level, 8);
    EXPECT_EQ(Player::coins, 2400);
    EXPECT_EQ(Player::seed, 4);
    EXPECT_EQ(Player::o2level, 9);
    EXPECT_EQ(Player::difficulty(), 7);
    EXPECT_EQ(LeaderboardModel::highscore(), 1840);
    EXPECT_EQ(Upgrades::getRealLevelOf("jump"), 2);
    EXPECT_EQ(Upgrades::getRealLevelOf("shield"), 1);
    EXPECT_FALSE(Player::tutorial());
    MissionManager& missions = MissionManager::instance();
    missions.start();
    // Two emblems into level 8, with the missions after the 28 awarded ones.
    EXPECT_EQ(missions.emblemNumber(), 2);
    EXPECT_EQ(missions.mission(0)->id, "024");
    EXPECT_EQ(missions.mission(1)->id, "025");
    EXPECT_EQ(missions.mission(2)->id, "025b");
}


// The three boost plants grown, so that fruit comes and Benny takes his
// forms, and a few others; the planet's O2 is what all the plants bring.
TEST_F(FixtureTest, TheGrownPlantsPlayerHasTheBoostPlantsAndAPlanetThatFitsHisPlants) {
    load("grown-plants");
    for (const char* plant : {"dleish", "magnot", "sorfit"}) {
        EXPECT_EQ(Upgrades::getRealLevelOf(plant), 5) << plant;
        EXPECT_TRUE(ShopInfo::DATA.item(plant)->found.value_or(false)) << plant;
    }
    const std::pair<const char*, int> others[] = {{"grass", 3}, {"kyria", 2}, {"kepot", 1}, {"bohosh", 2}};
    for (const auto& [plant, level] : others) {
        EXPECT_EQ(Upgrades::getRealLevelOf(plant), level) << plant;
        EXPECT_TRUE(ShopInfo::DATA.item(plant)->found.value_or(false)) << plant;
    }
    int o2 = 0;
    for (const ShopInfo::Art& plant : ShopInfo::PLANT) {
        const ShopItem& item = *ShopInfo::DATA.item(plant.key);
        o2 += item.level.value_or(0) * item.o2.value_or(0);
    }
    EXPECT_EQ(Player::o2level, o2);
    EXPECT_EQ(Player::o2level, 27);
    EXPECT_FALSE(Player::tutorial());
    // The upgrades are a new player's.
    for (const char* upgrade : {"shield", "magnet", "surf", "m.radius"})
        EXPECT_EQ(Upgrades::getRealLevelOf(upgrade), 0) << upgrade;
}

// Longer forms, a faster surf and a wider magnet, on a planet with the O2
// that the last levels bought asked for.
TEST_F(FixtureTest, TheTransformationsPlayerHasHisFormsAndMagnetUpgraded) {
    load("transformations");
    for (const char* form : {"shield", "magnet", "surf"}) {
        EXPECT_EQ(Upgrades::getRealLevelOf(form), 3) << form;
        // 4 + 2 x 3 seconds and up to 2 more.
        const double seconds = Upgrades::transformationTime(form);
        EXPECT_GE(seconds, 10) << form;
        EXPECT_LT(seconds, 12) << form;
    }
    EXPECT_EQ(Upgrades::getRealLevelOf("surf_speed"), 2);
    EXPECT_DOUBLE_EQ(Upgrades::surfSpeedY(), -16 * Root::SCALE);
    EXPECT_EQ(Upgrades::getRealLevelOf("m.radius"), 3);
    // Twice a new player's reach, nearly.
    EXPECT_NEAR(Upgrades::magnetRadius() / Root::SCALE, 603.4, 0.1);
    for (const char* upgrade : {"shield", "magnet", "surf", "surf_speed", "m.radius"}) {
        const ShopItem& item = *ShopInfo::shipped().item(upgrade);
        const int need = *item.o2need << (Upgrades::getRealLevelOf(upgrade) - 1);
        EXPECT_LE(need, Player::o2level) << upgrade;
    }
    EXPECT_EQ(Player::o2level, 16);
    EXPECT_FALSE(Player::tutorial());
    EXPECT_EQ(Upgrades::getRealLevelOf("dleish"), 0);
}

}  // namespace
}  // namespace tivela
