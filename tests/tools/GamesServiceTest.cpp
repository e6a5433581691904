#include "tools/GamesService.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "enums/EEvent.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"

namespace tivela {
namespace {

// Hears the sign-in answers.
struct SignInLog : Object {
    void succeeded() { heard.emplace_back("success"); }
    void failed() { heard.emplace_back("failed"); }
    std::vector<std::string> heard;
};

class GamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::init();
        EventManager::addListener(EEvent::SIGN_IN_SUCCESS, Callback::of<&SignInLog::succeeded>(&log));
        EventManager::addListener(EEvent::SIGN_IN_FAILED, Callback::of<&SignInLog::failed>(&log));
        GamesService::reset();
    }
    void TearDown() override {
        DebugParam::gamesServiceOff = false;
        GamesService::reset();
        EventManager::init();
    }
    std::filesystem::path record() { return installed.platform.store().folder() / "games.json"; }
    nlohmann::json stored() {
        std::ifstream in(record());
        return nlohmann::json::parse(in);
    }

    test::InstalledPlatform installed;  // a fresh profile folder of its own
    SignInLog log;
};

TEST_F(GamesServiceTest, UnlocksAreKeptInTheProfileFolderAcrossLaunches) {
    GamesService::init();
    GamesService::unlockAchievement(GamesService::MISSION_10_ID);
    GamesService::unlockAchievement(GamesService::MISSION_20_ID);
    GamesService::unlockAchievement(GamesService::MISSION_10_ID);  // once is enough
    GamesService::submit(420);
    GamesService::submit(300);  // not a best
    GamesService::submit(0);
    const std::vector<std::string> both{"tivela.missions10", "tivela.missions20"};
    EXPECT_EQ(stored()["achievements"], nlohmann::json(both));
    EXPECT_EQ(stored()["leaderboards"]["tivela.distance"], 420);

    GamesService::reset();
    GamesService::init();  // the next launch reads them back
    EXPECT_EQ(GamesService::unlocked(), both);
    EXPECT_EQ(GamesService::best(), 420u);
}

TEST_F(GamesServiceTest, ADamagedRecordIsSetAsideAndTheServiceStartsAfresh) {
    std::ofstream(record()) << "{\"achievements\": [\"tivela.missions10\"";
    GamesService::init();
    EXPECT_TRUE(GamesService::unlocked().empty());
    GamesService::unlockAchievement(GamesService::MISSION_30_ID);
    EXPECT_EQ(stored()["achievements"], nlohmann::json({"tivela.missions30"}));
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(record().parent_path()))
        setAside = setAside || entry.path().filename().string().starts_with("games.json.corrupt");
    EXPECT_TRUE(setAside);
}

TEST_F(GamesServiceTest, SignInIsAnsweredOnTheBus) {
    GamesService::signIn();  // before set-up there is no service: it fails at once
    EXPECT_FALSE(GamesService::isSignedIn());
    GamesService::init();
    EXPECT_FALSE(GamesService::isSignedIn());
    GamesService::signIn();
    EXPECT_TRUE(GamesService::isSignedIn());
    EXPECT_EQ(log.heard, (std::vector<std::string>{"failed", "success"}));
}

TEST_F(GamesServiceTest, SwitchedOffNothingReachesTheService) {
    GamesService::init();
    GamesService::signIn();
    DebugParam::gamesServiceOff = true;
    EXPECT_FALSE(GamesService::isSignedIn());
    GamesService::signIn();
    GamesService::unlockAchievement(GamesService::MISSION_10_ID);
    GamesService::submit(50);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"success", "failed"}));
    EXPECT_TRUE(GamesService::unlocked().empty());
    EXPECT_FALSE(std::filesystem::exists(record()));

    // Switched off at start-up, the service is never even set up.
    GamesService::reset();
    GamesService::init();
    DebugParam::gamesServiceOff = false;
    GamesService::unlockAchievement(GamesService::MISSION_10_ID);
    EXPECT_FALSE(std::filesystem::exists(record()));
}

TEST_F(GamesServiceTest, OnlyTheExactMissionCountsHaveAnAchievement) {
    struct Case {
        int completed;
        std::string_view id;
    };
    const Case cases[] = {{9, ""},  {10, "tivela.missions10"}, {11, ""}, {20, "tivela.missions20"},
                          {30, "tivela.missions30"}, {40, ""}, {50, "tivela.missions50"},
                          {70, "tivela.missions70"}, {100, "tivela.missions100"}, {108, ""}, {0, ""}};
    for (const Case& c : cases) EXPECT_EQ(GamesService::missionAchievement(c.completed), c.id) << c.completed;
}

}  // namespace
}  // namespace tivela
