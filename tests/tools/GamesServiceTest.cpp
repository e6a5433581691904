/*
 * Exercises sign-in, achievements and the distance leaderboard against a local service that keeps
 * its record in games.json. GamesService and EventManager are static, while the local service
 * belongs to the installed platform, so relaunch() resets the former before it replaces the
 * latter. After relaunch() a test calls GamesService::init() to attach the service; calls made
 * earlier find none. Answers to a sign-in arrive as events, which SignInLog collects in order, and
 * platform time has to advance before a delayed answer is heard.
 */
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
#include "support/GamesCheck.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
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
    void SetUp() override { listen(); }
    void TearDown() override {
        DebugParam::gamesServiceOff = false;
        GamesService::reset();
        // The listeners point at this fixture's log, so they are dropped here, before the log is
        // destroyed.
        EventManager::init();
    }
    void listen() {
        // Starting from an empty event manager keeps a second call from registering the log twice,
        // which would make one answer be heard as two.
        EventManager::init();
        EventManager::addListener(EEvent::SIGN_IN_SUCCESS, Callback::of<&SignInLog::succeeded>(&log));
        EventManager::addListener(EEvent::SIGN_IN_FAILED, Callback::of<&SignInLog::failed>(&log));
        GamesService::reset();
    }
    // Needs an installed platform, so relaunch() has to run before record() or stored().
    std::filesystem::path record() { return installed->platform.store().folder() / "games.json"; }
    nlohmann::json stored() {
        std::ifstream in(record());
        return nlohmann::json::parse(in);
    }
    LocalGames& local() { return installed->services->localGames(); }
    // The same profile folder on the next launch.
    void relaunch(const std::string& settings = {}) {
        // The folder stays the same while the platform is new, so only what was written to disk
        // carries over. GamesService is reset first, while the old platform's services still
        // exist. init() is left to the test, which can then check the state before it.
        HeadlessPlatform::Options options;
        options.profileDir = folder.path();
        GamesService::reset();
        installed.reset();
        installed = std::make_unique<test::InstalledPlatform>(options, settings);
    }

    // The folder is declared before the platform, so it is destroyed later and outlives the
    // services that keep files in it.
    test::ScratchFolder folder;
    std::unique_ptr<test::InstalledPlatform> installed;
    SignInLog log;
};

TEST_F(GamesServiceTest, UnlocksAreKeptInTheProfileFolderAcrossLaunches) {
    relaunch();
    GamesService::init();
    const std::string tenth(GamesService::missionAchievement(10));  // the settings go with the launch
    GamesService::unlockAchievement(tenth);
    GamesService::unlockAchievement(GamesService::missionAchievement(20));
    GamesService::unlockAchievement(tenth);  // once is enough
    GamesService::submit(420);
    GamesService::submit(300);  // not a best
    GamesService::submit(0);    // never sent
    const std::vector<std::string> both{"tivela.missions10", "tivela.missions20"};
    EXPECT_EQ(stored()["achievements"], nlohmann::json(both));
    EXPECT_EQ(stored()["leaderboards"]["tivela.distance"], 420);
    // Two sends are counted, 420 and 300: a distance below the best is still submitted, but the
    // record keeps 420. The 0 is dropped before it reaches the service.
    EXPECT_EQ(installed->services->journal().count("games", "submit"), 2);

    relaunch();
    GamesService::init();  // the next launch reads them back and unlocks nothing twice
    GamesService::unlockAchievement(tenth);
    EXPECT_EQ(local().unlocked(), both);
    EXPECT_EQ(local().best(), 420u);
    // The journal belongs to the new platform and starts empty, so a count of 0 shows that the
    // repeated unlock was stopped by the record read from disk.
    EXPECT_EQ(installed->services->journal().count("games", "unlock"), 0);
}

TEST_F(GamesServiceTest, ADamagedRecordIsSetAsideAndTheServiceStartsAfresh) {
    relaunch();
    // The first launch is there to give record() a folder. The text lacks its closing brackets,
    // and the temporary stream closes at the end of the statement, so the damaged file is complete
    // on disk before the next launch reads it.
    std::ofstream(record()) << "{\"achievements\": [\"tivela.missions10\"";
    relaunch();
    GamesService::init();
    EXPECT_TRUE(local().unlocked().empty());
    GamesService::unlockAchievement(GamesService::missionAchievement(30));
    EXPECT_EQ(stored()["achievements"], nlohmann::json({"tivela.missions30"}));
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(record().parent_path()))
        setAside = setAside || entry.path().filename().string().starts_with("games.json.corrupt");
    EXPECT_TRUE(setAside);
}

// The damaged records of the fuzzer's seed corpus, each read, written and read
// back the same, the original kept; a distance past the counter's range is
// held at its end.
TEST_F(GamesServiceTest, EveryFileOfTheFuzzCorpusReadsWritesAndReadsBackTheSame) {
    relaunch();
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(TIVELA_SOURCE_DIR "/fuzz/corpus/games")) {
        SCOPED_TRACE(file.path().filename().string());
        // checkGamesFile() answers with an empty string when the round trip holds; other text
        // makes the test fail and is printed with the file's name.
        EXPECT_EQ(test::checkGamesFile(test::contentOf(file.path())), "");
        ++files;
    }
    // Without a least number, an empty folder would pass with nothing checked.
    EXPECT_GE(files, 10);

    std::ofstream(record()) << R"({"leaderboards": {"tivela.distance": 99999999999999}})";
    relaunch();
    // The leaderboard's counter ends at 2^32 - 1 = 4294967295, so the larger number is held there
    // instead of wrapping round to a small distance.
    EXPECT_EQ(local().best(), 4294967295u);
}

TEST_F(GamesServiceTest, SignInIsAnsweredLateOnTheBusAndRemembered) {
    relaunch();
    GamesService::signIn();  // before set-up there is no service: it fails at once
    EXPECT_EQ(log.heard, (std::vector<std::string>{"failed"}));
    GamesService::init();
    EXPECT_FALSE(GamesService::isSignedIn());
    GamesService::signIn();
    EXPECT_EQ(log.heard.size(), 1u);  // the answer takes its time
    // The delay is read from the settings, so the test follows a change of the default.
    installed->platform.advance(installed->services->settings().games.signInDelayMs);
    EXPECT_TRUE(GamesService::isSignedIn());
    EXPECT_EQ(log.heard, (std::vector<std::string>{"failed", "success"}));

    relaunch();
    GamesService::init();
    EXPECT_TRUE(GamesService::isSignedIn());  // the device remembers the player
}

TEST_F(GamesServiceTest, ALateFailureLeavesThePlayerSignedOut) {
    relaunch(R"({"games": {"signIn": "fail", "signInDelayMs": 2000}})");
    GamesService::init();
    GamesService::signIn();
    // One millisecond short of the 2000 nothing is heard; the next one brings the failure.
    installed->platform.advance(1999);
    EXPECT_TRUE(log.heard.empty());
    installed->platform.advance(1);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(GamesService::isSignedIn());
}

TEST_F(GamesServiceTest, SwitchedOffOrUnsupportedSignInFailsAtOnceAndNothingIsRecorded) {
    for (const bool unsupported : {false, true}) {
        listen();
        relaunch(unsupported ? R"({"games": {"supported": false}})" : "");
        // The two rounds reach the same result by different ways: the first sets the debug flag
        // over ordinary settings, the second leaves the flag off and has the settings say the
        // service is unsupported. The flag must be set before init().
        DebugParam::gamesServiceOff = !unsupported;
        GamesService::init();
        EXPECT_FALSE(GamesService::isSignedIn());
        GamesService::signIn();
        GamesService::unlockAchievement(GamesService::missionAchievement(10));
        GamesService::submit(50);
        GamesService::showLeaderboard();
        // No time has been advanced, so the failure was sent within signIn() itself. The log is
        // cleared at the end of the round so that the second one also expects a single entry.
        EXPECT_EQ(log.heard, (std::vector<std::string>{"failed"})) << unsupported;
        EXPECT_EQ(installed->services->journal().entries().size(), 0u) << unsupported;
        EXPECT_FALSE(std::filesystem::exists(record())) << unsupported;
        DebugParam::gamesServiceOff = false;
        log.heard.clear();
    }
}

TEST_F(GamesServiceTest, OnlyTheExactMissionCountsHaveAnAchievement) {
    relaunch();
    struct Case {
        int completed;
        std::string_view id;
    };
    // Counts next to a milestone, such as 9 and 11, give an empty id, and so do 40 and 108: the
    // lookup matches exact counts and does not round down to the last milestone.
    const Case cases[] = {{9, ""},  {10, "tivela.missions10"}, {11, ""}, {20, "tivela.missions20"},
                          {30, "tivela.missions30"}, {40, ""}, {50, "tivela.missions50"},
                          {70, "tivela.missions70"}, {100, "tivela.missions100"}, {108, ""}, {0, ""}};
    for (const Case& c : cases) EXPECT_EQ(GamesService::missionAchievement(c.completed), c.id) << c.completed;
}

}  // namespace
}  // namespace tivela
