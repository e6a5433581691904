/*
 * Checks when interstitials are shown and how each rewarded video is answered, with local services
 * in place of real ad networks. start builds a platform and services from JSON settings and
 * initialises Ads last; pass or runEndsAt then moves the game clock. What Ads does is read from
 * the services' journal, the panels opened and the events heard. Ads, the clock, the switches and
 * the listeners are global, so TearDown puts them back for the next test.
 */
#include "tools/ad_utils/Ads.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Object.hpp"
#include "enums/EEvent.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

// Stands in for the game's panels: remembers what is open and can press close.
struct Panels final : ServicePresenter {
    void open(Panel panel, Callback onClose) override {
        opened.push_back(panel);
        close_ = onClose;
    }
    void showClose(Panel) override {}
    void setProgress(Panel, double) override {}
    void setRows(Panel, const std::vector<std::string>&, Callback) override {}
    void close(Panel) override { close_ = {}; }
    void pressClose() const {
        // Copied first, because the callback may lead to close(), which empties close_ while the
        // call is still running.
        const Callback press = close_;
        press();
    }
    std::vector<Panel> opened;
    Callback close_;
};

// Hears the video answers in order.
struct Answers : Object {
    void failed() { heard.emplace_back(EEvent::AD_FAILED); }
    void finished() { heard.emplace_back(EEvent::AD_SUCCESS); }
    void rewarded() { heard.emplace_back(EEvent::V4VC_SUCCESS); }
    std::vector<std::string> heard;
};

class AdsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Ads::reset();
        DebugParam::ads = true;
        EventManager::init();
        Root::TIME = 0;
        // The services are destroyed before the platform, so the platform lets go of its pointer
        // first.
        if (installed) installed->platform.setServices(nullptr);
    }
    // The stand-ins with these settings over the game's, and the game's panels replaced by `panels`.
    void start(const std::string& settings = {}) {
        // The old services were built on the old platform, so they go before it when a test starts
        // more than once.
        services.reset();
        installed.reset();
        installed = std::make_unique<test::InstalledPlatform>(HeadlessPlatform::Options{}, settings);
        // A second set of services takes the settings already parsed for the platform, but reports
        // to `panels`, so a test can see and close what opens.
        services = std::make_unique<LocalServices>(installed->services->settings(), installed->platform, &panels,
                                                   DebugParam::version);
        installed->platform.setServices(services.get());
        EventManager::init();
        Tween::init();
        EventManager::addListener(EEvent::AD_FAILED, Callback::of<&Answers::failed>(&answers));
        EventManager::addListener(EEvent::AD_SUCCESS, Callback::of<&Answers::finished>(&answers));
        EventManager::addListener(EEvent::V4VC_SUCCESS, Callback::of<&Answers::rewarded>(&answers));
        Root::TIME = 0;
        // Last, because Ads makes its first interstitial request here and needs the services and
        // the clock in place.
        Ads::init();
    }
    // Game time passes: the platform's timers and the tweens' delayed calls alike.
    void pass(int ms) {
        // Whole steps only: pass(250) would run 300 ms. In each step the platform's timers fire
        // first, then the clock moves, then the tweens run.
        for (int t = 0; t < ms; t += STEP) {
            installed->platform.advance(STEP);
            Root::TIME += STEP;
            Root::TIMELAP = STEP;
            Tween::updateAll();
        }
    }
    std::string journal() const {
        std::string text;
        for (const auto& e : services->journal().entries()) text += "\n" + e.service + " " + e.what + " " + e.detail;
        return text;
    }
    // A total since start, so the expected numbers in a test add up from one run to the next.
    long long adsShown() const { return services->journal().count("interstitial", "opened"); }
    // A run ends at this time of the game clock.
    void runEndsAt(long long ms) {
        // The clock jumps without running timers or tweens; an ad with a cache delay gets ready
        // only through pass.
        Root::TIME = ms;
        Ads::show();
    }

    static constexpr int STEP = 100;
    std::unique_ptr<test::InstalledPlatform> installed;
    Panels panels;
    std::unique_ptr<LocalServices> services;
    Answers answers;
};

TEST_F(AdsTest, AnInterstitialAtMostEveryTwoMinutesOfTheGameClock) {
    start(R"({"interstitial": {"cacheDelayMs": 0}})");  // cached at once after each request
    runEndsAt(3 * 60000);
    // The gap counts from the last ad shown. After the one at 180000 ms, runs ending at 240000 and
    // 300000 show nothing, and the one at 300001 does.
    EXPECT_EQ(adsShown(), 1);
    panels.pressClose();  // shown: the next one is cached at once
    runEndsAt(4 * 60000);
    EXPECT_EQ(adsShown(), 1);
    runEndsAt(3 * 60000 + Ads::INTERSTITIAL_GAP_MS);
    EXPECT_EQ(adsShown(), 1);  // exactly two minutes is not more than two
    runEndsAt(3 * 60000 + Ads::INTERSTITIAL_GAP_MS + 1);
    EXPECT_EQ(adsShown(), 2);
}

TEST_F(AdsTest, NothingCachedAsksForAnAdAndTheTwoMinutesStartAgain) {
    start(R"({"interstitial": {"cacheDelayMs": 4000}})");
    runEndsAt(1000);  // the first request is not answered yet
    EXPECT_EQ(adsShown(), 0);
    // One request from Ads::init and one from the run that found nothing cached.
    EXPECT_EQ(services->journal().count("interstitial", "cache"), 2);
    pass(4000);
    // The ad is cached by now, so only the gap holds it back. Counted from zero it would have
    // passed 1000 ms ago; counted from the failed try at 1000 it is exactly reached, and one
    // millisecond more shows the ad.
    runEndsAt(1000 + Ads::INTERSTITIAL_GAP_MS);
    EXPECT_EQ(adsShown(), 0);
    runEndsAt(1001 + Ads::INTERSTITIAL_GAP_MS);
    EXPECT_EQ(adsShown(), 1);
}

TEST_F(AdsTest, TheSavedSwitchAndTheBuildSwitchMustBothAllowInterstitials) {
    start(R"({"interstitial": {"cacheDelayMs": 0}})");
    const nlohmann::ordered_json no = {{"activate", false}};
    EXPECT_TRUE(Ads::load(&no));
    EXPECT_FALSE(Ads::activate);
    // An ad is cached and the gap has passed, so the switch alone keeps it from showing.
    runEndsAt(3 * 60000);
    EXPECT_EQ(adsShown(), 0);

    DebugParam::ads = false;
    const nlohmann::ordered_json yes = {{"activate", true}};
    EXPECT_TRUE(Ads::load(&yes));
    EXPECT_FALSE(Ads::activate);
    // What is saved is the combined value, not the "true" that was loaded.
    EXPECT_EQ(Ads::serialize()["activate"], false);

    DebugParam::ads = true;
    EXPECT_TRUE(Ads::load(nullptr));  // no record: nothing changes
    EXPECT_FALSE(Ads::activate);
    // A value of the wrong type is refused, unlike a record that is absent.
    const nlohmann::ordered_json odd = {{"activate", "yes"}};
    EXPECT_FALSE(Ads::load(&odd));
}

TEST_F(AdsTest, EveryRewardedVideoEndsInOneFinalAnswer) {
    using V = std::vector<std::string>;
    const std::string failed(EEvent::AD_FAILED), finished(EEvent::AD_SUCCESS), rewarded(EEvent::V4VC_SUCCESS);
    struct Case {
        const char* name;
        std::string settings;
        int closeAfterMs;  // the player closes the video this long after it began; -1: never
        V heard;
    };
    // AD_SUCCESS only says that the video was played; the final answer is V4VC_SUCCESS or
    // AD_FAILED. That is why "refuse" hears both AD_SUCCESS and AD_FAILED.
    const Case cases[] = {
        {"watched to the end", R"({"video": {"outcome": "player"}})", -1, V{finished, rewarded}},
        {"success", R"({"video": {"outcome": "success"}})", -1, V{finished, rewarded}},
        {"fail", R"({"video": {"outcome": "fail"}})", -1, V{failed}},
        {"closed early", R"({"video": {"outcome": "player"}})", 4000, V{failed}},
        {"refuse", R"({"video": {"outcome": "refuse"}})", -1, V{finished, failed}},
        // No code at all, or only another network's: the time-out answers.
        {"silent", R"({"video": {"outcome": "silent"}})", -1, V{failed}},
        {"foreign", R"({"video": {"outcome": "foreign"}})", -1, V{failed}},
        // The video outlasts the time-out: what it says at its end is ignored.
        {"too late", R"({"video": {"outcome": "success", "lengthMs": 40000}})", -1, V{failed}},
    };
    for (const Case& c : cases) {
        answers.heard.clear();
        start(c.settings);
        // No video is available until the network's ready delay has passed.
        pass(services->settings().video.readyDelayMs);
        ASSERT_TRUE(Ads::videoActivated()) << c.name;
        ASSERT_TRUE(Ads::videoEggAvailable()) << c.name;
        ASSERT_TRUE(Ads::videoAvailable()) << c.name;
        EXPECT_TRUE(Ads::showV4VC()) << c.name;
        if (c.closeAfterMs >= 0) {
            pass(c.closeAfterMs);
            panels.pressClose();
        }
        // Long enough for the 30-second time-out and for the end of the 40-second video, so a late
        // second answer would be heard and fail the case.
        pass(50000);
        EXPECT_EQ(answers.heard, c.heard) << c.name << journal();
        Ads::reset();
    }
}

TEST_F(AdsTest, TheTimeOutAnswersASilentNetworkAfterThirtySecondsOfGameTime) {
    start(R"({"video": {"outcome": "silent"}})");
    pass(services->settings().video.readyDelayMs);
    Ads::showV4Life();
    // One step short of the time-out; the next 100 ms reach 30000 exactly, and that is enough.
    pass(29900);
    EXPECT_TRUE(answers.heard.empty());
    pass(100);
    EXPECT_EQ(answers.heard, std::vector<std::string>{std::string(EEvent::AD_FAILED)});
}

TEST_F(AdsTest, WithoutAVideoNetworkTheEggVideoFailsAtOnce) {
    start(R"({"video": {"supported": false}})");
    EXPECT_FALSE(Ads::videoActivated());
    EXPECT_TRUE(Ads::videoAvailable());  // as with no network: the continue offer shows no video button
    EXPECT_FALSE(Ads::videoEggAvailable());
    EXPECT_FALSE(Ads::showV4VC());
    // Heard without any time passing: the failure is sent from within showV4VC itself.
    EXPECT_EQ(answers.heard, std::vector<std::string>{std::string(EEvent::AD_FAILED)});
    EXPECT_TRUE(panels.opened.empty());
}

TEST_F(AdsTest, AVideoNotReadyYetIsNoEggVideo) {
    start();
    // The network is there, but no time has passed since start, so its video is not ready. This
    // tells the case apart from having no network, where videoActivated is false.
    EXPECT_TRUE(Ads::videoActivated());
    EXPECT_FALSE(Ads::videoAvailable());
    EXPECT_FALSE(Ads::showV4VC());
    EXPECT_EQ(answers.heard, std::vector<std::string>{std::string(EEvent::AD_FAILED)});
}

}  // namespace
}  // namespace tivela
