/*
 * Drives the video, rating prompt, rewards button and offer wall in a whole headless game, by taps
 * and passing frames, and checks what they show, pay and log. A test starts with launch(), which
 * can write service settings before it builds the game; calling it again on the same folder stands
 * for a restart with the saved profile. Results are read from the event bus, the session's
 * journal, the screen log and the player's coins.
 */
#include "components/ServicePanels.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Object.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
#include "models/Player.hpp"
#include "models/ScreenLog.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/EventManager.hpp"
#include "tools/RateManager.hpp"
#include "tools/RewardsButton.hpp"
#include "tools/SoundManager.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {
namespace {

using Panel = ServicePresenter::Panel;

// Hears the video answers in order.
struct HeardAnswers : Object {
    // Both answers go into one list, so a test sees their order and also an answer that should not
    // have come.
    void failed() { heard.emplace_back(EEvent::AD_FAILED); }
    void rewarded() { heard.emplace_back(EEvent::V4VC_SUCCESS); }
    std::vector<std::string> heard;
};

// The whole game with its panels, on a profile folder kept across launches.
class ServicePanelsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Ads and RateManager keep static state that outlives the game object, so it is cleared
        // once the game is gone; otherwise one test's state would reach the next.
        game.reset();
        Ads::reset();
        RateManager::reset();
    }
    void launch(const std::string& settings = {}) {
        // The old game is destroyed first, so two games never work on the folder at once; the
        // assignment below alone would build the new one before dropping the old. Empty settings
        // write nothing, which leaves a settings file from an earlier launch in the folder.
        game.reset();
        if (!settings.empty()) test::writeServiceSettings(folder.path(), settings);
        HeadlessPlatform::Options options;
        options.profileDir = folder.path();
        game = std::make_unique<test::HeadlessGame>(options);
        game->frame(17);  // initialisation: the menu
    }
    // A second is 60 frames of 17 ms, so a wait runs slightly long: 1.1 gives 66 frames, or 1122
    // ms.
    void seconds(double s) { game->frames(static_cast<int>(s * 60), 17); }
    std::shared_ptr<DisplayObject> onStage(std::string_view name) const { return game->stage->getChildByName(name); }
    static std::shared_ptr<DisplayObject> part(const std::shared_ptr<DisplayObject>& object, std::string_view name) {
        const DisplayObjectContainer* container = object ? object->asContainer() : nullptr;
        // A null object or one without children gives null, so calls can be nested on a panel that
        // may not be up. Direct children are tried before the search goes deeper, branch by
        // branch.
        if (!container) return nullptr;
        if (auto found = container->getChildByName(name)) return found;
        for (int i = 0; i < container->numChildren(); ++i) {
            if (auto found = part(container->getChildAt(i), name)) return found;
        }
        return nullptr;
    }
    // A finger's tap on the middle of what is on screen.
    void tap(const std::shared_ptr<DisplayObject>& object) {
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with its
        // next line.
        ASSERT_TRUE(object);
        const Rectangle box = object->getBounds(game->stage);
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        game->platform.queueInput(InputEvent{InputEvent::Type::TOUCH_BEGIN, 1, x, y});
        game->platform.queueInput(InputEvent{InputEvent::Type::TOUCH_END, 1, x, y});
        game->frame(17);
    }
    std::shared_ptr<DisplayObject> panel(Panel which) const { return onStage(ServicePanels::name(which)); }

    test::ScratchFolder folder;
    std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(ServicePanelsTest, AVideoClosedEarlyFailsAndOneWatchedToTheEndPays) {
    launch(R"({"video": {"readyDelayMs": 1000}})");
    HeardAnswers answers;
    EventManager::addListener(EEvent::AD_FAILED, Callback::of<&HeardAnswers::failed>(&answers));
    EventManager::addListener(EEvent::V4VC_SUCCESS, Callback::of<&HeardAnswers::rewarded>(&answers));
    // Just past the 1000 ms of readyDelayMs; the same wait is needed again after the first video.
    seconds(1.1);
    ASSERT_TRUE(Ads::showV4VC());
    ASSERT_TRUE(panel(Panel::VIDEO));
    EXPECT_EQ(ScreenLog::screens.back(), "video") << "in the report";
    seconds(2);
    tap(part(panel(Panel::VIDEO), ServicePanels::CLOSE_BUTTON));
    EXPECT_FALSE(panel(Panel::VIDEO));
    EXPECT_EQ(answers.heard, std::vector<std::string>{std::string(EEvent::AD_FAILED)});

    seconds(1.1);  // ready again
    ASSERT_TRUE(Ads::showV4VC());
    // Nobody taps the close button this time: the panel has to go by itself once the video has run
    // to its end.
    seconds(10.2);
    EXPECT_FALSE(panel(Panel::VIDEO));
    EXPECT_EQ(answers.heard.back(), EEvent::V4VC_SUCCESS);
    EXPECT_EQ(answers.heard.size(), 2u);
}

TEST_F(ServicePanelsTest, TheRatingPromptComesEveryFifthLevelUntilTheVersionIsRated) {
    launch();
    struct Step {
        int level;
        bool shown;
    };
    for (const Step& step : {Step{5, true}, Step{6, false}, Step{10, true}}) {
        Player::level = step.level;
        const std::size_t screens = ScreenLog::screens.size();
        RateManager::update();
        RateManager::show();  // the next menu
        EXPECT_EQ(RateManager::shown(), step.shown) << step.level;
        // At level 6 the last entry can still be the "rate" of level 5, so the log must also have
        // grown for the prompt to count as shown.
        EXPECT_EQ(ScreenLog::screens.size() > screens && ScreenLog::screens.back() == "rate", step.shown)
            << "in the report " << step.level;
        if (!step.shown) continue;
        seconds(1.2);  // its entrance
        tap(part(onStage(RateManager::NAME), "closeBtn"));  // declined
        EXPECT_FALSE(RateManager::shown()) << step.level;
        RateManager::show();
        EXPECT_FALSE(RateManager::shown()) << "asked once " << step.level;
    }
    EXPECT_FALSE(part(onStage(RateManager::NAME), "plusBtn"));

    // The earlier prompts were declined, so level 15 brings another. Level 20 would be due as
    // well, but by then the version has been rated.
    Player::level = 15;
    RateManager::update();
    RateManager::show();
    seconds(1.2);
    tap(part(onStage(RateManager::NAME), "rateBtn"));
    EXPECT_EQ(game->session->services().journal().count("rating", "openStore"), 1);
    launch();  // the next start of the same version
    Player::level = 20;
    RateManager::update();
    RateManager::show();
    EXPECT_FALSE(RateManager::shown());
}

TEST_F(ServicePanelsTest, TheRewardsButtonOnlyWithItsSetting) {
    launch();
    EXPECT_FALSE(onStage(RewardsButton::NAME));
    EXPECT_FALSE(SoundManager::instance().hasSound(RewardsButton::BLIP));

    launch(R"({"rewardsButton": {"enabled": true}})");
    EXPECT_TRUE(SoundManager::instance().hasSound(RewardsButton::BLIP));
    const auto button = onStage(RewardsButton::NAME);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->visible());
    tap(button);
    EXPECT_EQ(game->session->services().journal().count("rewards", "clicked"), 1);
}

TEST_F(ServicePanelsTest, TheOfferWallCreditsATotalOnceAlsoAfterARestart) {
    // With no connect delay the wall is ready after the single frame that launch() runs.
    const std::string settings = R"({"offerWall": {"enabled": true, "connectDelayMs": 0, "offers": [100, 250]}})";
    launch(settings);
    ASSERT_TRUE(Ads::isOfferWallReady());
    const int before = Player::coins;
    Ads::showOffers();
    ASSERT_TRUE(panel(Panel::OFFERS));
    tap(part(panel(Panel::OFFERS), ServicePanels::CLOSE_BUTTON));  // nothing earned yet
    EXPECT_EQ(Player::coins, before);
    Ads::showOffers();
    // The second offer's line: the rows follow the well's first child.
    const auto rows = part(panel(Panel::OFFERS), "rows");
    const auto* art = rows ? rows->parent() : nullptr;
    ASSERT_TRUE(art);
    // The last child is the last offer's row, the one worth 250, which is the sum expected once
    // the panel is closed.
    tap(art->getChildAt(art->numChildren() - 1));
    tap(part(panel(Panel::OFFERS), ServicePanels::CLOSE_BUTTON));
    EXPECT_EQ(Player::coins, before + 250);
    // The total already paid is part of what Ads serializes; the relaunch below must not add
    // another 250 for it.
    EXPECT_EQ(Ads::serialize()["offerWallCredited"], 250);

    launch(settings);  // the network reports the same total: nothing is paid again
    EXPECT_EQ(Player::coins, before + 250);
}

}  // namespace
}  // namespace tivela
