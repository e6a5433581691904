/*
 * Drives the menu and the end state through a headless game and checks the world, the music, the
 * camera and the saved profile around each switch. Time moves only by the frames a test asks for,
 * so waiting is counting frames of FRAME_MS. The entrance tests press the play button and then
 * wait for the first grip, which they recognise by the run speed it sets. The end tests prepare
 * missions and distance first, because the awards and the save happen on entering the state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "platform/InputEvent.hpp"
#include "platform/headless/HeadlessDisplay.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

using test::HeadlessGame;

constexpr int FRAME_MS = 17;
constexpr int MAX_FRAMES = 1000;  // far more than the entrance takes

std::string_view state() { return StatesManager::instance().state(); }

std::optional<std::string> music() { return SoundManager::instance().channelSound(SoundManager::MUSIC_CHANNEL); }

// The grip is seen only through the speed it sets, 13 times the scale; the tolerance allows for
// rounding in the product.
bool gripSpeed() { return std::abs(RunParam::speed - 13 * Root::SCALE) < 1e-9; }

// A press and release on the menu's play button, as a player's finger gives them.
void pressPlay(HeadlessGame& game) {
    const auto& button = game.stage->getChildByName("playButton");
    ASSERT_TRUE(button);
    // Bounds are asked for in the stage's coordinates, the ones the queued touches use.
    const Rectangle box = button->getBounds(game.stage);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    // Press and release are both queued before the single frame, so that one frame takes in the
    // whole tap.
    game.platform.queueInput(InputEvent{InputEvent::Type::TOUCH_BEGIN, 1, x, y});
    game.platform.queueInput(InputEvent{InputEvent::Type::TOUCH_END, 1, x, y});
    game.frame(FRAME_MS);
}

// Frames until the entrance's first grip shot; the number of frames it took.
int framesToFirstGrip(HeadlessGame& game) {
    int frames = 0;
    // The bound turns an entrance that never grips into a result of MAX_FRAMES instead of an
    // endless loop, so callers must check that the result is below it.
    while (!gripSpeed() && frames < MAX_FRAMES) {
        game.frame(FRAME_MS);
        ++frames;
    }
    return frames;
}

TEST(MenuStandIn, EnteringStartsMissionsAndResetsTheWorld) {
    // Starts in the TEST state, not the menu, so that the missions are still unset and some ground
    // is laid; only then can the switch be seen to change both.
    HeadlessGame game({}, std::string(EStates::TEST));
    game.frame(FRAME_MS);
    MissionManager& missions = MissionManager::instance();
    ASSERT_EQ(missions.mission(0), nullptr);
    ASSERT_FALSE(RockManager::instance().rocks().empty());  // the playground's opening ground

    StatesManager::instance().setState(EStates::MENU);
    const MissionManager::Mission* first = missions.mission(0);
    ASSERT_NE(first, nullptr);
    // Copied before the update, as the mission's own count is what changes.
    const double count = first->count.value();
    missions.update(first->type, -1);
    EXPECT_EQ(first->count.value(), count - 1) << "missions count from the menu on";

    EXPECT_TRUE(RockManager::instance().rocks().empty());
    EXPECT_DOUBLE_EQ(RunParam::speed, 15 * Root::SCALE * Root::WIDTH / Root::HEIGHT);
    EXPECT_EQ(RunParam::pixelDistance, 0);
    const auto& target = GameCamera::instance().target();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->x(), 30);
    EXPECT_EQ(target->y(), RockManager::BOUND - Root::HEIGHT / 2.0);
    EXPECT_EQ(music(), "menu");
    EXPECT_TRUE(game.stage->getChildByName("playButton"));

    game.frame(FRAME_MS);
    EXPECT_DOUBLE_EQ(target->x(), 30 + 10 * Root::SCALE * Root::TIMELAP_SCALE) << "the world scrolls on";
}

TEST(MenuStandIn, PlayRunsTheEntranceIntoTheRun) {
    HeadlessGame game;
    game.frame(FRAME_MS);
    pressPlay(game);
    EXPECT_FALSE(game.stage->getChildByName("playButton")) << "one press, one run";
    EXPECT_EQ(music(), "ingame");
    EXPECT_FALSE(RockManager::instance().rocks().empty()) << "the opening ground is laid";
    EXPECT_EQ(RunParam::distance, 0);

    const int toGrip = framesToFirstGrip(game);
    ASSERT_LT(toGrip, MAX_FRAMES);
    const Hero& hero = Hero::instance();
    EXPECT_EQ(GameCamera::instance().target(), hero.clip()) << "a grip shot makes the camera follow him";
    // The grips belong to the menu state: the run itself has not begun yet.
    EXPECT_EQ(state(), EStates::MENU);

    // Counts from the first grip. At 17 ms a frame, the 2200 ms checked below admit 129 frames
    // (2193 ms) or 130 (2210 ms) and no other number.
    int toRun = 0;
    while (state() == EStates::MENU && toRun < MAX_FRAMES) {
        game.frame(FRAME_MS);
        ++toRun;
    }
    ASSERT_EQ(state(), EStates::INGAME);
    // The first grip is shot 0.5 s after his arrival, the run begins at 2.7 s.
    EXPECT_NEAR(toRun * FRAME_MS, 2200, FRAME_MS);
    EXPECT_DOUBLE_EQ(RunParam::speed, Player::speed());
    EXPECT_FALSE(hero.isJumping());
    EXPECT_EQ(GameCamera::instance().target(), hero.clip());
}

TEST(MenuStandIn, LeavingDuringTheEntranceCancelsItsSteps) {
    HeadlessGame game;
    game.frame(FRAME_MS);
    pressPlay(game);
    // Leaves only after the first grip, when the entrance is under way and still has steps to
    // come.
    ASSERT_LT(framesToFirstGrip(game), MAX_FRAMES);

    StatesManager::instance().setState(EStates::TEST);
    // Speed and target are read after the switch, so that whatever entering the state sets is part
    // of the baseline and only a leftover step could change them.
    const double speed = RunParam::speed;
    const auto target = GameCamera::instance().target();
    // 200 frames of 17 ms are 3400 ms, more than the 2200 ms between the first grip and the start
    // of a run.
    game.frames(200, FRAME_MS);  // past every step the entrance had left
    EXPECT_EQ(state(), EStates::TEST);
    EXPECT_EQ(RunParam::speed, speed);
    EXPECT_EQ(GameCamera::instance().target(), target);
}

// The mouse over the play button: its over frame and the hand, the arrow once it leaves.
TEST(MenuStandIn, ThePlayButtonAnswersTheMouseWithItsOverFrameAndTheHand) {
    HeadlessGame game;
    game.frame(FRAME_MS);
    // The frame label can be read only from a MovieClip, hence the cast.
    const auto clip = std::dynamic_pointer_cast<MovieClip>(game.stage->getChildByName("playButton"));
    ASSERT_TRUE(clip);
    const Rectangle box = clip->getBounds(game.stage);
    const HeadlessDisplay& display = game.platform.headlessDisplay();
    EXPECT_EQ(display.cursor, Display::Cursor::ARROW);
    InputEvent hover{InputEvent::Type::TOUCH_MOVE, 0, box.x + box.width / 2, box.y + box.height / 2};
    // A move with nothing held down, as a mouse hovers; no press is ever queued, so the button is
    // not played.
    hover.pressed = false;
    game.platform.queueInput(hover);
    game.frame(FRAME_MS);
    EXPECT_EQ(clip->currentLabel(), "over");
    EXPECT_EQ(display.cursor, Display::Cursor::HAND);
    // 50 to the left of the button's edge is surely outside it; the same event is used again,
    // still unpressed.
    hover.x = box.x - 50;
    game.platform.queueInput(hover);
    game.frame(FRAME_MS);
    EXPECT_EQ(clip->currentLabel(), "up");
    EXPECT_EQ(display.cursor, Display::Cursor::ARROW);
}

// One emblem short of level 2 with all three missions complete: the first
// award raises the level, the other two are awarded in the new level.
TEST(EndStandIn, PaysEveryLevelRiseAndSaves) {
    HeadlessGame game;
    game.frame(FRAME_MS);
    MissionManager& missions = MissionManager::instance();
    // With 2 emblems the first award makes level 2 and starts the count over, the second and third
    // bring it to 2 again. That is one rise, so 100 coins are paid once.
    missions.setEmblemNumber(2);
    for (int i = 0; i < MissionManager::SLOTS; ++i) missions.completeMission(missions.mission(i)->type);
    // Read before the switch, because the coins are paid while the state is entered.
    const int coins = Player::coins;
    RunParam::distance = 120;

    StatesManager::instance().setState(EStates::END);
    EXPECT_EQ(Player::level, 2);
    EXPECT_EQ(Player::coins, coins + 100);
    EXPECT_EQ(missions.emblemNumber(), 2);
    for (int i = 0; i < MissionManager::SLOTS; ++i) EXPECT_FALSE(missions.isMissionComplete(i)) << i;
    EXPECT_EQ(LeaderboardModel::localList().front(), (LeaderboardModel::Entry{120, "player"}));

    // No frame has run since the switch, so the profile must have been written on entering the
    // state, not by a later tick.
    const std::optional<std::string> stored = game.platform.store().read(Player::STORE_NAME);
    ASSERT_TRUE(stored);
    const nlohmann::json saved = nlohmann::json::parse(*stored)["player"];
    EXPECT_EQ(saved["level"], 2);
    EXPECT_EQ(saved["coins"], coins + 100);
    EXPECT_EQ(saved["emblems"], 2);
    EXPECT_EQ(saved["leaderboard"][0]["score"], 120);

    // 30 frames are 510 ms, and the 40 below bring it to 1190 ms: the way back to the menu must
    // fall between the two.
    game.frames(30, FRAME_MS);
    EXPECT_EQ(state(), EStates::END) << "the distance stays a moment";
    game.frames(40, FRAME_MS);
    EXPECT_EQ(state(), EStates::MENU);
}

TEST(EndStandIn, WithNothingCompletedPaysNothing) {
    HeadlessGame game;
    game.frame(FRAME_MS);
    const int coins = Player::coins;
    // Without this check a profile saved earlier could pass for the one the end state has to
    // write.
    ASSERT_FALSE(game.platform.store().read(Player::STORE_NAME));  // a new player, never saved
    StatesManager::instance().setState(EStates::END);
    EXPECT_EQ(Player::level, 1);
    EXPECT_EQ(Player::coins, coins);
    EXPECT_TRUE(game.platform.store().read(Player::STORE_NAME)) << "the profile is saved all the same";
}

}  // namespace
}  // namespace tivela
