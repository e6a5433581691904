/*
 * Runs the audio mixer without a sound device: a test starts voices on synthetic sounds, pulls
 * mixed frames and inspects the samples. Constant sounds make loops, gains and fades show up as
 * plain numbers. Output passes through a limiter whose look-ahead delays it, so checks allow for
 * that delay. Voices advance while frames are pulled, so positions and fades move on only with
 * mix().
 */
#include "platform/Mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace tivela {
namespace {

constexpr int DELAY = Limiter::LOOKAHEAD;  // the limiter's look-ahead delays everything

// Samples are interleaved stereo, hence two floats per frame.
std::shared_ptr<const Pcm> constant(int frames, float value) {
    return std::make_shared<const Pcm>(Pcm{std::vector<float>(static_cast<std::size_t>(frames) * 2, value)});
}

// A sine with the same value in both channels, built frame by frame at the device's sample rate.
std::shared_ptr<const Pcm> tone(int frames, double hz, float amplitude) {
    Pcm pcm;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / AudioDevice::SAMPLE_RATE));
        pcm.samples.push_back(v);
        pcm.samples.push_back(v);
    }
    return std::make_shared<const Pcm>(std::move(pcm));
}

// The left channel of `frames` mixed frames.
std::vector<float> pull(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * static_cast<std::size_t>(i)]);
    return left;
}

// The largest jump between neighbouring samples. A jump is heard as a click, so the fade tests put
// a limit on it.
float largestStep(const std::vector<float>& s) {
    float step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

TEST(MixerTest, PlaysFromAPositionAndReportsWhereItIs) {
    Mixer mixer;
    const auto pcm = constant(4410, 0.5f);  // 100 ms
    // Starts at 50 ms, which is frame 2205 of 4410. Pulling 441 frames adds 10 ms, and the voice
    // then runs out and keeps reporting its end, 100 ms.
    const Mixer::Voice voice = mixer.play(pcm, 50, 1, 1);
    EXPECT_DOUBLE_EQ(mixer.positionMs(voice), 50);  // before the device has seen it
    pull(mixer, 441);
    EXPECT_NEAR(mixer.positionMs(voice), 60, 1e-9);
    const auto rest = pull(mixer, 4410);
    EXPECT_FALSE(mixer.playing(voice));
    EXPECT_NEAR(mixer.positionMs(voice), 100, 1e-9);
    // The last 2205 - 441 frames of the sound, then silence once the delay has passed.
    EXPECT_FLOAT_EQ(rest[100], 0.5f);
    EXPECT_EQ(rest[2205 - 441 + DELAY + 1], 0.0f);
}

TEST(MixerTest, LoopsWrapSampleExactAndEndAfterTheirCount) {
    // A sound of 100 frames is played plays times and then thenPlays more: {1, 2} gives 100 + 200
    // = 300 sounding frames.
    struct Case {
        int plays;
        int thenPlays;
        int soundingFrames;
    };
    for (const Case c : {Case{1, 0, 100}, Case{3, 0, 300}, Case{1, 2, 300}, Case{Mixer::FOREVER, 0, 2000}}) {
        Mixer mixer;
        const Mixer::Voice voice = mixer.play(constant(100, 0.25f), 0, c.plays, 1, c.thenPlays);
        // Pulls DELAY frames extra, because the output begins with that much silence; the endless
        // voice then fills exactly 2000 frames.
        const auto out = pull(mixer, 2000 + DELAY);
        // 0.25 is exact in binary, so samples can be counted by equality; a gap or a blend at the
        // loop point would lower the count.
        const auto sounding = std::count(out.begin(), out.end(), 0.25f);
        EXPECT_EQ(sounding, c.soundingFrames) << c.plays << " plays";
        EXPECT_EQ(mixer.playing(voice), c.plays == Mixer::FOREVER);
    }
}

TEST(MixerTest, GainsAboveOneAmplifyAndZeroIsSilence) {
    Mixer mixer;
    mixer.play(constant(1000, 0.2f), 0, 1, 1.5);
    // 0.2 * 1.5 = 0.3, read at a frame that lies past the limiter's delay.
    EXPECT_FLOAT_EQ(pull(mixer, 500)[200], 0.3f);
    Mixer quiet;
    quiet.play(constant(1000, 0.8f), 0, 1, 0);
    const auto out = pull(quiet, 1000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0; }));
}

TEST(MixerTest, VolumeChangesGlideAndStopsFadeWithoutSteps) {
    Mixer mixer;
    const Mixer::Voice voice = mixer.play(constant(44100, 0.5f), 0, 1, 0.2);
    pull(mixer, 1000);
    mixer.setGain(voice, 1);
    const auto glide = pull(mixer, 1000);
    EXPECT_FLOAT_EQ(glide.back(), 0.5f);
    // 0.4 over 10 ms: no step above what the glide itself takes.
    EXPECT_LE(largestStep(glide), 0.4f / 441 * 1.01f);
    mixer.stop(voice);
    // A stopped voice counts as not playing at once, although its fade can still be heard in the
    // next frames.
    EXPECT_FALSE(mixer.playing(voice));
    const auto fade = pull(mixer, 1000);
    EXPECT_EQ(fade.back(), 0.0f);
    EXPECT_LE(largestStep(fade), 0.5f / 220 * 1.01f);
}

TEST(MixerTest, AStartInTheMiddleFadesIn) {
    Mixer mixer;
    // At 500 ms the sound is already at 0.5, so an unfaded start would jump there from silence.
    // The limit allows a rise over 220 frames, about 5 ms.
    mixer.play(constant(44100, 0.5f), 500, 1, 1);
    const auto out = pull(mixer, 1000);
    EXPECT_LE(largestStep(out), 0.5f / 220 * 1.01f);
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
}

TEST(MixerTest, CapsVoicesAndCopiesOfOneSound) {
    Mixer mixer;
    const auto cube = constant(44100, 0.01f);
    std::vector<Mixer::Voice> cubes;
    // The same Pcm object is passed six times, which makes these copies of one sound; the oldest
    // are dropped to keep within the cap.
    for (int i = 0; i < 6; ++i) cubes.push_back(mixer.play(cube, 0, 1, 1));
    EXPECT_EQ(mixer.voicesPlaying(), Mixer::MAX_OF_ONE_SOUND);
    EXPECT_FALSE(mixer.playing(cubes[0]));  // the oldest made room
    EXPECT_FALSE(mixer.playing(cubes[1]));
    EXPECT_TRUE(mixer.playing(cubes[5]));
    pull(mixer, 1000);
    std::vector<std::shared_ptr<const Pcm>> others;
    for (int i = 0; i < 40; ++i) {
        // Equal samples in separate buffers count as different sounds, so here the cap on voices
        // applies and not the one on copies.
        others.push_back(constant(44100, 0.01f));
        EXPECT_NE(mixer.play(others.back(), 0, 1, 1), 0u);
        pull(mixer, 300);  // the faded ones give their places back
    }
    EXPECT_EQ(mixer.voicesPlaying(), Mixer::MAX_VOICES);
}

TEST(MixerTest, TheLimiterKeepsThirtyTwoLoudVoicesBelowFullScale) {
    Mixer mixer;
    std::vector<std::shared_ptr<const Pcm>> tones;
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) {
        tones.push_back(tone(44100, 110 * (1 + i % 5), 0.9f));
        // Each voice peaks at 0.9 * 1.8 = 1.62, above full scale even alone, and the tones share
        // five pitches so that their peaks add up.
        mixer.play(tones.back(), 0, 1, 1.8);
    }
    std::vector<float> out(44100 * 2, 0.0f);
    mixer.mix(out.data(), 44100);
    // Compares by absolute value over both channels, so a negative peak counts as well.
    const float peak = std::fabs(*std::max_element(out.begin(), out.end(), [](float a, float b) {
        return std::fabs(a) < std::fabs(b);
    }));
    EXPECT_LE(peak, Limiter::CEILING);
    EXPECT_GT(peak, 0.8f);  // limited, not silenced
}

TEST(MixerTest, ClearSilencesEverythingAtOnce) {
    Mixer mixer;
    const Mixer::Voice voice = mixer.play(constant(44100, 0.5f), 0, Mixer::FOREVER, 1);
    pull(mixer, 100);
    mixer.clear();
    EXPECT_FALSE(mixer.playing(voice));
    // Unlike a stopped voice, a cleared one has no fade, and the sound still waiting in the
    // limiter's delay is dropped too, so the first frame is already zero.
    const auto out = pull(mixer, 200);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0; }));
}

}  // namespace
}  // namespace tivela
