#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "SdlTestSupport.hpp"
#include "assets/SoundBank.hpp"
#include "platform/Limiter.hpp"
#include "platform/sdl/SdlAudioDevice.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

// "jump" through the sound manager, its mixer and SDL's device, on SDL's disk
// driver: the file holds the jump's own samples at its volume, and nothing at full scale.
TEST(SdlSound, AJumpThroughTheManagerAndTheDeviceIsInTheDiskDriversFile) {
    test::ScratchFolder folder;
    const auto file = folder.path() / "jump.raw";
    test::useDiskAudio(file);
    SoundBank& bank = SoundBank::instance();
    bank.begin(TIVELA_ASSET_DIR);
    ASSERT_EQ(bank.join(), "");
    const auto pcm = bank.pcm("JumpSnd");
    ASSERT_TRUE(pcm);
    SoundManager& sounds = SoundManager::instance();
    sounds.reset();
    sounds.addSound("jump", std::make_shared<Sound>("JumpSnd", pcm));
    {
        SdlAudioDevice device;
        ASSERT_TRUE(device.open()) << device.error();
        sounds.attach(&device);
        sounds.playFX("jump", 2, false, 0.2);
        // The disk driver asks in real time: wait for the jump to be mixed to its end.
        for (int i = 0; i < 400 && (sounds.channelPlaying(2) || sounds.channelPosition(2) == 0); ++i) SDL_Delay(5);
        EXPECT_FALSE(sounds.channelPlaying(2));
        sounds.detach();
    }
    sounds.reset();

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GE(samples.size(), pcm->samples.size());
    // The file and the sound leave silence at the same sample.
    std::size_t fileOnset = 0, soundOnset = 0;
    while (fileOnset < samples.size() && samples[fileOnset] == 0) ++fileOnset;
    while (soundOnset < pcm->samples.size() && pcm->samples[soundOnset] == 0) ++soundOnset;
    ASSERT_LT(fileOnset, samples.size());
    ASSERT_GE(fileOnset, soundOnset);
    const std::size_t start = fileOnset - soundOnset;
    float peak = 0;
    for (std::size_t i = 0; i < pcm->samples.size() && start + i < samples.size(); ++i) {
        EXPECT_NEAR(samples[start + i], pcm->samples[i] * 0.2f * 0.9f, 1e-5f) << i;
        peak = std::max(peak, std::fabs(samples[start + i]));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, Limiter::CEILING);
}

}  // namespace
}  // namespace tivela
