/*
 * Checks the lookup of on-screen texts by key: the shipped wording, the fallback to the key
 * itself, and texts replaced while the game runs. Replacements go into state shared by the whole
 * program, and Texts::reset() brings the shipped table back.
 */
#include "models/Texts.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace tivela {
namespace {

class TextsTest : public ::testing::Test {
protected:
    // Some tests overwrite texts, and a changed entry would otherwise reach the next test.
    void TearDown() override { Texts::reset(); }
};

TEST_F(TextsTest, TextsReadAsShipped) {
    // Spaces and line breaks count: " in the sky temple" starts with a space and the rimbix text
    // ends with one.
    const std::pair<const char*, const char*> rows[] = {
        {"trick0", "splits"},
        {"jedi", "Zen"},
        {"surf_speed", "S. lift"},
        {"time30", "increase"},
        {"needADN", "Find it in an egg\nOR\nuse your seeds."},
        {"skyTmple_mission", " in the sky temple"},
        {"cheapInfo", "Come on! It's a good price."},
        {"rimbixInfo", "It may bring good fortune... if you are lucky. "},
        {"m.radiusInfo", "Increases magnet radius."},
        {"leptideInfo", "This insect is often mistaken with a spirit or ghost due to its fleeting nature"},
        {"firstMissionHint", "Hello! I'm Benny.\nYour first mission is to catch me!"},
        {"upgradesHint", "Buy upgrades to go faster further...\n\n...stronger?"},
        {"noPurchaseHint", "We have some communication issues.\n Please try again later."},
        {"O2neededHint", "A higher O2 level will be required for the next upgrade level!"},
        {"time30Hint", "You can now use 3 seeds to add 9 sec to my transformation time."},
    };
    for (const auto& [key, text] : rows) EXPECT_EQ(Texts::getText(key), text) << key;
}

TEST_F(TextsTest, EveryEntryHasItsOwnKeyAndAText) {
    std::set<std::string_view> keys;
    for (const Texts::Entry& entry : Texts::TABLE) {
        EXPECT_FALSE(entry.key.empty());
        // insert() reports false in second when the key is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
        EXPECT_FALSE(entry.text.empty()) << entry.key;
    }
}

TEST_F(TextsTest, AKeyWithoutATextStandsForItself) {
    EXPECT_EQ(Texts::getText("jump"), "jump");
    EXPECT_EQ(Texts::getText("no such key"), "no such key");
    EXPECT_EQ(Texts::getText(""), "");
    Texts::setText("trick0", "");
    EXPECT_EQ(Texts::getText("trick0"), "trick0");
}

TEST_F(TextsTest, TheTutorialWritesItsGainAndResetRestoresTheTable) {
    // The table has no text for this key, so after the reset the lookup gives the key back,
    // whereas "jedi" returns to its shipped "Zen".
    Texts::setText("earnedHint", "You earned 40 cubes!");
    EXPECT_EQ(Texts::getText("earnedHint"), "You earned 40 cubes!");
    Texts::setText("earnedHint", "You earned 2 seeds!");
    EXPECT_EQ(Texts::getText("earnedHint"), "You earned 2 seeds!");
    Texts::setText("jedi", "changed");
    Texts::reset();
    EXPECT_EQ(Texts::getText("earnedHint"), "earnedHint");
    EXPECT_EQ(Texts::getText("jedi"), "Zen");
}

}  // namespace
}  // namespace tivela
