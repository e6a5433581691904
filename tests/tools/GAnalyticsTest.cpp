/*
 * Runs the analytics tracker on a headless platform and checks the JSON lines it leaves in a
 * scratch folder. The tracker is static, so launch() closes it, replaces the platform, copies the
 * enabled setting into DebugParam and calls init() again. Messages reach the in-memory journal and
 * a buffer, and the buffer reaches the file when platform time advances or close() is called. The
 * tests therefore move time or close before they read lines().
 */
#include "tools/GAnalytics.hpp"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/DebugParam.hpp"

namespace tivela {
namespace {

using Json = nlohmann::json;

class GAnalyticsTest : public ::testing::Test {
protected:
    void TearDown() override {
        GAnalytics::close();
        GAnalytics::clearJournal();
        // The flag is static and launch() may have cleared it from the settings, so it is put back
        // for tests that run later.
        DebugParam::analytics = true;
    }
    // A launch with these settings over the game's; analytics as DebugParam's set-up leaves it.
    void launch(const std::string& settings = {}) {
        // close() runs while the previous platform still exists. The journal is emptied before
        // init(), because init() itself records the "Launch" view that the tests count as the
        // first message.
        GAnalytics::close();
        installed.reset();
        HeadlessPlatform::Options options;
        options.profileDir = folder.path();
        installed = std::make_unique<test::InstalledPlatform>(options, settings);
        DebugParam::analytics = installed->services->settings().analytics.enabled;
        GAnalytics::clearJournal();
        GAnalytics::init();
    }
    std::filesystem::path file() const { return folder.path() / "analytics.jsonl"; }
    std::vector<Json> lines() const {
        std::vector<Json> parsed;
        std::ifstream in(file());
        for (std::string line; std::getline(in, line);) parsed.push_back(Json::parse(line));  // throws if not JSON
        return parsed;
    }

    // Declared before the platform and so destroyed after it: the folder is still there while the
    // platform shuts down.
    test::ScratchFolder folder;
    std::unique_ptr<test::InstalledPlatform> installed;
};

TEST_F(GAnalyticsTest, EveryMessageIsOneJsonLineWrittenWithinASecond) {
    launch();
    installed->platform.advance(250);
    GAnalytics::trackEventWithValue("mission", "levelUp", 250);
    GAnalytics::trackEvent("continue", "useSeed");
    GAnalytics::trackEventWithLabel("shop", "click", "a \"quoted\"\nname");
    EXPECT_FALSE(std::filesystem::exists(file()));  // buffered
    installed->platform.advance(1000);
    const std::vector<Json> written = lines();
    // Four lines are the "Launch" view and three events. The value 250 comes out as the string
    // label "250", and the line break inside the last label must be escaped, or lines() would
    // split that message and fail to parse it.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], (Json{{"t", 0}, {"kind", "view"}, {"name", "Launch"}}));
    EXPECT_EQ(written[1], (Json{{"t", 250}, {"kind", "event"}, {"category", "mission"}, {"action", "levelUp"},
                                {"label", "250"}}));
    EXPECT_EQ(written[2], (Json{{"t", 250}, {"kind", "event"}, {"category", "continue"}, {"action", "useSeed"}}));
    EXPECT_EQ(written[3]["label"], "a \"quoted\"\nname");

    GAnalytics::trackView("ingame");
    GAnalytics::close();  // the program's exit writes what waits
    EXPECT_EQ(lines().size(), 5u);
    EXPECT_EQ(GAnalytics::journal().size(), 5u);
}

TEST_F(GAnalyticsTest, SwitchedOffInTheSettingsThereIsNoFileAndNoMessage) {
    launch(R"({"analytics": {"enabled": false}})");
    GAnalytics::trackEvent("continue", "useSeed");
    GAnalytics::close();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(GAnalytics::journal().empty());
    EXPECT_EQ(installed->services->journal().entries().size(), 0u);  // no tracker was even opened
}

TEST_F(GAnalyticsTest, PastOneMebibyteTheFileMakesWayForANewOne) {
    launch();
    {
        // The inner scope closes the stream, so all the bytes are on disk before the tracker
        // writes. "Launch" is still buffered at this point, which is why it lands in the new file
        // with the event.
        std::ofstream big(file());
        big << std::string(LocalAnalytics::ROTATE_BYTES, 'x');
    }
    GAnalytics::trackEvent("continue", "useVideo");
    GAnalytics::close();
    std::filesystem::path older = file();
    older += ".1";
    EXPECT_EQ(std::filesystem::file_size(older), LocalAnalytics::ROTATE_BYTES);
    ASSERT_EQ(lines().size(), 2u);  // "Launch" and the event, in the new file
    EXPECT_EQ(lines()[1]["action"], "useVideo");
}

}  // namespace
}  // namespace tivela
