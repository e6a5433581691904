/*
 * Plays a known sine through SdlAudioDevice into SDL's disk driver and examines the samples that
 * arrive in the file, so the sound path is tested without a sound card. Tone supplies the samples
 * and counts them, and the test waits on that count before it closes the device and reads the
 * file. A second test opens the device with a driver that does not exist.
 */
#include "platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <vector>

#include "SdlTestSupport.hpp"

namespace tivela {
namespace {

// A 441 Hz sine: exactly 100 frames a period at 44100 Hz.
class Tone final : public AudioSource {
public:
    static constexpr int PERIOD = 100;
    void mix(float* out, int frames) override {
        // The frame number carries over between calls, so the sine runs on without a jump from one
        // buffer to the next. Samples are added to the interleaved left and right slots, not
        // stored over them.
        for (int i = 0; i < frames; ++i, ++_frame) {
            const float s = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * _frame / PERIOD));
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        mixed += frames;
    }
    // Atomic because the test polls it while it only sleeps, so mix must be running on another
    // thread.
    std::atomic<long> mixed{0};

private:
    long _frame = 0;
};

std::vector<float> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Bytes at the end that do not fill a whole float are dropped.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST(SdlAudioDevice, ToneThroughTheDeviceEndsUpInTheDiskDriversFile) {
    test::ScratchFolder folder;
    const auto file = folder.path() / "tone.raw";
    test::useDiskAudio(file);
    Tone tone;
    {
        // The inner scope ends the device before the file is read; tone is declared outside it and
        // so outlives the device.
        SdlAudioDevice device;
        ASSERT_TRUE(device.open()) << device.error();
        EXPECT_TRUE(device.isOpen());
        device.setSource(&tone);
        // The disk driver asks in real time; wait for a fifth of a second of sound.
        for (int i = 0; i < 1000 && tone.mixed < AudioDevice::SAMPLE_RATE / 5; ++i) SDL_Delay(5);
        device.setSource(nullptr);
        device.close();
        EXPECT_FALSE(device.isOpen());
    }
    ASSERT_GE(tone.mixed, AudioDevice::SAMPLE_RATE / 5);

    const std::vector<float> samples = readSamples(file);
    // Left and right alike; rising zero crossings one period apart.
    std::vector<long> rising;
    // Steps by stereo frame: i is a left sample, i + 1 its right one and i + 2 the next left. The
    // bound i + 3 keeps that whole next frame inside the data, and i / 2 is the frame number.
    for (std::size_t i = 0; i + 3 < samples.size(); i += 2) {
        ASSERT_FLOAT_EQ(samples[i], samples[i + 1]);
        if (samples[i] < 0 && samples[i + 2] >= 0) rising.push_back(static_cast<long>(i / 2));
    }
    ASSERT_GE(rising.size(), 10u);
    for (std::size_t k = 1; k < rising.size(); ++k) {
        const long gap = rising[k] - rising[k - 1];
        // The source stops mid-period once; every other gap is one period.
        if (gap > Tone::PERIOD + 2) continue;
        EXPECT_NEAR(gap, Tone::PERIOD, 1) << "crossing " << k;
    }
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // Frame 25 of each period meets the sine's top exactly, so the peak is 0.5 unless the path
    // changes the volume.
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST(SdlAudioDevice, NoSoundCardMeansSilenceNotACrash) {
    test::ScratchFolder folder;
    test::useDiskAudio(folder.path() / "unused.raw");
    // Replaces the driver for the whole process, which is why the disk driver is chosen again at
    // the end of the test.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    EXPECT_FALSE(device.open());
    EXPECT_FALSE(device.error().empty());
    EXPECT_FALSE(device.isOpen());
    Tone tone;
    device.setSource(&tone);  // harmless with no device
    device.close();
    test::useDiskAudio(folder.path() / "unused.raw");
}

}  // namespace
}  // namespace tivela
