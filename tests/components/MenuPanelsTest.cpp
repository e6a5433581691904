/*
 * Runs the whole menu headlessly on a scratch or copied profile and presses its panels' buttons:
 * the settings drawer, the sound switches, the offer of more cubes and the leaderboard with its
 * sign-in. Each test calls start() first, finds clips by name below the menu layer, taps them and
 * lets frames pass before it reads positions, visibility, the saved profile or the logs. The
 * leaderboard tests go through openLeaderboard(), which sets the board that rows(), tapTab() and
 * connectShown() work on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProfileCopy.hpp"
#include "components/LeaderboardComponent.hpp"
#include "components/ServicePanels.hpp"
#include "components/ModalPanel.hpp"
#include "components/MoreCubesComponent.hpp"
#include "components/SettingsPanel.hpp"
#include "components/ShopComponent.hpp"
#include "components/SoundOptionComponent.hpp"
#include "components/SoundSwitch.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
#include "models/Player.hpp"
#include "platform/InputEvent.hpp"
#include "models/ScreenLog.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/GamesService.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/ad_utils/Ads.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;

constexpr int FRAME_MS = 10;
constexpr int SETTLE = 100;  // frames: every move and entrance of these panels is over
const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";

// Gives null for a null parent, a parent that holds no children, an unknown name or a child that
// is no MovieClip. Lookups can therefore be nested, and tap() reports the missing clip.
std::shared_ptr<MovieClip> clipIn(const DisplayObject* parent, std::string_view name) {
    const auto* container = parent ? parent->asContainer() : nullptr;
    return container ? std::dynamic_pointer_cast<MovieClip>(container->getChildByName(name)) : nullptr;
}

std::shared_ptr<MovieClip> drawer() {
    const auto& layer = MenuLayer::clip();
    return layer ? clipIn(layer.get(), SettingsPanel::NAME) : nullptr;
}

// The menu of a new player, or of a copy of a fixture's.
class MenuPanelsTest : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }
    // With the services' settings of the profile folder, when given.
    void start(const char* fixture = nullptr, std::string_view services = {}) {
        HeadlessPlatform::Options options;
        options.profileDir = scratch.path();
        if (fixture) {
            // The game then runs on the copy instead of the scratch folder, so what a test saves
            // does not reach the fixture.
            copy = std::make_unique<ProfileCopy>(FIXTURES / fixture);
            options.profileDir = copy->folder();
        }
        // Written before the game is built on this folder. The temporary stream closes at the end
        // of the statement, so the file is complete by then.
        if (!services.empty()) std::ofstream(options.profileDir / "services.json") << services;
        game = std::make_unique<HeadlessGame>(options);
        game->frames(SETTLE, FRAME_MS);
    }
    void tap(const std::shared_ptr<MovieClip>& clip) {
        // A failed ASSERT leaves only this helper: the failure is recorded and nothing is pressed,
        // but the calling test goes on.
        ASSERT_TRUE(clip);
        game->tap(*clip, FRAME_MS);
    }
    void settle() { game->frames(SETTLE, FRAME_MS); }
    // The saved profile's record, as on disk now.
    nlohmann::json saved() const {
        const std::optional<std::string> stored = game->platform.store().read(Player::STORE_NAME);
        // With nothing stored the result is a null value. Looking up keys in it gives null again,
        // so a comparison such as the one with 0.5 fails instead of throwing.
        return stored ? nlohmann::json::parse(*stored)["player"] : nlohmann::json();
    }
    void openLeaderboard() {
        // The leaderboard's button is in the drawer, so the drawer is unfolded first and given
        // time to finish moving.
        tap(clipIn(drawer().get(), "upBtn"));
        settle();
        tap(clipIn(drawer().get(), "leaderboardBtn"));
        settle();
        ASSERT_TRUE(MenuLayer::up());
        for (const auto& child : MenuLayer::clip()->children()) {
            // The board is recognised by the connect button it contains.
            if (clipIn(child.get(), "connectBtn")) board = std::dynamic_pointer_cast<MovieClip>(child);
        }
        ASSERT_TRUE(board);
    }
    std::shared_ptr<DisplayObjectContainer> rows() const {
        // The list of rows is the child with a scroll rectangle, the window through which the rows
        // show.
        for (const auto& child : board->children())
            if (child->scrollRect()) return std::dynamic_pointer_cast<DisplayObjectContainer>(child);
        return nullptr;
    }
    // A tab is pressed where it shows, above the list.
    void tapTab(std::string_view name) {
        const Rectangle box = clipIn(board.get(), name)->getBounds(game->stage);
        // Pressed a fifth of the way down: a tab whose box starts at y 100 and is 200 high is hit
        // at y 140.
        game->tapAt(box.x + box.width / 2, box.y + box.height * 0.2, FRAME_MS);
    }
    // The close button of a service's own panel, wherever it lies in it.
    void closeServicePanel(const DisplayObject& panel) {
        std::shared_ptr<MovieClip> close = clipIn(&panel, ServicePanels::CLOSE_BUTTON);
        // Looks one level deeper only if the panel itself has no close button, and keeps the first
        // one found.
        for (const auto& part : panel.asContainer()->children())
            if (!close) close = clipIn(part.get(), ServicePanels::CLOSE_BUTTON);
        // Lets the panel's entrance end, so that the button is pressed where it comes to rest.
        settle();
        tap(close);
        settle();
    }
    bool connectShown() const { return clipIn(board.get(), "connectBtn")->visible(); }

    // Members are destroyed in reverse order, so the scratch folder and the profile copy outlast
    // the game that uses them.
    test::ScratchFolder scratch{"tivela-menu-panels"};
    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<MovieClip> board;
};

TEST_F(MenuPanelsTest, TheDrawerUnfoldsAndFoldsALittleHigherThanAtFirst) {
    start();
    const auto panel = drawer();
    ASSERT_TRUE(panel);
    const auto handle = clipIn(panel.get(), "upBtn");
    // The handle's height is in the drawer's own units, so the drawer's scale converts it to the
    // stage's.
    const double handleHeight = handle->height() * panel->scaleY();
    const double first = panel->y();
    EXPECT_DOUBLE_EQ(first, Root::HEIGHT - 0.9 * handleHeight) << "only the handle shows";

    tap(handle);
    settle();
    EXPECT_NEAR(panel->y(), Root::HEIGHT - 0.9 * panel->height(), 1e-6);
    EXPECT_EQ(ScreenLog::screens.back(), "settings");
    tap(handle);
    settle();
    // Folded at 0.8 of the handle's height above the bottom edge, it stands 0.1 lower than at first.
    EXPECT_NEAR(panel->y() - first, 0.1 * handleHeight, 1e-6);
    tap(handle);
    settle();
    EXPECT_NEAR(panel->y(), Root::HEIGHT - 0.9 * panel->height(), 1e-6) << "and unfolds again";
}

// The switches show the master volumes and keep the profile on disk up to date.
TEST_F(MenuPanelsTest, MusicSwitchedOffInTheProfileShowsOffInBothPanels) {
    start("music-off");
    ASSERT_TRUE(SoundManager::instance().isMusicOff());
    const auto music = clipIn(drawer().get(), "musicBtn");
    const auto fx = clipIn(drawer().get(), "soundBtn");
    EXPECT_EQ(music->currentFrame(), SoundSwitch::OFF);
    EXPECT_EQ(fx->currentFrame(), SoundSwitch::ON);
    {
        // The block ends the pause switches' life before the drawer's own switches are pressed.
        SoundOptionComponent pauseSwitches;
        pauseSwitches.show();
        const auto& layer = MenuLayer::clip();
        std::shared_ptr<MovieClip> alone;
        for (const auto& child : layer->children())
            if (auto clip = clipIn(child.get(), "muteMusicBtn")) alone = clip;
        ASSERT_TRUE(alone);
        EXPECT_EQ(alone->currentFrame(), SoundSwitch::OFF);
    }

    tap(clipIn(drawer().get(), "upBtn"));
    settle();
    tap(music);
    EXPECT_EQ(music->currentFrame(), SoundSwitch::ON);
    EXPECT_DOUBLE_EQ(SoundManager::instance().musicVolume(), 0.5);
    // No further frames run between the tap and this read, so a save put off until later would
    // fail here.
    EXPECT_EQ(saved()["sound"]["musicVolume"], 0.5) << "saved at once";
    tap(fx);
    EXPECT_EQ(fx->currentFrame(), SoundSwitch::OFF);
    EXPECT_EQ(saved()["sound"]["FXVolume"], 0);
}

TEST_F(MenuPanelsTest, ShortOfCubesOffersFreeCubesOnlyWithTheOfferWall) {
    start();
    MoreCubesComponent::show();
    MoreCubesComponent::show();  // never two at once
    const auto panel = ModalPanel::panel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(clipIn(panel.get(), "freeBtn"));
    EXPECT_TRUE(Root::blackScreenShown());
    EXPECT_EQ(GAnalytics::journal().back(), (GAnalytics::Message{"event", "MoreCubePanel", "show", ""}));
    settle();
    tap(clipIn(panel.get(), "closeBtn"));
    // One press has to close everything, although show() was called twice.
    EXPECT_FALSE(ModalPanel::isOpen());
    EXPECT_FALSE(panel->parent());
    EXPECT_FALSE(Root::blackScreenShown());
    EXPECT_FALSE(Button::getListByName(ModalPanel::LIST));

}

TEST_F(MenuPanelsTest, FreeCubesOpenTheOfferWall) {
    // With no delay before it connects, the offer wall is ready once start() has run its frames.
    start(nullptr, R"({"offerWall": {"enabled": true, "connectDelayMs": 0}})");
    ASSERT_TRUE(Ads::isOfferWallReady());
    MoreCubesComponent::show();
    settle();
    tap(clipIn(ModalPanel::panel().get(), "freeBtn"));
    EXPECT_FALSE(ModalPanel::isOpen());
    EXPECT_TRUE(game->stage->getChildByName(ServicePanels::name(ServicePresenter::Panel::OFFERS)));
    EXPECT_EQ(GAnalytics::journal().back().action, "open");
}

TEST_F(MenuPanelsTest, TheLeaderboardListsTheBestFortyRuns) {
    start("long-leaderboard");
    openLeaderboard();
    EXPECT_EQ(ScreenLog::screens.back(), "leaderboard");
    const auto list = rows();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->numChildren(), 40);
    EXPECT_FALSE(connectShown());
    // Back down: the upper screen and its buttons go.
    const auto back = clipIn(MenuLayer::clip().get(), ShopComponent::BACK_BUTTON);
    ASSERT_TRUE(back);
    tap(back);
    settle();
    EXPECT_FALSE(MenuLayer::up());
    // The fixture still holds the board, so its missing parent shows that it was taken off the
    // stage and not merely hidden.
    EXPECT_FALSE(board->parent());
    EXPECT_FALSE(Button::getListByName(LeaderboardComponent::LIST));
}

// Forty rows overflow the window: a drag up shows the last one, no further; Escape is back.
TEST_F(MenuPanelsTest, TheLeaderboardScrollsByDragAndEscapeTakesItDown) {
    start("long-leaderboard");
    openLeaderboard();
    const auto list = rows();
    ASSERT_TRUE(list);
    const Rectangle window = list->getBounds(game->stage);
    const double x = window.x + window.width / 2;
    auto drag = [&](double fromY, double toY) {
        game->platform.queueInput(InputEvent{InputEvent::Type::TOUCH_BEGIN, 1, x, fromY});
        game->frame(FRAME_MS);
        for (int step = 1; step <= 10; ++step) {
            // Ten equal moves with a frame after each, so the list follows the finger instead of
            // seeing one jump.
            game->platform.queueInput(InputEvent{InputEvent::Type::TOUCH_MOVE, 1, x, fromY + (toY - fromY) * step / 10});
            game->frame(FRAME_MS);
        }
        game->platform.queueInput(InputEvent{InputEvent::Type::TOUCH_END, 1, x, toY});
        game->frame(FRAME_MS);
    };
    const double rowHeight = list->getChildAt(0)->height();
    // The furthest scroll is the height of all rows less that of the window. With rows 50 high and
    // a window of 400 it would be 2000 - 400 = 1600.
    const double bottom = 40 * rowHeight - list->scrollRect()->height;
    ASSERT_GT(bottom, 0);
    // Each drag covers 0.8 of the window's height, together 4.8. In the same example that is 6 *
    // 320 = 1920, past the limit of 1600, so the list has to stop by itself.
    for (int i = 0; i < 6; ++i) drag(window.y + window.height * 0.9, window.y + window.height * 0.1);
    EXPECT_DOUBLE_EQ(list->scrollRect()->y, bottom) << "the last row at the bottom of the window";
    // The other way by 0.4 of the window: enough to leave the bottom, too little to reach the top.
    drag(window.y + window.height * 0.2, window.y + window.height * 0.6);
    EXPECT_LT(list->scrollRect()->y, bottom);
    EXPECT_GT(list->scrollRect()->y, 0);

    // Press and release are both queued before a frame runs; settle() then delivers them.
    game->platform.queueInput(InputEvent{InputEvent::Type::KEY_DOWN, 0, 0, 0, InputEvent::KEY_BACK});
    game->platform.queueInput(InputEvent{InputEvent::Type::KEY_UP, 0, 0, 0, InputEvent::KEY_BACK});
    settle();
    EXPECT_FALSE(MenuLayer::up());
    EXPECT_FALSE(board->parent());
    EXPECT_EQ(Button::currentListName(), SettingsPanel::LIST) << "the arrows move among the menu's buttons again";
}

TEST_F(MenuPanelsTest, TheWorldTabOffersToSignInAsLongAsThePanelIsOpen) {
    start();
    ASSERT_FALSE(GamesService::isSignedIn());
    openLeaderboard();
    EXPECT_EQ(rows()->numChildren(), 0) << "no runs yet";
    tapTab("world");
    EXPECT_TRUE(connectShown());
    EXPECT_TRUE(clipIn(board.get(), "info")->visible());
    // Frame 1 marks the chosen tab and frame 2 the other one.
    EXPECT_EQ(clipIn(clipIn(board.get(), "world").get(), "bg")->currentFrame(), 1);
    EXPECT_EQ(clipIn(clipIn(board.get(), "local").get(), "bg")->currentFrame(), 2);

    tap(clipIn(board.get(), "connectBtn"));
    EXPECT_FALSE(connectShown()) << "while the service answers";
    // Two rounds make 200 frames or 2 seconds of game time, for the service's delayed answer and
    // for its board to appear.
    settle();
    settle();
    EXPECT_TRUE(GamesService::isSignedIn());
    const auto serviceBoard = game->stage->getChildByName(ServicePanels::name(ServicePresenter::Panel::LEADERBOARD));
    ASSERT_TRUE(serviceBoard);
    EXPECT_FALSE(connectShown());
    closeServicePanel(*serviceBoard);

    // Changing tabs makes the panel decide anew whether to offer the button. It still does after
    // the sign-in, because what counts is the state when the panel opened.
    tapTab("local");
    tapTab("world");
    EXPECT_TRUE(connectShown()) << "signed out when the panel opened";
}

// The games service answers after its delay: gone back by then, nobody acts on it.
TEST_F(MenuPanelsTest, ASignInAnsweredAfterBackDoesNothing) {
    start();
    openLeaderboard();
    tapTab("world");
    tap(clipIn(board.get(), "connectBtn"));
    const auto back = clipIn(MenuLayer::clip().get(), ShopComponent::BACK_BUTTON);
    ASSERT_TRUE(back);
    // Pressed without settling first, so the answer is still on its way when the panel closes. The
    // sign-in itself goes through, but the service's board must not open over the menu.
    tap(back);
    settle();
    settle();
    EXPECT_TRUE(GamesService::isSignedIn());
    EXPECT_FALSE(game->stage->getChildByName(ServicePanels::name(ServicePresenter::Panel::LEADERBOARD)));
    EXPECT_FALSE(MenuLayer::up());
}

}  // namespace
}  // namespace tivela
