/*
 * Saves the two master volumes to a JSON record and loads them back, checking the result when the
 * record is good, absent or damaged. All tests share one sound manager instance, so the fixture
 * resets it on both sides of each of them, and the expected values start from the 0.9 masters that
 * a reset leaves.
 */
#include <gtest/gtest.h>

#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

using Json = nlohmann::ordered_json;

class SoundManagerRecordTest : public ::testing::Test {
protected:
    void SetUp() override { sounds.reset(); }
    void TearDown() override { sounds.reset(); }
    SoundManager& sounds = SoundManager::instance();
};

TEST_F(SoundManagerRecordTest, TheMastersAreSavedAndLoadedBack) {
    EXPECT_EQ(sounds.serialize(), (Json{{"musicVolume", 0.9}, {"FXVolume", 0.9}}));
    // Music switched off in the settings: the next start is silent.
    const Json saved = {{"musicVolume", 0}, {"FXVolume", 0.5}};
    EXPECT_TRUE(sounds.load(&saved));
    EXPECT_EQ(sounds.musicVolume(), 0);
    EXPECT_EQ(sounds.fxVolume(), 0.5);
    EXPECT_EQ(sounds.serialize(), saved);
    sounds.playFX("coin", 3, false, 0.2);
    // A loaded master also scales sounds played afterwards: 0.2 x 0.5.
    EXPECT_DOUBLE_EQ(sounds.channelVolume(3), 0.1);
}

TEST_F(SoundManagerRecordTest, AStoredValueThatIsNoVolumeKeepsTheSetting) {
    struct Case {
        const char* what;
        Json record;
        double music, fx;
        bool clean;
    };
    const Case cases[] = {
        {"absent", Json(), 0.9, 0.9, true},
        {"not a record", Json("loud"), 0.9, 0.9, false},
        {"ill-typed and missing", Json{{"musicVolume", "0.3"}}, 0.9, 0.9, false},
        {"out of range", Json{{"musicVolume", 7}, {"FXVolume", -1}}, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.reset();
        // A null Json is passed as a null pointer, and having no record counts as a clean load.
        // Out-of-range numbers are clamped, 7 to 1 and -1 to 0, yet still make load() return
        // false.
        EXPECT_EQ(sounds.load(c.record.is_null() ? nullptr : &c.record), c.clean);
        EXPECT_EQ(sounds.musicVolume(), c.music);
        EXPECT_EQ(sounds.fxVolume(), c.fx);
    }
}

}  // namespace
}  // namespace tivela
