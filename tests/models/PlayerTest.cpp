/*
 * Tests the player's profile and the values a run derives from it: loading, saving, difficulty,
 * tutorial state and the numbers that set a run's speed and rocks. Player, RunParam, Tutorial and
 * DebugParam hold static state, so the fixture gives them known values before each test. Cases
 * then set a level, a difficulty and the "trust" hint, put the distance into RunParam and call
 * Player. Storage tests write or read player.json directly, and a profile must have been loaded
 * before save will write it.
 */
#include "models/Player.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/Tutorial.hpp"
#include "models/RunParam.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ProfileCheck.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using Json = nlohmann::ordered_json;

// A shipped build's new player on the headless platform, whose store is a
// fresh folder.
class PlayerTest : public ::testing::Test {
protected:
    // Debug switches go back to their start values first, since some tests change them. SCALE is
    // fixed because speed() multiplies by it.
    void SetUp() override {
        DebugParam::init();
        test::resetProfile();
        Root::SCALE = 0.72;
        RunParam::distance = 0;
    }
    void TearDown() override { test::resetProfile(); }

    // Puts a profile file holding this entry where the game looks for it.
    void storeEntry(const Json& entry) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a test calls load.
        std::ofstream(folder / "player.json") << Json{{"player", entry}}.dump();
    }
    // Reads the raw bytes, so two saves can be compared exactly. A missing file gives an empty
    // string.
    std::string savedText() {
        std::ifstream in(folder / "player.json");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A player of this level and difficulty, who has or has not seen the "trust" hint.
    static void player(int level, int difficulty, bool trustSeen) {
        // Also makes "trust" unseen again; otherwise a case that needs it unseen would inherit the
        // mark from the case before.
        Player::reset();
        Player::level = level;
        Player::setDifficulty(difficulty);
        if (trustSeen) Tutorial::invalidate("trust");
    }

    // Must stay above folder: members are initialized in the order they are declared, and folder
    // is read from this platform.
    test::InstalledPlatform installed;
    std::filesystem::path folder = installed.platform.store().folder();
};

TEST_F(PlayerTest, AFirstStartIsANewPlayerOnATutorialRun) {
    Player::load();
    EXPECT_EQ(Player::coins, 0);
    EXPECT_EQ(Player::seed, 0);
    EXPECT_EQ(Player::level, 1);
    EXPECT_EQ(Player::o2level, 3);
    EXPECT_EQ(Player::difficulty(), 4);
    EXPECT_TRUE(Player::tutorial());
    EXPECT_EQ(Player::startDistance(), 76);
    // Nothing was there to keep aside.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(PlayerTest, DifficultyAfterARun) {
    struct Case {
        const char* what;
        int level, difficulty;
        bool trustSeen;
        int metres, expected;
    };
    // The same 250 m moves the difficulty either way: a tutorial run at 4 drops to 3, while a run
    // outside the tutorial at 5 rises to 6. At 1200 m a run outside the tutorial gains three, 3 to
    // 6, and a tutorial run gains two, 3 to 5.
    const Case cases[] = {
        // The second lowering makes the run a tutorial run again, so the third test lowers too.
        {"short run turns back into a tutorial run", 1, 5, true, 40, 2},
        {"never below the level", 3, 3, true, 40, 3},
        {"long run, no tutorial: three raises", 3, 3, true, 1200, 6},
        {"long run, still a tutorial: no raise for being past 200 m", 3, 3, false, 1200, 5},
        {"never above 10", 1, 10, true, 2000, 10},
        {"a tutorial run under 300 m lowers, and does not raise past 200 m", 1, 4, false, 250, 3},
        {"no tutorial past 200 m raises once", 1, 5, true, 250, 6},
        {"between 100 and 200 m nothing moves", 1, 5, true, 150, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player(c.level, c.difficulty, c.trustSeen);
        // adjustDifficulty takes no argument and reads the distance from here, so it has to be set
        // before the call.
        RunParam::distance = c.metres;
        Player::adjustDifficulty();
        EXPECT_EQ(Player::difficulty(), c.expected);
    }
}

TEST_F(PlayerTest, LevelUpsRaiseTheDifficultyUpToTen) {
    player(1, 9, false);
    // The first call goes from 9 to 10, and the second has to stay there. setDifficulty keeps the
    // same limit, turning 12 into 10.
    Player::increaseDifficulty();
    Player::increaseDifficulty();
    EXPECT_EQ(Player::difficulty(), 10);
    Player::setDifficulty(12);
    EXPECT_EQ(Player::difficulty(), 10);
}

TEST_F(PlayerTest, TutorialRunsLastUntilTheTrustHintAndAHigherLevelOrDifficulty) {
    // A run is a tutorial while "trust" is unseen, or while the level is below 3 and the
    // difficulty below 5. With the hint seen, reaching either limit ends it, as the cases with
    // level 3 and with difficulty 5 show.
    player(1, 4, true);
    EXPECT_TRUE(Player::tutorial());  // difficulty below 5 and level below 3
    player(3, 4, false);
    EXPECT_TRUE(Player::tutorial());  // "trust" not seen yet
    player(3, 4, true);
    EXPECT_FALSE(Player::tutorial());
    player(1, 5, true);
    EXPECT_FALSE(Player::tutorial());

    player(1, 4, false);
    // This player would be on a tutorial run for both reasons, yet the switch wins, and
    // startDistance follows it with 20 instead of 76.
    DebugParam::noTutorial = true;
    EXPECT_FALSE(Player::tutorial());
    EXPECT_EQ(Player::startDistance(), 20);
    DebugParam::noTutorial = false;
}

TEST_F(PlayerTest, DerivedValues) {
    struct Case {
        const char* what;
        int level, difficulty;
        bool trustSeen;
        int metres;
        double speed, rockRand, rockMagnitude;
        int startDistance, dangerousAdd;
    };
    // Speed is (7 + 0.4 x difficulty) x SCALE and does not change with distance. The rock values
    // use a current difficulty that grows by 1 per 100 m, up to 10. In the second row that is 4 +
    // (450 - 250) / 100 = 6, giving 90 - 5 x 6 = 60 and 6 / 10 = 0.6. dangerousAdd is 15000 x (10
    // - difficulty), here 90000.
    const Case cases[] = {
        // Tutorial runs count 250 m less: the current difficulty starts below the difficulty.
        {"new player", 1, 4, false, 0, 8.6, 82.5, 0.15, 76, 90000},
        {"tutorial, trust seen", 1, 4, true, 450, 8.6, 60, 0.6, 45, 90000},
        {"tutorial below zero", 1, 1, false, 0, 7.4, 97.5, -0.15, 76, 135000},
        {"no tutorial", 3, 6, true, 300, 9.4, 45, 0.9, 20, 60000},
        {"capped at 10", 3, 10, true, 1000, 11, 40, 1, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player(c.level, c.difficulty, c.trustSeen);
        RunParam::distance = c.metres;
        // speed() also stores its result in RunParam::speed. Clearing it first proves that the
        // call below wrote the value, so the two checks must keep this order.
        RunParam::speed = 0;
        EXPECT_DOUBLE_EQ(Player::speed(), c.speed * Root::SCALE);
        EXPECT_DOUBLE_EQ(RunParam::speed, c.speed * Root::SCALE);
        EXPECT_DOUBLE_EQ(Player::rockRand(), c.rockRand);
        EXPECT_DOUBLE_EQ(Player::rockMagnitude(), c.rockMagnitude);
        EXPECT_EQ(Player::startDistance(), c.startDistance);
        EXPECT_EQ(Player::dangerousAdd(), c.dangerousAdd);
    }
}

TEST_F(PlayerTest, StoredAmountsAddToTheStartValuesAndSeedsNeverStayNegative) {
    // Debug amounts are the start values that load adds to: 100 - 5 = 95 cubes, and 2 - 5 = -3
    // seeds, which becomes 0. Level and o2level are replaced instead: 9 stored gives 9, not 3 + 9.
    DebugParam::cubes = 100;
    DebugParam::seeds = 2;
    storeEntry({{"coins", -5}, {"level", 2}, {"o2level", 9}, {"seed", -5}});
    Player::load();
    EXPECT_EQ(Player::coins, 95);  // cubes are not clamped
    EXPECT_EQ(Player::seed, 0);
    EXPECT_EQ(Player::level, 2);
    EXPECT_EQ(Player::o2level, 9);
    // Records from before the difficulty was saved keep the start value.
    EXPECT_EQ(Player::difficulty(), 4);
    // Raising the seeds to 0 is reported, and this is the one message in the journal.
    EXPECT_EQ(GAnalytics::journal(),
              (std::vector<GAnalytics::Message>{{"event", "seed", "lowerThanZero", ""}}));
    DebugParam::init();
}

TEST_F(PlayerTest, TheRecordHoldsEveryEntryInOrderAndTwoSavesAreIdentical) {
    Player::load();
    // Stops here if nothing was written, as the text read next would be of no use.
    ASSERT_TRUE(Player::save());
    const std::string first = savedText();
    ASSERT_TRUE(Player::save());
    EXPECT_EQ(savedText(), first);

    const Json saved = Json::parse(first);
    ASSERT_EQ(saved.size(), 1u);
    std::vector<std::string> keys;
    // ordered_json walks the keys in file order, so the comparison below fails on a moved entry as
    // well as on a missing one.
    for (const auto& [key, value] : saved["player"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"leaderboard", "coins", "level", "o2level", "seed",
                                              "difficulty", "missions", "emblems", "upgrades", "ads", "sound",
                                              "version", "tutorial", "noom", "zzz"}));
    const Json& entry = saved["player"];
    EXPECT_EQ(entry["version"], "0.8.2");
    EXPECT_EQ(entry["zzz"], (Json{{"abc", "bug fix"}}));
    // The entries of modules yet to come carry their new-player values.
    EXPECT_EQ(entry["ads"], (Json{{"activate", true}, {"offerWallCredited", 0}}));
    EXPECT_EQ(entry["noom"], 200);
    EXPECT_EQ(entry["sound"], (Json{{"musicVolume", 0.9}, {"FXVolume", 0.9}}));
    // Json::object() is needed for the empty dico, because a bare {} would be null and not equal
    // an empty object.
    EXPECT_EQ(entry["tutorial"], (Json{{"dico", Json::object()}, {"needDream", true}}));
}

TEST_F(PlayerTest, AProfileNeverLoadedIsNeverWritten) {
    // Quitting before the profile was read must not replace the player's with a new one.
    storeEntry({{"coins", 500}});
    const std::string before = savedText();
    // No load has run yet, so save must refuse and leave the 500 coins in the file.
    EXPECT_FALSE(Player::save());
    EXPECT_EQ(savedText(), before);

    // With noSave, load does not take the stored 500 either: coins stay 0 and save still answers
    // false.
    DebugParam::noSave = true;
    Player::load();
    EXPECT_EQ(Player::coins, 0);
    EXPECT_FALSE(Player::save());
    EXPECT_EQ(savedText(), before);
    DebugParam::noSave = false;
}

TEST_F(PlayerTest, SeenHintsAndTheDreamFlagAreCarriedThrough) {
    // "odd" carries 2 where a seen hint carries 1. It counts as unseen and is missing from the
    // record below.
    storeEntry({{"tutorial", {{"dico", {{"trust", 1}, {"plants", 1}, {"odd", 2}}}, {"needDream", false}}},
                {"noom", 350},
                {"ads", {{"activate", false}}}});
    Player::load();
    EXPECT_FALSE(Tutorial::isValid("trust"));
    EXPECT_FALSE(Tutorial::isValid("plants"));
    EXPECT_TRUE(Tutorial::isValid("odd"));  // only the seen mark counts
    EXPECT_TRUE(Tutorial::isValid("jump"));
    EXPECT_FALSE(Tutorial::needDream);
    Tutorial::invalidate("jump");
    const Json record = Player::record();
    // ordered_json compares key order too. The hints come out alphabetically, so "jump" is first
    // although it was marked last.
    EXPECT_EQ(record["tutorial"],
              (Json{{"dico", {{"jump", 1}, {"plants", 1}, {"trust", 1}}}, {"needDream", false}}));
    EXPECT_EQ(record["noom"], 350);
    // The stored entry had no offerWallCredited, and the record fills it in with the new player's
    // 0.
    EXPECT_EQ(record["ads"], (Json{{"activate", false}, {"offerWallCredited", 0}}));
}

}  // namespace
}  // namespace tivela
