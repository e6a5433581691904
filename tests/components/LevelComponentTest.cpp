/*
 * Checks the level panel's medals, mission rows and texts at several player levels, then opens and
 * closes it through the menu as a player would. The direct cases go through showAt(), which sets
 * the global level and emblem count, builds and shows a LevelComponent and returns its clip for
 * reading. The last case leaves the fixture's own component empty and works on what the menu layer
 * shows, tapping buttons and running frames until the moves are over.
 */
#include "components/LevelComponent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "components/SettingsPanel.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "game/MissionManager.hpp"
#include "models/Player.hpp"
#include "models/ScreenLog.hpp"
#include "platform/InputEvent.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "support/StageParts.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using test::HeadlessGame;
using test::clipIn;
using test::textIn;

constexpr int FRAME_MS = 10;
constexpr int SETTLE = 100;  // frames: the layer's moves are over

// A new player's menu, with the level and emblems each case sets.
class LevelComponentTest : public ::testing::Test {
protected:
    void SetUp() override { game = test::settledMenu(scratch.path(), SETTLE, FRAME_MS); }
    void TearDown() override {
        // The component goes first, while the game it was shown in still exists.
        level.reset();
        game.reset();
    }
    std::shared_ptr<MovieClip> showAt(int playerLevel, int emblems) {
        // Level and emblems are set before the component is built and shown, so the panel is made
        // from these values.
        Player::level = playerLevel;
        MissionManager::instance().setEmblemNumber(emblems);
        level = std::make_unique<LevelComponent>();
        level->show();
        return level->panel();
    }
    // Shown medals: 1 earned, 2 empty, 0 hidden; -1 gone.
    static std::vector<int> medals(const MovieClip& panel) {
        std::vector<int> shown;
        for (int i = 0; i < LevelComponent::MEDALS; ++i) {
            const auto medal = clipIn(&panel, "medal" + std::to_string(i));
            // A medal missing from the panel is told apart from an invisible one: the last level
            // has none at all, while lower levels hide the surplus. The frame counts only for a
            // visible medal.
            shown.push_back(!medal ? -1 : medal->visible() ? medal->currentFrame() : 0);
        }
        return shown;
    }

    test::ScratchFolder scratch{"tivela-level"};
    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<LevelComponent> level;
};

TEST_F(LevelComponentTest, LevelOneWithTwoEmblems) {
    const auto panel = showAt(1, 2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(textIn(panel.get(), "level0"), "LEVEL 1");
    EXPECT_EQ(textIn(panel.get(), "level1"), "LEVEL 1");
    EXPECT_EQ(textIn(panel.get(), "title0"), "novice");
    // Level 1 shows three places: two emblems earned, one still empty, and the other four of the
    // seven hidden.
    EXPECT_EQ(medals(*panel), (std::vector<int>{1, 1, 2, 0, 0, 0, 0}));
    const MissionManager& missions = MissionManager::instance();
    for (int i = 0; i < LevelComponent::ROWS; ++i) {
        const auto row = clipIn(panel.get(), "item" + std::to_string(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(textIn(row.get(), "label0"), missions.getMissionText(i, true));
        EXPECT_EQ(row->currentFrame(), missions.isMissionComplete(i) ? 2 : 1);
    }
    if (AssetLibrary::instance().has(LevelComponent::ICONS_ART)) {
        std::shared_ptr<MovieClip> icon;
        // The icon has no name, so it is found as the panel's nameless MovieClip; if there were
        // several, the last would be taken.
        for (const auto& child : panel->children())
            if (child->name().empty() && std::dynamic_pointer_cast<MovieClip>(child)) icon = std::dynamic_pointer_cast<MovieClip>(child);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->currentFrame(), 1);
        EXPECT_NEAR(icon->height(), LevelComponent::ICON_HEIGHT, 0.5);
    }
}

TEST_F(LevelComponentTest, ALevelThatNeedsSevenShowsAllSevenMedals) {
    const auto panel = showAt(17, 3);
    EXPECT_EQ(medals(*panel), (std::vector<int>{1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(textIn(panel.get(), "level0"), "LEVEL 17");
}

TEST_F(LevelComponentTest, TheLastLevelShowsOnlyTheLevelAndTheRank) {
    const auto panel = showAt(Player::MAX_LEVEL, 0);
    // The parentheses matter: they make MEDALS entries of -1, where braces would make a list of
    // two numbers.
    EXPECT_EQ(medals(*panel), std::vector<int>(LevelComponent::MEDALS, -1));
    for (const char* gone : {"item0", "item1", "item2", "bgDown", "next"}) EXPECT_FALSE(panel->getChildByName(gone)) << gone;
    EXPECT_EQ(textIn(panel.get(), "level0"), "LEVEL 20");
    EXPECT_EQ(textIn(panel.get(), "title0"), "god apprentice");
    EXPECT_NEAR(panel->getChildByName("bg")->height(), LevelComponent::LAST_LEVEL_BG, 1e-6);
    // The background's height counts in the panel's own units, so scaleY converts it before it is
    // compared with the picture's.
    EXPECT_NEAR(level->picture()->height(), LevelComponent::LAST_LEVEL_BG * panel->scaleY(), 2)
        << "the picture is no taller than what is left";
}

TEST_F(LevelComponentTest, AtLevelNineteenEverySlotShows) {
    // MAX_LEVEL is 20, so this is level 19, with one emblem fewer than entry 18 of the table.
    const auto panel = showAt(Player::MAX_LEVEL - 1, MissionManager::LEVEL_TAB[18] - 1);
    for (const char* row : {"item0", "item1", "item2"}) EXPECT_TRUE(clipIn(panel.get(), row)->visible()) << row;
}

// The drawer's mission button opens it on the upper screen; home (or Escape) takes it down.
TEST_F(LevelComponentTest, TheDrawersMissionButtonOpensItAndHomeOrEscapeTakesItDown) {
    // Both passes run in the same game, so the second also shows that the panel opens again after
    // it was closed.
    for (const bool escape : {false, true}) {
        const auto drawer = clipIn(MenuLayer::clip().get(), SettingsPanel::NAME);
        ASSERT_TRUE(drawer);
        game->tap(*clipIn(drawer.get(), "upBtn"), FRAME_MS);
        game->frames(SETTLE, FRAME_MS);
        const auto mission = clipIn(drawer.get(), "missionBtn");
        ASSERT_TRUE(mission);
        EXPECT_DOUBLE_EQ(mission->alpha(), 1) << "switched on";
        game->tap(*mission, FRAME_MS);
        game->frames(SETTLE, FRAME_MS);
        ASSERT_TRUE(MenuLayer::up());
        EXPECT_EQ(ScreenLog::screens.back(), "level");
        // The picture is picked out as a bitmap taller than half the stage. Holding it here keeps
        // it alive, so that its parent can still be checked once the upper screen is gone.
        std::shared_ptr<Bitmap> picture;
        for (const auto& child : MenuLayer::clip()->children())
            if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(child); bitmap && bitmap->height() > Root::HEIGHT / 2.0)
                picture = bitmap;
        ASSERT_TRUE(picture);
        const Rectangle shown = picture->getBounds(game->stage);
        EXPECT_NEAR(shown.y + shown.height / 2, Root::HEIGHT / 2.0, 1) << "centred on the upper screen as shown";
        EXPECT_NEAR(shown.height, 0.7 * Root::HEIGHT, 2);
        const auto home = clipIn(MenuLayer::clip().get(), "backButton");
        ASSERT_TRUE(home);
        if (escape) {
            InputEvent back;
            back.type = InputEvent::Type::KEY_DOWN;
            back.key = InputEvent::KEY_BACK;
            game->platform.queueInput(back);
            game->frame(FRAME_MS);
        } else {
            game->tap(*home, FRAME_MS);
        }
        game->frames(SETTLE, FRAME_MS);
        EXPECT_FALSE(MenuLayer::up()) << (escape ? "Escape" : "home");
        EXPECT_FALSE(picture->parent()) << "released with the upper screen";
    }
}

}  // namespace
}  // namespace tivela
