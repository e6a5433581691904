/*
 * Drives the player's saved profile through real files in a scratch folder and checks what a load
 * and a save make of them. A test writes player.json or its .bak by hand, calls Player::load, then
 * compares the in-memory progress, the text on stderr and the files left in the folder. Progress
 * lives in static state shared by Player, the missions, the tutorial, the upgrades, the
 * leaderboard and the sound manager, so a test resets it before a load whose result must come from
 * disk. The rules covered are exact round trips, defaults for missing or ill-typed values,
 * clamping of impossible ones, and a backup that damage never overwrites.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ProfileCheck.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Sits beside the folders of the intact fixtures: PartialRecordsLoadQuietly reaches those through
// parent_path() and has to skip this one.
const fs::path DAMAGED = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles/damaged";

using test::contentOf;

// The state under test is static and outlives a test object, so it is reset on both sides of a
// test; otherwise coins or missions set here would leak into whichever test runs next.
class ProfileRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugParam::init();
        Root::SCALE = 0.72;
        test::resetProfile();
    }
    // Runs before the members are destroyed, so the platform is still installed during the reset.
    void TearDown() override { test::resetProfile(); }

    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // following load. Binary mode keeps them exact, which the byte comparisons with the set-aside
    // files need.
    void putFile(const fs::path& name, const std::string& content) {
        std::ofstream(folder / name, std::ios::binary) << content;
    }

    // Must stay declared before folder: members are initialised in declaration order, and folder
    // is read from this platform's store.
    test::InstalledPlatform installed;
    fs::path folder = installed.platform.store().folder();
};

TEST_F(ProfileRecordTest, AProfileWithEverythingSetLoadsBackEqualAndSavesTheSameText) {
    // The entries of modules not built yet come only from a file: start from one.
    Player::load();
    // Takes a complete record of a new player and changes two entries in it, so the file has the
    // full shape and the two values differ from what the test would get by default.
    Json start = Player::record();
    start["ads"]["activate"] = false;
    start["noom"] = 350;
    putFile("player.json", Json{{"player", start}}.dump());
    // Without this reset the load could pass on values that were still in memory.
    test::resetProfile();
    Player::load();
    // Set ahead of the purchases below, which need coins; the saved amount is what remains after
    // them.
    Player::coins = 52000;
    Player::seed = 7;
    Player::level = 5;
    Player::o2level = 12;
    Player::setDifficulty(7);
    LeaderboardModel::addScore(1520, "me");
    LeaderboardModel::addScore(310, "me");
    MissionList::DATA[0].count = 0;
    MissionList::DATA[0].complete = true;
    MissionList::DATA[0].deleted = true;
    MissionList::DATA[1].count = 12.5;
    MissionManager::instance().setEmblemNumber(2);
    Tutorial::invalidate("trust");
    Tutorial::invalidate("O2needed");
    Tutorial::needDream = false;
    ASSERT_EQ(Upgrades::buyUpgrade("jump"), Upgrades::Purchase::BOUGHT);
    ASSERT_EQ(Upgrades::buyUpgrade("jump"), Upgrades::Purchase::BOUGHT);
    ASSERT_EQ(Upgrades::buyUpgrade("galish"), Upgrades::Purchase::BOUGHT);
    ASSERT_EQ(Upgrades::buyCostume("cheap"), Upgrades::Purchase::BOUGHT);
    ASSERT_TRUE(Upgrades::equipped("cheap"));
    // A volume of 0 is a real setting: the check after the reload shows that it is not mistaken
    // for a missing value.
    const Json sound = {{"musicVolume", 0}, {"FXVolume", 0.5}};
    SoundManager::instance().load(&sound);
    ASSERT_TRUE(Player::save());

    // Keeps the first save's text, because the save at the end of the test writes the same file
    // again. Comparing text and not just values also catches a changed key order or number format.
    const std::string saved = contentOf(folder / "player.json");
    const Json entry = Json::parse(saved)["player"];
    test::resetProfile();
    Player::load();
    // On a mismatch the message holds the JSON diff, so the one entry that was lost can be found
    // in a large record.
    EXPECT_EQ(Player::record(), entry) << Json::diff(entry, Player::record()).dump(1);
    EXPECT_EQ(Upgrades::getRealLevelOf("jump"), 2);
    EXPECT_EQ(Upgrades::costumeName, "cheap");
    EXPECT_EQ(LeaderboardModel::highscore(), 1520);
    EXPECT_EQ(SoundManager::instance().musicVolume(), 0);
    EXPECT_EQ(entry["ads"], (Json{{"activate", false}, {"offerWallCredited", 0}}));
    EXPECT_EQ(entry["noom"], 350);
    ASSERT_TRUE(Player::save());
    EXPECT_EQ(contentOf(folder / "player.json"), saved);
    // A record this game wrote needed no repair: nothing was kept aside.
    for (const auto& file : fs::directory_iterator(folder))
        EXPECT_EQ(file.path().string().find("corrupt"), std::string::npos) << file.path();
}

// Each damaged file of the corpus gives a sane profile with these values, and
// its original bytes are kept aside where no save will ever write.
TEST_F(ProfileRecordTest, DamagedRecordsLoadToASaneProfile) {
    // One fixture and the progress expected from it. A new player has 0 coins, 0 seeds, level 1,
    // o2level 3 and difficulty 4, so a row with those numbers means that nothing in the file was
    // usable.
    struct Case {
        const char* file;
        int coins, seed, level, o2level, difficulty;
    };
    const Case cases[] = {
        {"empty.json", 0, 0, 1, 3, 4},
        {"truncated.json", 0, 0, 1, 3, 4},
        {"nan.json", 0, 0, 1, 3, 4},
        {"not-a-record.json", 0, 0, 1, 3, 4},
        {"no-profile-entry.json", 0, 0, 1, 3, 4},
        // Ill-typed values count as absent: the new player's stand.
        {"wrong-types.json", 0, 0, 1, 3, 4},
        // Out of int range: held at its end; in range but impossible: brought into range.
        {"huge-numbers.json", INT_MAX, INT_MAX, 20, INT_MAX, 10},
        {"level-99.json", 1500, 3, 20, 20, 10},
        // Cubes and seeds below 0 become 0.
        {"negative-seeds.json", 0, 0, 2, 5, 1},
    };
    for (const Case& c : cases) {
        // Adds the fixture's name to failures in this pass, since the same checks run for each
        // row.
        SCOPED_TRACE(c.file);
        const std::string original = contentOf(DAMAGED / c.file);
        ASSERT_EQ(test::checkProfileFile(original), "");
        // The check leaves the profile as it loaded it.
        EXPECT_EQ(Player::coins, c.coins);
        EXPECT_EQ(Player::seed, c.seed);
        EXPECT_EQ(Player::level, c.level);
        EXPECT_EQ(Player::o2level, c.o2level);
        EXPECT_EQ(Player::difficulty(), c.difficulty);
        // The suffix is 1 on each row although the rows share one folder, so the check has to
        // start without the set-aside files of the row before; a leftover would push the number to
        // 2.
        EXPECT_EQ(contentOf(folder / "player.json.corrupt-1"), original);
    }
}

// The fixtures hold only what differs from a new player, as an older
// version's record lacks what it never wrote: a missing key is no damage.
TEST_F(ProfileRecordTest, PartialRecordsLoadQuietly) {
    std::vector<fs::path> files{DAMAGED / "missing-keys.json"};
    // The loop variable hides the fixture's folder here; further down, folder is the scratch
    // folder again.
    for (const auto& folder : fs::directory_iterator(DAMAGED.parent_path()))
        if (folder.path() != DAMAGED) files.push_back(folder.path() / "player.json");
    // Guards against a moved or emptied fixture folder, with which the loop would check next to
    // nothing and still pass. At least five sibling folders must have been found.
    ASSERT_GT(files.size(), 5u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        test::resetProfile();
        // Clears what the previous record left, so that the count of one file below is exact.
        for (const auto& old : fs::directory_iterator(folder)) fs::remove(old.path());
        putFile("player.json", contentOf(file));
        testing::internal::CaptureStderr();
        Player::load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // One entry means that the load neither set a copy aside nor wrote anything of its own.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        const Json stored = Json::parse(contentOf(file))["player"];
        // value() gives the stored number, or the new player's default where the key is missing,
        // so one check serves fixtures with different keys.
        EXPECT_EQ(Player::level, stored.value("level", 1));
        EXPECT_EQ(Player::coins, stored.value("coins", 0));
    }
}

// Each damaged record against a good backup: the player's last good progress
// answers and stays on disk until a good record replaces it; a file the game
// may not read stops the load with its name and touches nothing.
TEST_F(ProfileRecordTest, DamagedFoldersKeepTheLastGoodProgress) {
    const std::string good = R"({"player": {"coins": 250, "level": 4, "o2level": 8}})";
    // What stands where the record should be. TEXT can be read, so bad content falls back to the
    // backup; with the other three the load must throw instead, since the real progress may still
    // be there.
    enum class Kind { TEXT, FOLDER, FIFO, NO_READING };
    struct Case {
        const char* name;
        Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {"an empty record", Kind::TEXT, "{}"},
        {"no profile in it", Kind::TEXT, R"({"player": null})"},
        {"every value of the wrong kind", Kind::TEXT,
         R"({"player": {"coins": "many", "level": [], "o2level": {}, "seed": true, "missions": 3}})"},
        {"a folder in its place", Kind::FOLDER, ""},
        {"a pipe in its place", Kind::FIFO, ""},
        {"not to be read", Kind::NO_READING, R"({"player": {"coins": 900}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::NO_READING && geteuid() == 0) continue;  // root reads anything
        test::resetProfile();
        // remove_all also copes with a directory left in the record's place by an earlier case.
        for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
        putFile("player.json.bak", good);
        const fs::path record = folder / "player.json";
        switch (c.kind) {
            case Kind::TEXT: putFile("player.json", c.text); break;
            case Kind::FOLDER: fs::create_directory(record); break;
            // A plain open of a pipe for reading waits for a writer, so a load that did not look
            // at the kind of file first would hang here.
            case Kind::FIFO: ASSERT_EQ(mkfifo(record.c_str(), 0644), 0); break;
            case Kind::NO_READING:
                putFile("player.json", c.text);
                fs::permissions(record, fs::perms::none);
                break;
        }
        testing::internal::CaptureStderr();
        if (c.kind != Kind::TEXT) {
            try {
                Player::load();
                ADD_FAILURE() << "loaded";
            } catch (const std::runtime_error& e) {
                // The error must carry the full path, so the player can tell which file to put
                // right.
                EXPECT_NE(std::string(e.what()).find(record.string()), std::string::npos) << e.what();
            }
            // The text is not needed, but the capture must be ended: gtest allows one stderr
            // capture at a time and the next case starts another.
            testing::internal::GetCapturedStderr();
            // Memory holds no loaded progress at this point, so a save would replace the real
            // record with a new player's.
            EXPECT_FALSE(Player::save()) << "nothing is written after a failed load";
            EXPECT_EQ(contentOf(folder / "player.json.bak"), good);
            EXPECT_TRUE(fs::exists(record));
            // The backup and the untouched record, with no temporary or set-aside file next to
            // them.
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
            fs::permissions(record, fs::perms::owner_all);
            continue;
        }
        Player::load();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("player.json"), std::string::npos);
        EXPECT_EQ(Player::coins, 250);
        EXPECT_EQ(Player::level, 4);
        EXPECT_EQ(contentOf(folder / "player.json.corrupt-1"), c.text);
        // The damaged record was moved aside by the load, so this save finds nothing to turn into
        // a backup. The following save does: the record with 250 coins becomes the .bak and 260
        // goes into player.json.
        ASSERT_TRUE(Player::save());
        EXPECT_EQ(contentOf(folder / "player.json.bak"), good) << "the damage never becomes the backup";
        Player::coins = 260;
        ASSERT_TRUE(Player::save());
        EXPECT_EQ(Json::parse(contentOf(folder / "player.json.bak"))["player"]["coins"], 250);
        EXPECT_EQ(Json::parse(contentOf(record))["player"]["coins"], 260);
    }
}

// The fuzzer's seeds: the damaged fixtures and the cases it grew.
TEST_F(ProfileRecordTest, EveryFileOfTheFuzzCorpusLoadsSavesAndLoadsBackTheSame) {
    // Counts the files so that an empty or misplaced corpus fails the test instead of passing
    // without a check.
    int files = 0;
    for (const fs::path& seeds : {DAMAGED, fs::path(TIVELA_SOURCE_DIR) / "fuzz/corpus/profile"}) {
        for (const auto& file : fs::directory_iterator(seeds)) {
            SCOPED_TRACE(file.path().filename().string());
            EXPECT_EQ(test::checkProfileFile(contentOf(file.path())), "");
            ++files;
        }
    }
    EXPECT_GT(files, 10);
}

TEST_F(ProfileRecordTest, AnUnreadableRecordGivesWayToItsBackup) {
    // Cut off inside a key, so it does not parse. Its coins and o2level (300 and 9) differ from
    // the backup's (250 and 8), which shows that no value is salvaged from the broken text.
    putFile("player.json", R"({"player": {"coins": 300, "level": 4, "o2level": 9, "seed": 2, "diffi)");
    putFile("player.json.bak", R"({"player": {"coins": 250, "level": 4, "o2level": 8, "seed": 1}})");
    Player::load();
    EXPECT_EQ(Player::coins, 250);
    EXPECT_EQ(Player::o2level, 8);
    // Both files stay: the damaged one aside, the backup as it was until the next save replaces it.
    EXPECT_TRUE(fs::exists(folder / "player.json.corrupt-1"));
    ASSERT_TRUE(Player::save());
    EXPECT_EQ(contentOf(folder / "player.json.bak"),
              R"({"player": {"coins": 250, "level": 4, "o2level": 8, "seed": 1}})");
}

TEST_F(ProfileRecordTest, AnOlderRecordWithoutTheNewerEntriesNeedsNoRepair) {
    Player::load();
    Json entry = Player::record();
    // Erasing a key that the record does not have does nothing, so the list may name entries that
    // are absent.
    for (const char* key : {"difficulty", "ads", "sound", "tutorial", "noom", "version", "zzz"})
        entry.erase(key);
    putFile("player.json", Json{{"player", entry}}.dump());
    test::resetProfile();
    Player::load();
    EXPECT_EQ(Player::difficulty(), 4);
    // Just player.json: filling in the missing entries does not count as a repair, so no copy is
    // set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tivela
