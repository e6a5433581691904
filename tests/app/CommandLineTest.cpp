/*
 * Checks the command line from two sides. The first tests hand argument lists to
 * CommandLine::parse in process and read back the options or the error text, an empty error
 * meaning success. The Program tests start the built game through the shell and judge it by its
 * exit status, its report and the folder it leaves, so they also reach failures that depend on
 * what is on the disk.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    const auto r = CommandLine::parse({"--headless", "--ticks", "600", "--frame-ms", "17,17,16", "--seed", "42",
                                       "--state", "test", "--profile-dir", "p", "--report", "r.json"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.ticks, 600);
    EXPECT_EQ(r.options.frameMs, (std::vector<int>{17, 17, 16}));
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.state, "test");
    EXPECT_EQ(r.options.profileDir, std::filesystem::path("p"));
    EXPECT_EQ(r.options.report, std::filesystem::path("r.json"));
    // The height is optional and stays unset unless given, so 0 is not mistaken for "no height".
    // The second parse also shows that a value may begin with a dash: -2500.5 is read as the
    // flag's number, not as another flag.
    EXPECT_FALSE(r.options.testHeight);
    EXPECT_EQ(CommandLine::parse({"--state", "test", "--test-height", "-2500.5"}).options.testHeight, -2500.5);
}

TEST(CommandLine, ReadsTheSoundFlags) {
    const auto out = CommandLine::parse({"--headless", "--audio-out", "out/run.wav", "--render-sounds", "out/s"});
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.options.audioOut, std::filesystem::path("out/run.wav"));
    EXPECT_EQ(out.options.renderSounds, std::filesystem::path("out/s"));
    EXPECT_FALSE(out.options.mute);
    const auto muted = CommandLine::parse({"--mute"});
    ASSERT_EQ(muted.error, "");
    EXPECT_TRUE(muted.options.mute);
    EXPECT_FALSE(muted.options.audioOut);
}

TEST(CommandLine, ReadsTheBakeFlags) {
    const auto out = CommandLine::parse({"--bake-art", "out/atlas", "--scale", "1.5"});
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.options.bakeArt, std::filesystem::path("out/atlas"));
    EXPECT_EQ(out.options.scale, 1.5);
    // Without --scale a bake runs at 1.
    EXPECT_EQ(CommandLine::parse({"--bake-art", "out/atlas"}).options.scale, 1);
}

TEST(CommandLine, ScreenshotsAreSortedAndEndTheRun) {
    // The ticks are given as 30, then 0, and must come back as 0, then 30. The last tick needed is
    // the highest of them, 30; with no arguments at all it has no value, so nothing bounds the
    // run.
    const auto r = CommandLine::parse({"--screenshot", "30:b.png", "--screenshot", "0:a.png", "--size", "800x600"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshots,
              (std::vector<CommandLine::Screenshot>{{0, "a.png"}, {30, "b.png"}}));
    EXPECT_EQ(r.options.lastTickNeeded(), 30);
    EXPECT_EQ(r.options.size, (CommandLine::Size{800, 600}));
    EXPECT_FALSE(CommandLine::parse({}).options.lastTickNeeded());
}

TEST(CommandLine, RejectsBadFlagsAndValues) {
    // Each entry must fail for one reason: an unknown flag, a missing or empty value, a number
    // with trailing text or out of range, a wrong file ending, or a flag without the one it
    // depends on. "nan" and "1e9" are here because they read as numbers, yet are no usable height.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--ticks"},          {"--ticks", "0"},         {"--ticks", "12x"},
        {"--ticks", "-3"},    {"--frame-ms", "0"},  {"--frame-ms", "17,,16"}, {"--frame-ms", ""},
        {"--seed", "-1"},     {"--state", "shop"},  {"--report"},             {"--profile-dir", ""},
        {"--screenshot", "a.png"}, {"--screenshot", "-1:a.png"}, {"--screenshot", "3:a.jpg"},
        {"--size", "1280"},   {"--size", "0x720"},  {"--size", "1280x"},      {"--font"},
        {"--test-height", "-2500"},  // without --state test
        {"--state", "test", "--test-height", "up"}, {"--state", "test", "--test-height", "1e9"},
        {"--state", "test", "--test-height", "nan"},
        {"--audio-out", "run.wav"},  // the window's sound goes to the device
        {"--headless", "--audio-out", "run.mp3"}, {"--headless", "--audio-out"},
        {"--headless", "--mute", "--audio-out", "run.wav"}, {"--render-sounds", ""}, {"--render-sounds"},
        {"--bake-art"}, {"--bake-art", "out/a", "--scale", "0"}, {"--bake-art", "out/a", "--scale", "2x"},
        {"--scale", "1.5"},  // a scale without a bake
    };
    for (const auto& args : bad) {
        // Names the failing entry by its first flag, its value and, where there is one, the second
        // value: "--state test up". The size checks keep one-word entries such as "--bogus" from
        // being read past their end.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : "") + (args.size() > 3 ? " " + args[3] : ""));
        EXPECT_NE(CommandLine::parse(args).error, "");
    }
}

// Runs the real program and answers its exit status.
int runGame(const std::string& arguments) {
    // The output is thrown away, so only the status tells what happened. -1 is no status a program
    // can exit with, so an abnormal end of the shell matches neither the 0 nor the 2 the tests
    // expect.
    const std::string command = std::string(TIVELA_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing or malformed report makes the parse throw, which fails the calling test.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

class Program : public ::testing::Test {
protected:
    // A folder of its own on the machine: another build's suite may run the same test at once.
    test::ScratchFolder scratch{"tivela-cli"};
    // Refers into scratch, so it has to stay declared below it: members are built in the order
    // they are declared.
    const std::filesystem::path& folder = scratch.path();
    std::string in(const char* name) const { return (folder / name).string(); }
};

TEST_F(Program, BadArgumentsExitWith2) {
    EXPECT_EQ(runGame("--bogus"), 2);
    EXPECT_EQ(runGame("--headless --ticks abc"), 2);
    EXPECT_EQ(runGame("--headless"), 2);  // nothing would end the run
    // The folder "missing" is never created, so the report has nowhere to go.
    EXPECT_EQ(runGame("--headless --ticks 5 --report " + in("missing/r.json")), 2);
    // A plain file stands where the profile folder should be. The unnamed stream closes at the end
    // of its statement, so the file is complete before the game starts.
    std::ofstream(in("file")) << "x";
    EXPECT_EQ(runGame("--headless --ticks 5 --profile-dir " + in("file")), 2);
    std::filesystem::create_directories(folder / "bad");
    // Valid JSON with an outcome the game does not know: the content is refused, not the syntax.
    std::ofstream(in("bad/services.json")) << R"({"video": {"outcome": "sometimes"}})";
    EXPECT_EQ(runGame("--headless --ticks 5 --profile-dir " + in("bad")), 2);
    EXPECT_EQ(runGame("--help"), 0);
}

TEST_F(Program, HeadlessRunWritesTheSameReportForTheSameArguments) {
    const std::string args = "--headless --ticks 600 --seed 7 --profile-dir " + in("profile");
    ASSERT_EQ(runGame(args + " --report " + in("a.json")), 0);
    // Both runs use the same profile folder, so the second starts from whatever the first left
    // there and must still report the same.
    ASSERT_EQ(runGame(args + " --report " + in("b.json")), 0);
    nlohmann::json a = readJson(folder / "a.json");
    nlohmann::json b = readJson(folder / "b.json");
    EXPECT_EQ(a["ticks"], 600);
    EXPECT_EQ(a["stateChanges"], nlohmann::json::parse(R"([{"tick": 1, "state": "menu"}])"));
    EXPECT_EQ(a["events"]["stateChanged"], 1);
    EXPECT_TRUE(a["timing"]["tickMicros"].contains("median"));
    EXPECT_TRUE(a["timing"]["tickMicros"].contains("p99"));
    // The timing figures are measured and differ from run to run; everything else has to match.
    a.erase("timing");
    b.erase("timing");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "profile"));
}

}  // namespace
}  // namespace tivela
