/*
 * Exercises the store that keeps a named record as a JSON file with one backup. A write puts the
 * new text in place and turns the previous good record into the .bak; a read answers from the
 * record, or from the backup when the record is damaged or gone. Damaged files are moved to
 * numbered .corrupt names and are not overwritten. The tests change files behind the store's back
 * and then compare the folder's exact contents.
 */
#include "platform/FileStore.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

using test::contentOf;

// Writes straight to disk, past the store, to imitate damage from outside. The stream closes at
// the end of the statement, so the store sees the whole content.
void put(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Directory iteration has no fixed order; a set makes the listing comparable and shows surplus
// files as well as missing ones.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A store over the headless platform's own fresh folder.
class FileStoreTest : public ::testing::Test {
protected:
    // Declared first because folder is taken from it and store is built on folder.
    test::InstalledPlatform installed;
    fs::path folder = installed.platform.store().folder();
    FileStore store{folder};
};

TEST_F(FileStoreTest, WritesReplaceTheRecordAndKeepThePreviousAsBackup) {
    EXPECT_FALSE(store.read("player"));
    ASSERT_TRUE(store.write("player", R"({"n":1})"));
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"player.json"}));
    ASSERT_TRUE(store.write("player", R"({"n":2})"));
    // The third write pushes the first text out: there is one backup, so n = 3 is the record, n =
    // 2 the .bak, and n = 1 is gone.
    ASSERT_TRUE(store.write("player", R"({"n":3})"));
    EXPECT_EQ(store.read("player"), R"({"n":3})");
    EXPECT_EQ(contentOf(folder / "player.json.bak"), R"({"n":2})");
    // No temporary file is left behind.
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"player.json", "player.json.bak"}));
}

TEST_F(FileStoreTest, AnUnreadableRecordIsMovedAsideAndTheBackupAnswers) {
    ASSERT_TRUE(store.write("player", R"({"n":1})"));
    ASSERT_TRUE(store.write("player", R"({"n":2})"));
    put(folder / "player.json", R"({"n":2, "cut)");
    EXPECT_EQ(store.read("player"), R"({"n":1})");
    EXPECT_EQ(contentOf(folder / "player.json.corrupt-1"), R"({"n":2, "cut)");

    // The next write keeps the older good record as backup and never touches the damaged one.
    ASSERT_TRUE(store.write("player", R"({"n":3})"));
    EXPECT_EQ(contentOf(folder / "player.json.bak"), R"({"n":1})");
    EXPECT_EQ(contentOf(folder / "player.json.corrupt-1"), R"({"n":2, "cut)");
}

TEST_F(FileStoreTest, DamagedFilesNeverOverwriteEachOther) {
    // Neither text is a keyed record: both are kept, under their own numbers.
    for (const std::string damaged : {"", "[1, 2]"}) {
        put(folder / "player.json", damaged);
        EXPECT_FALSE(store.read("player"));
    }
    EXPECT_EQ(contentOf(folder / "player.json.corrupt-1"), "");
    EXPECT_EQ(contentOf(folder / "player.json.corrupt-2"), "[1, 2]");
}

TEST_F(FileStoreTest, ADamagedBackupIsMovedAsideToo) {
    put(folder / "player.json", "garbage");
    put(folder / "player.json.bak", "{");
    EXPECT_FALSE(store.read("player"));
    // Numbers are counted per file name, so the record and the backup each get their own
    // corrupt-1.
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"player.json.corrupt-1", "player.json.bak.corrupt-1"}));
}

TEST_F(FileStoreTest, ARecordDamagedAfterLoadingIsMovedAsideByTheNextWrite) {
    ASSERT_TRUE(store.write("player", R"({"n":1})"));
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end. The write must look at the old record before making it the backup; these bytes go aside
    // instead.
    put(folder / "player.json", std::string("\x00\x01", 2));
    ASSERT_TRUE(store.write("player", R"({"n":2})"));
    EXPECT_EQ(contentOf(folder / "player.json.corrupt-1"), std::string("\x00\x01", 2));
    EXPECT_FALSE(fs::exists(folder / "player.json.bak"));
}

TEST_F(FileStoreTest, KeepAsideCopiesTheFileThatAnswered) {
    ASSERT_TRUE(store.write("player", R"({"n":1})"));
    // Copies and does not move: the record stays readable, and a second call takes the next
    // number.
    ASSERT_TRUE(store.keepAside("player"));
    ASSERT_TRUE(store.keepAside("player"));
    EXPECT_EQ(contentOf(folder / "player.json"), R"({"n":1})");
    EXPECT_EQ(contentOf(folder / "player.json.corrupt-1"), R"({"n":1})");
    EXPECT_EQ(contentOf(folder / "player.json.corrupt-2"), R"({"n":1})");

    // A record that needed repairs never becomes the backup; the next good one does.
    ASSERT_TRUE(store.write("player", R"({"n":2})"));
    EXPECT_FALSE(fs::exists(folder / "player.json.bak"));
    ASSERT_TRUE(store.write("player", R"({"n":3})"));
    EXPECT_EQ(contentOf(folder / "player.json.bak"), R"({"n":2})");

    // With the record gone, the backup is what answered.
    fs::remove(folder / "player.json");
    // The backup answers this read, so the copy below carries the backup's name.
    ASSERT_EQ(store.read("player"), R"({"n":2})");
    ASSERT_TRUE(store.keepAside("player"));
    EXPECT_EQ(contentOf(folder / "player.json.bak.corrupt-1"), R"({"n":2})");
}

TEST_F(FileStoreTest, AFailedWriteAnswersFalseAndLeavesTheRecord) {
    ASSERT_TRUE(store.write("player", R"({"n":1})"));
    // A folder where the temporary file would go: the write cannot happen.
    fs::create_directory(folder / "player.json.tmp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("player", R"({"n":2})"));
    EXPECT_FALSE(store.write("player", R"({"n":3})"));
    const std::string reported = testing::internal::GetCapturedStderr();
    // Told every time, not once a row.
    EXPECT_NE(reported.find("could not save"), std::string::npos);
    // The first and the last occurrence differ, so the message was printed at least twice, once
    // for each failed write.
    EXPECT_NE(reported.find("could not save"), reported.rfind("could not save")) << reported;
    EXPECT_TRUE(store.lastWriteFailed());
    EXPECT_EQ(store.read("player"), R"({"n":1})");

    // With the obstacle gone the same store writes again: a failure does not disable it.
    fs::remove(folder / "player.json.tmp");
    EXPECT_TRUE(store.write("player", R"({"n":4})"));
    EXPECT_EQ(store.read("player"), R"({"n":4})");
}

TEST(FileStore, NoFolderIsNoStore) {
    FileStore store{fs::path()};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("player", "{}"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.read("player"));
    // The path is relative: an unset folder must not turn into a file in the working directory.
    EXPECT_FALSE(fs::exists("player.json"));
}

TEST(FileStore, MissingFolderIsMadeOnWrite) {
    test::InstalledPlatform installed;
    // Neither level exists yet, so the write has to create parent folders too.
    const fs::path folder = installed.platform.store().folder() / "nested" / "profile";
    FileStore store{folder};
    ASSERT_TRUE(store.write("player", "{}"));
    EXPECT_EQ(store.read("player"), "{}");
}

}  // namespace
}  // namespace tivela
