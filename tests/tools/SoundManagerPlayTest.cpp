#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/HeadlessGame.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

// The sound manager in a whole game on the headless sound device, with
// sounds of its own on channels the game leaves alone.
class SoundManagerPlayTest : public ::testing::Test {
protected:
    static std::shared_ptr<Sound> soundOf(const char* name, int frames) {
        return std::make_shared<Sound>(name, std::make_shared<const Pcm>(Pcm{std::vector<float>(
                                                 static_cast<std::size_t>(frames) * 2, 0.1f)}));
    }
    void SetUp() override {
        game.frame(17);  // Main starts: the sounds are registered, the menu plays its music
        sounds.addSound("second", soundOf("SecondSnd", 44100));
        sounds.addSound("tick", soundOf("TickSnd", 4410));
        sounds.addSound("other", soundOf("OtherSnd", 44100));
    }
    // Frames of about `ms` in all, the way the game runs them.
    void play(int ms) { game.frames(ms / 10, 10); }
    int voicesOf() const { return sounds.mixer().voicesPlaying(); }

    test::HeadlessGame game;
    SoundManager& sounds = SoundManager::instance();
};

TEST_F(SoundManagerPlayTest, TheGameRegistersEverySoundWithItsSamples) {
    EXPECT_EQ(sounds.soundCount(), 35u + 3u);
    EXPECT_TRUE(sounds.channelPlaying(SoundManager::MUSIC_CHANNEL));  // the menu's music
}

TEST_F(SoundManagerPlayTest, MusicCutsMusicWhileEffectsPlayOn) {
    sounds.playFX("second", 12, true, 1, true);
    const int withMusic = voicesOf();
    sounds.playFX("other", 12, true, 1, true);
    play(20);
    EXPECT_EQ(voicesOf(), withMusic);
    // Two effects on one channel both sound; the channel stops only the second.
    sounds.playFX("tick", 5);
    sounds.playFX("second", 5);
    play(20);
    EXPECT_EQ(voicesOf(), withMusic + 2);
    sounds.stopSound(5);
    play(20);
    EXPECT_EQ(voicesOf(), withMusic + 1);
    play(100);
    EXPECT_EQ(voicesOf(), withMusic);  // the tick ran to its end
}

TEST_F(SoundManagerPlayTest, PauseTwiceResumeOnceAndNoResumeWithoutAPause) {
    sounds.playFX("second", 12, true);
    sounds.resumeAll();
    EXPECT_FALSE(sounds.channelRestartPending(12));
    sounds.pauseAll();
    sounds.pauseAll();
    play(20);
    EXPECT_EQ(voicesOf(), 0);
    sounds.resumeAll();
    play(20);
    EXPECT_TRUE(sounds.channelPlaying(12));
    EXPECT_TRUE(sounds.channelPlaying(SoundManager::MUSIC_CHANNEL));
}

TEST_F(SoundManagerPlayTest, ALoopPausedHalfwayGoesOnFromItsMiddleThenFromItsStart) {
    sounds.playFX("second", 12, true);
    play(500);
    sounds.pauseAll();
    const double paused = sounds.channelPosition(12);
    EXPECT_NEAR(paused, 500, 20);
    play(300);
    EXPECT_DOUBLE_EQ(sounds.channelPosition(12), paused);
    sounds.resumeAll();
    EXPECT_TRUE(sounds.channelRestartPending(12));
    play(300);
    EXPECT_NEAR(sounds.channelPosition(12), paused + 300, 20);
    play(400);
    EXPECT_NEAR(sounds.channelPosition(12), paused + 700 - 1000, 20);  // round again from the start
    EXPECT_TRUE(sounds.channelPlaying(12));
    EXPECT_FALSE(sounds.channelRestartPending(12));
    // A pause before the restart cancels it, and so does a stop.
    play(200);
    sounds.pauseAll();
    sounds.resumeAll();
    EXPECT_TRUE(sounds.channelRestartPending(12));
    sounds.stopSound(12);
    EXPECT_FALSE(sounds.channelRestartPending(12));
}

TEST_F(SoundManagerPlayTest, ASoundStartedDuringThePausePlaysOnce) {
    sounds.pauseAll();
    sounds.playFX("second", 5, false, 1.3);  // the resume button's own click
    play(100);
    const int voices = voicesOf();
    sounds.resumeAll();
    play(20);
    EXPECT_EQ(voicesOf(), voices + 1);  // the menu's music came back, not a second click
    EXPECT_EQ(sounds.plays().at("second"), 1);
}

TEST_F(SoundManagerPlayTest, DelayedPlaysFollowGameTime) {
    sounds.playFXWithDelay(0.5, "second", 13, false, 1);
    play(400);
    EXPECT_FALSE(sounds.channelSound(13));
    play(200);
    EXPECT_EQ(sounds.channelSound(13), "second");
    EXPECT_TRUE(sounds.channelPlaying(13));
}

TEST_F(SoundManagerPlayTest, SwitchedOffEffectsAreSilentAndComeBackAtHalf) {
    sounds.playFX("second", 12, true, 0.8);
    sounds.stopFX();
    EXPECT_TRUE(sounds.isFXOff());
    EXPECT_EQ(sounds.channelVolume(12), 0);
    EXPECT_DOUBLE_EQ(sounds.channelVolume(SoundManager::MUSIC_CHANNEL), 0.4 * 0.9);  // music is the other master
    sounds.restoreFX();
    EXPECT_DOUBLE_EQ(sounds.channelVolume(12), 0.5 * 0.8);
    sounds.stopMusic();
    EXPECT_TRUE(sounds.isMusicOff());
    EXPECT_EQ(sounds.serialize()["musicVolume"], 0);
    sounds.restoreMusic();
    EXPECT_DOUBLE_EQ(sounds.channelVolume(SoundManager::MUSIC_CHANNEL), 0.5);
}

}  // namespace
}  // namespace tivela
