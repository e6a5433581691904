#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/SoundBank.hpp"
#include "platform/Limiter.hpp"
#include "platform/WavReader.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The real program, headless, keeping what its sound device mixed.
class AudioOut : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"tivela-audio"};

    // Runs the game; answers the mix's samples and the report's sounds.
    std::pair<std::vector<float>, Json> play(const std::string& arguments) {
        const std::string name = std::to_string(++_runs);
        const fs::path wav = scratch.path() / ("mix" + name + ".wav");
        const fs::path report = scratch.path() / ("report" + name + ".json");
        const fs::path errors = scratch.path() / ("stderr" + name + ".txt");
        const std::string command = std::string(TIVELA_BINARY) + " --headless " + arguments + " --audio-out " +
                                    wav.string() + " --report " + report.string() + " >/dev/null 2>" + errors.string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << arguments << ":\n" << test::contentOf(errors);
        WavReader::Result mix = WavReader::read(wav);
        EXPECT_EQ(mix.error, "");
        std::ifstream in(report);
        const Json json = Json::parse(in, nullptr, false);
        return {std::move(mix.pcm.samples), json.is_object() ? json["sounds"] : Json()};
    }

private:
    int _runs = 0;
};

TEST_F(AudioOut, TheSameRunSoundsTheSameAndNeverReachesFullScale) {
    const auto [mix, sounds] = play("--autoplay --runs 1 --seed 7");
    EXPECT_GT(sounds.value("jump", 0), 0);
    EXPECT_GT(sounds.value("land", 0), 0);
    EXPECT_EQ(sounds.value("menu", 0), 2);  // the start and the return after the run
    float peak = 0;
    double squares = 0;
    for (float v : mix) {
        peak = std::max(peak, std::fabs(v));
        squares += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, Limiter::CEILING);
    EXPECT_GT(std::sqrt(squares / static_cast<double>(mix.size())), 0.01);  // not silence
    const auto [again, soundsAgain] = play("--autoplay --runs 1 --seed 7");
    EXPECT_TRUE(again == mix);
    EXPECT_EQ(soundsAgain, sounds);
}

// The same script with and without a jump: the mixes part at the jump's
// tick, and what parts them is the jump's own sound at its volume.
TEST_F(AudioOut, TheJumpSoundsFromItsOwnTick) {
    std::ofstream(scratch.path() / "run.txt") << "40 touch begin 1 0.92 0.93\n41 touch end 1 0.92 0.93\n";
    std::ofstream(scratch.path() / "jump.txt") << "40 touch begin 1 0.92 0.93\n41 touch end 1 0.92 0.93\n"
                                                  "500 touch begin 2 0.75 0.6\n506 touch end 2 0.75 0.6\n";
    const auto [plain, plainSounds] = play("--seed 5 --ticks 560 --script " + (scratch.path() / "run.txt").string());
    const auto [jumped, sounds] = play("--seed 5 --ticks 560 --script " + (scratch.path() / "jump.txt").string());
    ASSERT_EQ(sounds.value("jump", 0), plainSounds.value("jump", 0) + 1);
    ASSERT_EQ(plain.size(), jumped.size());
    std::size_t first = 0;
    while (first < plain.size() && plain[first] == jumped[first]) ++first;
    // Tick 500 runs at 8334 ms of the 17, 17, 16 clock; the limiter looks 64 frames ahead.
    const std::size_t expected = (8334 * 441 / 10 + Limiter::LOOKAHEAD) * 2;
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(expected), 2);
    SoundBank& bank = SoundBank::instance();
    bank.begin(TIVELA_ASSET_DIR);
    ASSERT_EQ(bank.join(), "");
    const std::vector<float>& jump = bank.pcm("JumpSnd")->samples;
    for (std::size_t i = 0; i < 2000 && expected + i < plain.size(); ++i)
        ASSERT_NEAR(jumped[expected + i] - plain[expected + i], jump[i] * 0.2f * 0.9f, 2e-4f) << i;
}

}  // namespace
}  // namespace tivela
