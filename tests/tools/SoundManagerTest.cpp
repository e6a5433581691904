/*
 * Plays sounds on numbered channels and checks the volume that comes out, which is the channel's
 * own relative volume times a master. Music sits on channel 15 and follows the music master, while
 * the effect on channel 3 follows the effects master. The tests share one manager instance, so it
 * is reset around each of them, and journalling is switched on so that calls can be read back as
 * text.
 */
#include "tools/SoundManager.hpp"

#include <gtest/gtest.h>

namespace tivela {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.reset();
        sounds.setJournalling(true);
    }
    void TearDown() override { sounds.reset(); }
    SoundManager& sounds = SoundManager::instance();
};

TEST_F(SoundManagerTest, VolumesAreRelativeTimesTheMaster) {
    sounds.playFX("coin", 3, false, 0.2);
    EXPECT_DOUBLE_EQ(sounds.channelVolume(3), 0.2 * 0.9);
    sounds.playMusic("menu", true);
    sounds.setMusicVolume(0.4);
    EXPECT_DOUBLE_EQ(sounds.channelVolume(15), 0.4 * 0.9);
    sounds.changeVolume(7, 1);  // an empty channel: nothing
    EXPECT_FALSE(sounds.channelSound(7));
    // playMusic is journalled as a playFX on channel 15 whose last field is 1, where a plain
    // effect has 0. The changeVolume call on the empty channel leaves no line.
    EXPECT_EQ(sounds.journal(), (std::vector<std::string>{"playFX coin 3 0 0.2 0", "playFX menu 15 1 1 1",
                                                         "setMusicVolume 0.4"}));
}

TEST_F(SoundManagerTest, MusicReplacesItsChannelAndStopClearsIt) {
    sounds.playMusic("menu", true);
    sounds.playMusic("ingame", true);
    EXPECT_EQ(sounds.channelSound(15), "ingame");
    sounds.stopSound(15);
    EXPECT_FALSE(sounds.channelSound(15));
}

TEST_F(SoundManagerTest, ResumeRestoresRelativeVolumesAndNeedsAPause) {
    sounds.playMusic("ingame", true);
    sounds.setMusicVolume(0.1);
    sounds.resumeAll();  // not paused: nothing
    EXPECT_DOUBLE_EQ(sounds.channelVolume(15), 0.1 * 0.9);
    sounds.pauseAll();
    // A second pause must not need a second resume.
    sounds.pauseAll();
    EXPECT_TRUE(sounds.paused());
    sounds.resumeAll();
    EXPECT_FALSE(sounds.paused());
    // The relative volume is back at 1, so the 0.1 set before the pause is gone: 1 x 0.9.
    EXPECT_DOUBLE_EQ(sounds.channelVolume(15), 0.9);
}

TEST_F(SoundManagerTest, MastersSwitchOffAndBackOnAtHalfVolumeOnTheirOwnChannels) {
    sounds.playMusic("menu", true);
    sounds.playFX("coin", 3, false, 0.4);
    EXPECT_FALSE(sounds.isMusicOff());
    sounds.stopMusic();
    EXPECT_TRUE(sounds.isMusicOff());
    EXPECT_FALSE(sounds.isFXOff());
    EXPECT_DOUBLE_EQ(sounds.channelVolume(15), 0);
    EXPECT_DOUBLE_EQ(sounds.channelVolume(3), 0.4 * 0.9);
    sounds.restoreMusic();
    // Restoring does not bring back the 0.9 from before the stop; the master becomes 0.5.
    EXPECT_DOUBLE_EQ(sounds.musicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(sounds.channelVolume(15), 0.5);
    sounds.stopFX();
    EXPECT_TRUE(sounds.isFXOff());
    EXPECT_DOUBLE_EQ(sounds.channelVolume(3), 0);
    sounds.restoreFX();
    EXPECT_DOUBLE_EQ(sounds.channelVolume(3), 0.4 * 0.5);
    // A master that is merely low is not off.
    const nlohmann::ordered_json quiet = {{"musicVolume", 0.01}, {"FXVolume", 0}};
    sounds.load(&quiet);
    EXPECT_FALSE(sounds.isMusicOff());
    EXPECT_TRUE(sounds.isFXOff());
}

}  // namespace
}  // namespace tivela
