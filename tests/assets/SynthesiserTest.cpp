/*
 * Tests the path from a JSON sound description to samples: rendering by Synthesiser, the choice
 * SoundBank makes between files, and the reading of WAV files. Renders must repeat exactly for the
 * same seed, and faults must name the field or file at fault. The bank is one shared instance, so
 * the test that points it at a scratch folder has to point it back at the real assets when it is
 * done.
 */
#include "assets/Synthesiser.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/SoundBank.hpp"
#include "platform/WavReader.hpp"
#include "platform/WavWriter.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

using nlohmann::json;

json fileOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

TEST(SynthesiserTest, EverySoundFileRendersTheSameTwiceWhateverTheGameDraws) {
    const std::filesystem::path folder = std::filesystem::path(TIVELA_ASSET_DIR) / "sound";
    test::InstalledPlatform installed;
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".json") continue;
        ++files;
        const std::string name = item.path().stem().string();
        const json sound = fileOf(item.path());
        const Pcm first = Synthesiser::render(sound, Synthesiser::seedOf(name));
        // Moves the game's own random stream on between the two renders. If a render drew from
        // that stream and not from its seed, the samples below would differ.
        for (int i = 0; i < 100; ++i) Platform::current().random().next();
        const Pcm second = Synthesiser::render(sound, Synthesiser::seedOf(name));
        EXPECT_GT(first.frames(), 0) << name;
        EXPECT_TRUE(first.samples == second.samples) << name;
    }
    // Without this, an empty sound folder would pass with nothing rendered.
    EXPECT_GT(files, 0);
}

TEST(SynthesiserTest, ABadFieldIsNamed) {
    struct Case {
        const char* sound;
        const char* named;
    };
    // The second text need only occur somewhere in the error. In the "music.patterns.A.b" case,
    // line a has three steps and line b two, and the shorter line is the one named.
    const Case cases[] = {
        {R"({"layers": [{"wave": "square", "length": 0.1}]})", "layers[0].wave"},
        {R"({"layers": [{"wave": "sine"}]})", "layers[0].length"},
        {R"({"layers": [{"wave": "sine", "length": 0.1, "attack": 0.0005}]})", "layers[0].attack"},
        {R"({"layers": [{"wave": "sine", "length": 0.1, "freq": "H4"}]})", "layers[0].freq"},
        {R"({"layers": [{"wave": "sine", "length": 0.1, "volume": 1}]})", "layers[0].volume"},
        {R"({"layers": [{"wave": "sine", "length": 0.1}], "loop": true})", "length"},
        {R"({"music": {"tempo": 90, "instruments": {"a": {"wave": "sine"}},
             "patterns": {"A": {"a": "C4 - ."}, "B": {"a": "C4 ."}}, "order": ["A", "C"]}})", "order"},
        {R"({"music": {"tempo": 90, "instruments": {"a": {"wave": "sine"}, "b": {"wave": "saw"}},
             "patterns": {"A": {"a": "C4 - .", "b": "C4 ."}}, "order": ["A"]}})", "music.patterns.A.b"},
        {R"({"music": {"tempo": 90, "instruments": {"a": {"wave": "sine"}},
             "patterns": {"A": {"a": "C4 Q4"}}, "order": ["A"]}})", "Q4"},
        {R"({"layers": []})", "layers"},
        {R"([1, 2])", "one object"},
    };
    for (const Case& c : cases) {
        try {
            Synthesiser::render(json::parse(c.sound), 1);
            // Reached only when the bad sound renders without a throw. JSON library exceptions do
            // not derive from std::runtime_error, so one of those would pass the catch below and
            // fail the test.
            ADD_FAILURE() << c.sound << " rendered";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(SynthesiserTest, AOneShotEndsInSilenceAndALoopJoinsItsStart) {
    const Pcm shot = Synthesiser::render(json::parse(R"({"layers": [{"wave": "saw", "freq": "A3", "length": 0.2,
        "release": 0.1}], "reverb": {"size": 0.6, "mix": 0.3}})"), 1);
    EXPECT_EQ(shot.samples.back(), 0.0f);
    // The limit leaves room for the reverb to ring on after the 0.2 s note, but not without end.
    EXPECT_LT(shot.lengthMs(), 1300);
    // A tune of one bar whose last note rings past its end: the ring is heard at its start.
    const Pcm loop = Synthesiser::render(json::parse(R"({"music": {"tempo": 120, "loop": true,
        "instruments": {"bell": {"wave": "sine", "release": 0.4}},
        "patterns": {"A": {"bell": ". . . . . . . . . . . . . . . A4"}}, "order": ["A"]}})"), 1);
    // The pattern has 16 steps in four beats, and at 120 beats a minute that is 2 s. The ring must
    // not lengthen the loop, or the bar would drift at every repeat.
    EXPECT_EQ(loop.frames(), 2 * AudioDevice::SAMPLE_RATE);
    // Left channel of frame 2000. The pattern rests there, as its single note is on the last step,
    // so what sounds can only be the ring carried over from the end.
    EXPECT_GT(std::fabs(loop.samples[2 * 2000]), 0.001f);
    const float end = loop.samples[loop.samples.size() - 2];
    // Both values are from the left channel, the first frame against the last.
    EXPECT_NEAR(loop.samples[0], end, 0.05f);
}

TEST(SynthesiserTest, TheBankPrefersAWavFileAndNamesABadFile) {
    test::ScratchFolder folder;
    std::filesystem::create_directories(folder.path() / "sound");
    std::ofstream(folder.path() / "sound" / "ToneSnd.json")
        << R"({"layers": [{"wave": "sine", "length": 0.1}]})";
    // 100 stereo frames of a constant, which no sine render would give, so equal samples below
    // prove that the WAV file was taken and not the JSON beside it.
    const std::vector<float> samples(200, 0.25f);
    ASSERT_TRUE(WavWriter::save(folder.path() / "sound" / "ToneSnd.wav", samples.data(), 100, 44100, 2));
    SoundBank& bank = SoundBank::instance();
    bank.begin(folder.path());
    EXPECT_EQ(bank.join(), "");
    ASSERT_TRUE(bank.pcm("ToneSnd"));
    EXPECT_EQ(bank.pcm("ToneSnd")->samples, samples);

    // This sound has no WAV file next to it, so the bank has to render the JSON and meets the
    // negative length.
    std::ofstream(folder.path() / "sound" / "BadSnd.json") << R"({"layers": [{"wave": "sine", "length": -1}]})";
    bank.begin(TIVELA_ASSET_DIR);  // another folder: the next begin makes the bank anew
    bank.join();
    bank.begin(folder.path());
    const std::string error = bank.join();
    EXPECT_NE(error.find("BadSnd.json"), std::string::npos) << error;
    EXPECT_NE(error.find("length"), std::string::npos) << error;
    // Leaves the shared bank on the real assets, so that a later test does not find it on the
    // scratch folder with its bad file.
    bank.begin(TIVELA_ASSET_DIR);
    EXPECT_EQ(bank.join(), "");
}

TEST(SynthesiserTest, WavFilesOfSixteenBitsAndOfOneChannelAreRead) {
    test::ScratchFolder folder;
    const auto file = folder.path() / "mono.wav";
    {
        std::ofstream out(file, std::ios::binary);
        // Writes the lowest byte first, as WAV wants it whatever the machine's own order: 44100 is
        // 0xAC44 and goes out as 44 AC 00 00.
        const auto put = [&out](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        out << "RIFF";
        // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of
        // the data header and 4 of samples.
        put(36 + 4, 4);
        out << "WAVEfmt ";
        // In order: chunk size, PCM, one channel, sample rate, bytes per second (44100 * 2), bytes
        // per frame, bits per sample.
        put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
        out << "data";
        put(4, 4), put(16384, 2), put(static_cast<std::uint16_t>(-32768), 2);
    }
    // The stream's block has closed by now, so the bytes are in the file before it is read.
    const WavReader::Result read = WavReader::read(file);
    ASSERT_EQ(read.error, "");
    // 16384 / 32768 is 0.5 and -32768 / 32768 is -1. The single channel is doubled into left and
    // right, so two samples become four.
    EXPECT_EQ(read.pcm.samples, (std::vector<float>{0.5f, 0.5f, -1.0f, -1.0f}));
    std::ofstream(folder.path() / "bad.wav") << "RIFF0000WAVE";
    EXPECT_NE(WavReader::read(folder.path() / "bad.wav").error, "");
}

}  // namespace
}  // namespace tivela
