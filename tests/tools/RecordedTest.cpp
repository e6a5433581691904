/*
 * Covers both directions of Recorded: replaying a list of numbers onto the hero, and recording
 * positions that are then posted. Both tests set the rock position before init(), then feed or
 * read positions through Recorded's static state. The replay runs inside a headless game because
 * it moves the real hero, while the recording needs just an installed platform whose posts land in
 * a scratch folder.
 */
#include "tools/Recorded.hpp"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/Hero.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

class RecordedTest : public ::testing::Test {
protected:
    // DATA and recording are static, so without this a replay or a recording would carry over into
    // the next test.
    void TearDown() override {
        Recorded::DATA.clear();
        Recorded::recording = false;
    }
};

TEST_F(RecordedTest, TheReplayPlacesTheHeroFrameByFrameAndStopsAtTheRecordsEnd) {
    test::HeadlessGame game;
    game.frame(17);
    Hero& hero = Hero::instance();
    // Recorded on this very screen, its first rock where this one's is: positions as they are.
    Recorded::setRockPosX(400);
    // Seven numbers make three pairs and one left over. The first pair replayed is the screen size
    // itself, then 400, 50 and 60, 70.
    Recorded::DATA = {static_cast<int>(Root::WIDTH), static_cast<int>(Root::HEIGHT), 400, 50, 60, 70, 80};
    Recorded::init(hero.x(), false);
    // The shift cancels out to 0 here, because the recorded rock position and the current one are
    // both 400.
    const double start = hero.x() - Recorded::DATA[0] - (hero.x() - 400) + (Recorded::DATA[0] - 400);
    const double expected[][2] = {{Recorded::DATA[0] + start, Recorded::DATA[1] * 1.0},
                                  {Recorded::DATA[2] + start, 50},
                                  {60 + start, 70}};
    for (const auto& at : expected) {
        ASSERT_TRUE(Recorded::replaying());
        Recorded::setPos(hero);
        EXPECT_DOUBLE_EQ(hero.x(), at[0]);
        EXPECT_DOUBLE_EQ(hero.y(), at[1]);
    }
    // One number is left: no pair, and nothing past the end is read.
    EXPECT_FALSE(Recorded::replaying());
    // A value unlike the last replayed x of 60, so a further move by setPos() would show.
    hero.setX(5);
    Recorded::setPos(hero);
    EXPECT_EQ(hero.x(), 5);
}

TEST_F(RecordedTest, ARecordedTutorialRunIsPostedOnceToALocalFile) {
    test::ScratchFolder folder;
    HeadlessPlatform::Options options;
    options.profileDir = folder.path();
    test::InstalledPlatform installed(options);
    Recorded::recording = true;
    Recorded::setRockPosX(400);
    Recorded::init(10, true);
    Recorded::trackPos(12.4, -3.6);
    Recorded::sendPos();
    Recorded::sendPos();  // cleared: nothing more
    std::ifstream in(folder.path() / "posts.jsonl");
    std::string line, more;
    ASSERT_TRUE(std::getline(in, line));
    // A second line would mean that the second sendPos() had posted again.
    EXPECT_FALSE(std::getline(in, more));
    const nlohmann::json post = nlohmann::json::parse(line);
    EXPECT_EQ(post["path"], Recorded::SEND_PATH);
    EXPECT_EQ(post["field"], "pos");
    EXPECT_EQ(post["host"], installed.services->settings().recorder.host);
    // The value is JSON held in a string, hence the second parse. It lists the screen size, the
    // rock and the rounded position: -3.6 becomes -4, where cutting off the fraction would give
    // -3.
    EXPECT_EQ(nlohmann::json::parse(post["value"].get<std::string>()),
              nlohmann::json({static_cast<int>(Root::WIDTH), static_cast<int>(Root::HEIGHT), 400, 12, -4}));

    // The recording flag is still on, so it is the false argument that keeps this run out of the
    // journal and the count at 1.
    Recorded::init(10, false);  // not a tutorial run: nothing recorded
    Recorded::sendPos();
    EXPECT_EQ(installed.services->journal().count("web", "post"), 1);
}

}  // namespace
}  // namespace tivela
