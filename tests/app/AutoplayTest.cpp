#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScratchFolder.hpp"
#include "app/CommandLine.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";

TEST(Autoplay, PlaysOneRunUnlessToldMoreAndOnlyHeadless) {
    const auto one = CommandLine::parse({"--headless", "--autoplay"});
    ASSERT_EQ(one.error, "");
    EXPECT_TRUE(one.options.autoplay);
    EXPECT_EQ(one.options.runs, 1);
    EXPECT_EQ(CommandLine::parse({"--headless", "--autoplay", "--runs", "20"}).options.runs, 20);
    EXPECT_TRUE(CommandLine::parse({"--autoplay"}).options.autoplay);  // the bot plays in the window too
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--autoplay", "--runs", "0"},
        {"--headless", "--autoplay", "--runs", "x"},
        {"--headless", "--runs", "3"},  // runs of nobody
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        EXPECT_NE(CommandLine::parse(args).error, "");
    }
}

using test::contentOf;

// The real program, headless, as a player would start it.
class HeadlessPlay : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"tivela-play"};

    // Runs the game and answers its report without the wall-clock figures.
    Json play(const std::string& arguments) {
        const fs::path report = folder / ("report" + std::to_string(++_reports) + ".json");
        const fs::path errors = folder / ("stderr" + std::to_string(_reports) + ".txt");
        const std::string command = std::string(TIVELA_BINARY) + " --headless " + arguments + " --report " +
                                    report.string() + " >/dev/null 2>" + errors.string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << arguments << " (status " << status << "):\n" << contentOf(errors);
        std::ifstream in(report);
        Json json = Json::parse(in, nullptr, false);
        if (json.is_object()) json.erase("timing");
        return json;
    }

    fs::path folder = scratch.path();

private:
    int _reports = 0;
};

TEST_F(HeadlessPlay, TheBotPlaysItsRunsToTheEndAndTheSameSeedPlaysThemAgain) {
    const Json first = play("--autoplay --runs 3 --seed 7");
    ASSERT_EQ(first["runs"].size(), 3u);
    for (const Json& run : first["runs"]) {
        EXPECT_GT(run["distance"], 0);
        // Lost below the world: the bot never declines the continue offer.
        EXPECT_EQ(run["cause"], "lost");
        EXPECT_GT(run["jumps"], 0);
        EXPECT_GT(run["ticks"], 0);
    }
    // Three runs through the play button, and the game back at the start screen.
    std::vector<std::string> states;
    for (const Json& change : first["stateChanges"]) states.push_back(change["state"]);
    const std::vector<std::string> expected = {"menu", "ingame", "end", "menu", "ingame",
                                               "end",  "menu",   "ingame", "end", "menu"};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(play("--autoplay --runs 3 --seed 7"), first);
    EXPECT_NE(play("--autoplay --seed 8")["runs"][0], first["runs"][0]);
}

// A player with a seed: the bot pays it when the first fall brings the offer,
// the hero is dropped back in, and the run ends at a later fall; the same again.
TEST_F(HeadlessPlay, TheBotPaysTheSeedForTheContinue) {
    const std::string arguments = "--autoplay --runs 2 --seed 7 --profile-copy " + (FIXTURES / "one-seed").string();
    const Json first = play(arguments);
    ASSERT_EQ(first["runs"].size(), 2u);
    EXPECT_EQ(first["runs"][0]["continued"], 1);
    EXPECT_EQ(first["runs"][0]["cause"], "lost");
    // The one seed is spent; a second continue needs a seed picked up on the way.
    const int found = first["runs"][1]["seeds"];
    EXPECT_EQ(first["runs"][1]["continued"], found > 0 ? 1 : 0);
    std::vector<std::string> screens;
    for (const Json& s : first["screens"]) screens.push_back(s["screen"]);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "continue"), found > 0 ? 2 : 1);
    EXPECT_EQ(play(arguments), first);
}

// The same touches on the same seed: the same run, tick for tick (a new player who has
// read the course's hints runs it silently first: this run ends after some 1600 ticks).
TEST_F(HeadlessPlay, AScriptReplaysTheSameRun) {
    std::ofstream(folder / "run.txt") << "40 touch begin 1 0.92 0.93\n"
                                         "41 touch end 1 0.92 0.93\n"
                                         "500 touch begin 2 0.75 0.6\n"
                                         "512 touch end 2 0.75 0.6\n"
                                         "560 mouse down 0.25 0.6\n"
                                         "562 mouse up 0.25 0.6\n"
                                         "600 key down space\n"
                                         "610 key up space\n";
    const std::string arguments = "--seed 5 --ticks 2000 --profile-copy " + (FIXTURES / "course-seen").string() +
                                  " --script " + (folder / "run.txt").string();
    const Json first = play(arguments);
    ASSERT_FALSE(first["runs"].empty());
    EXPECT_EQ(first["stateChanges"][1]["state"], "ingame");
    EXPECT_EQ(play(arguments), first);
}

// The run's saves and the close's save go to the copy; a fixture's partial
// record is also one that a load keeps aside. Nothing of it reaches DIR.
TEST_F(HeadlessPlay, ARunFromAProfileCopyNeverWritesTheFolder) {
    const fs::path profile = folder / "profile";
    fs::copy(FIXTURES / "mid-level", profile);
    auto stateOf = [&] {
        std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
        for (const auto& file : fs::directory_iterator(profile))
            files[file.path().filename().string()] = {contentOf(file.path()), file.last_write_time()};
        return files;
    };
    const auto before = stateOf();
    EXPECT_EQ(play("--autoplay --seed 3 --profile-copy " + profile.string())["runs"].size(), 1u);
    EXPECT_EQ(stateOf(), before);
}

// A new player (who has read the course's hints: nobody closes them here) taps
// the jump 35 times early in his first run (the first metres hold him above
// the ground): "jump 30 times in a single run" is done in that run and
// awarded at its end, and the saved profile keeps it.
TEST_F(HeadlessPlay, AMissionCompletedInARunIsInTheSavedProfile) {
    const fs::path profile = folder / "profile";
    fs::copy(FIXTURES / "course-seen", profile);
    std::ofstream script(folder / "jumps.txt");
    script << "60 touch begin 1 0.92 0.93\n61 touch end 1 0.92 0.93\n";
    for (int tap = 0, tick = 480; tap < 35; ++tap, tick += 8)
        script << tick << " touch begin 2 0.75 0.6\n" << tick + 3 << " touch end 2 0.75 0.6\n";
    script.close();
    const Json report = play("--ticks 3000 --profile-dir " + profile.string() + " --script " +
                             (folder / "jumps.txt").string());
    ASSERT_EQ(report["runs"].size(), 1u);
    // Cubes picked up on the way may complete the cube mission too.
    const Json& completed = report["runs"][0]["missionsCompleted"];
    EXPECT_NE(std::find(completed.begin(), completed.end(), "003"), completed.end()) << completed;

    const Json saved = Json::parse(contentOf(profile / "player.json"))["player"];
    bool kept = false;
    for (const Json& mission : saved["missions"])
        if (mission["id"] == "003") kept = mission["complete"] == true && mission["deleted"] == true;
    EXPECT_TRUE(kept);
    EXPECT_EQ(saved["emblems"], completed.size());
}

// The flips fixture and its script: two held jumps from the rocks, a swipe to
// the right and one to the left, complete a front flip and a back flip.
TEST_F(HeadlessPlay, TheFlipsPlayerFlipsBothWaysFromTheScript) {
    const fs::path script = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/scripts/flips.txt";
    const Json report = play("--ticks 900 --profile-copy " + (FIXTURES / "flips").string() + " --script " +
                             script.string());
    ASSERT_EQ(report["runs"].size(), 1u);
    EXPECT_EQ(report["runs"][0]["jumps"], 2);
    EXPECT_EQ(report["runs"][0]["flips"], 2);
}

// The same player with the pad (its script): the title screen walked to play,
// the pause screen walked to "resume", the two flips, and the pause of the
// pad pulled out.
TEST_F(HeadlessPlay, ThePadPlaysTheFlipsRunFromItsScript) {
    const fs::path script = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/scripts/pad-run.txt";
    const Json report = play("--ticks 1100 --profile-copy " + (FIXTURES / "flips").string() + " --script " +
                             script.string());
    ASSERT_EQ(report["runs"].size(), 1u);
    EXPECT_EQ(report["runs"][0]["jumps"], 2);
    EXPECT_EQ(report["runs"][0]["flips"], 2);
    std::vector<long long> pauses;
    for (const Json& screen : report["screens"])
        if (screen["screen"] == "pause") pauses.push_back(screen["tick"].get<long long>());
    EXPECT_EQ(pauses, (std::vector<long long>{500, 770})) << "Start, then the pad pulled out";
    EXPECT_EQ(report["stateChanges"][1]["state"], "ingame");
}

// With the boost plants grown the bot's runs catch Benny, meet the fruit and
// pick cubes up, and what each run met is in its report, the same again for
// the same seed.
TEST_F(HeadlessPlay, TheGrownPlantsPlayerMeetsBennyHisFormsAndCubesAndReplaysThem) {
    const std::string arguments =
        "--autoplay --runs 3 --seed 5 --profile-copy " + (FIXTURES / "grown-plants").string();
    const Json report = play(arguments);
    ASSERT_EQ(report["runs"].size(), 3u);
    // Each of the seven forms is named (read back in name order).
    const std::vector<std::string> formNames = {"magnet",     "magnetShield", "magnetSurf", "shield",
                                                "shieldSurf", "surf",         "ultimate"};
    int caught = 0, forms = 0, cubes = 0, eggs = 0;
    for (const Json& run : report["runs"]) {
        for (const char* key : {"seeds", "merkabas"})
            EXPECT_TRUE(run.contains(key) && run.at(key).is_number_integer()) << key;
        std::vector<std::string> names;
        for (const auto& [name, count] : run["forms"].items()) {
            names.push_back(name);
            forms += count.get<int>();
        }
        EXPECT_EQ(names, formNames);
        caught += run["bennyCaught"].get<int>();
        cubes += run["cubes"].get<int>();
        eggs += run["eggs"].get<int>();
    }
    EXPECT_GT(caught, 0);
    EXPECT_GT(forms, 0);
    EXPECT_GT(cubes, 0);
    EXPECT_GT(eggs, 0);
    EXPECT_EQ(play(arguments), report);
}

// A player whose surf carries him high: on it the bot climbs into the
// clouds' heights and rides at them (a bot that only held on would meet none).
TEST_F(HeadlessPlay, OnTheSurfTheBotClimbsToTheClouds) {
    const Json report = play("--autoplay --runs 1 --seed 15 --profile-copy " + (FIXTURES / "sky").string());
    ASSERT_EQ(report["runs"].size(), 1u);
    const Json& run = report["runs"][0];
    ASSERT_GT(run["forms"]["surf"].get<int>(), 0);
    EXPECT_GT(run["clouds"].get<int>(), 0);
}

// A buzzoid flees faster than the hero runs; on Benny's surf the bot rides at it and catches it.
TEST_F(HeadlessPlay, OnTheSurfTheBotCatchesABuzzoid) {
    const Json report = play("--autoplay --runs 1 --seed 3 --profile-copy " + (FIXTURES / "sky-buzzoid").string());
    ASSERT_EQ(report["runs"].size(), 1u);
    const Json& run = report["runs"][0];
    ASSERT_GT(run["forms"]["surf"].get<int>(), 0);
    EXPECT_GT(run["bees"]["caught"].get<int>(), 0);
}

// The bot opens the run's eggs in view by hand before it presses "next" on
// the egg opener; every egg is paid, by hand or as the opener closes.
TEST_F(HeadlessPlay, TheBotOpensTheEggsBeforeNext) {
    const Json report = play("--autoplay --runs 1 --seed 7 --profile-copy " + (FIXTURES / "level-4").string());
    ASSERT_EQ(report["runs"].size(), 1u);
    const Json& run = report["runs"][0];
    ASSERT_GT(run["eggs"].get<int>(), 0);
    EXPECT_EQ(run["eggsPaid"], run["eggs"]);
    EXPECT_EQ(report["sounds"].value("open chest", 0), run["eggs"].get<int>());
}

// A player who owns the flips: the bot turns them in the jumps long enough for one.
TEST_F(HeadlessPlay, TheBotFlipsForAPlayerWhoOwnsFlips) {
    const Json report = play("--autoplay --runs 2 --seed 7 --profile-copy " + (FIXTURES / "flips").string());
    ASSERT_EQ(report["runs"].size(), 2u);
    int flips = 0;
    for (const Json& run : report["runs"]) flips += run["flips"].get<int>();
    EXPECT_GT(flips, 0);
}

}  // namespace
}  // namespace tivela
