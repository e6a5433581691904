/*
 * Loads the game's real services.json together with an optional one in a scratch profile folder,
 * and checks the merged values or the error text. The fixture's load() writes the profile file and
 * then calls ServiceSettings::load, which fills the shared error string. A change to the shipped
 * file can therefore fail the first test.
 */
#include "platform/ServiceSettings.hpp"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

const std::filesystem::path GAME_SETTINGS = std::filesystem::path(TIVELA_ASSET_DIR) / "data" / "services.json";

class ServiceSettingsTest : public ::testing::Test {
protected:
    std::optional<ServiceSettings> load(const std::string& own) {
        // Cleared so that a message left by an earlier load cannot satisfy the checks of the next
        // one.
        error.clear();
        // Empty text writes nothing, so in a fresh folder the profile file is absent rather than
        // empty. Otherwise the temporary stream truncates the file and closes at the end of this
        // statement, before load reads it.
        if (!own.empty()) std::ofstream(file()) << own;
        return ServiceSettings::load(GAME_SETTINGS, file(), error);
    }
    std::filesystem::path file() const { return folder.path() / "services.json"; }
    test::ScratchFolder folder;
    std::string error;
};

TEST_F(ServiceSettingsTest, TheProfileFolderOverridesAnyKeyAndKeepsTheRest) {
    const auto game = load("");
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->video.outcome, "player");
    EXPECT_TRUE(game->analytics.enabled);
    EXPECT_FALSE(game->offerWall.enabled);
    EXPECT_EQ(game->games.missionIds[5], "tivela.missions100");

    const auto own = load(R"({"video": {"outcome": "silent", "timeoutMs": 5000}, "analytics": {"enabled": false},
                             "offerWall": {"offers": [7]}})");
    ASSERT_TRUE(own) << error;
    EXPECT_EQ(own->video.outcome, "silent");
    EXPECT_EQ(own->video.timeoutMs, 5000);
    // The override names other keys of the same "video" object, so objects must merge key by key
    // and not replace each other whole.
    EXPECT_EQ(own->video.lengthMs, game->video.lengthMs);
    EXPECT_FALSE(own->analytics.enabled);
    // A list is the exception: the profile's [7] replaces the game's list and is not appended to
    // it.
    EXPECT_EQ(own->offerWall.offers, std::vector<int>{7});
    EXPECT_EQ(own->offerWall.secretKey, game->offerWall.secretKey);
}

TEST_F(ServiceSettingsTest, ABadFileIsOneLineNamingTheKeyNeverAValue) {
    struct Case {
        std::string text;
        std::string says;
    };
    // The expected texts are parts of the message, so a message may say more, such as the choices
    // after "must be one of".
    const Case cases[] = {
        {"{\"video\": ", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"video": {"outcom": "fail"}})", "unknown key video.outcom"},
        {R"({"vidéo": {}})", "unknown key vidéo"},
        {R"({"video": {"readyDelayMs": "soon"}})", "video.readyDelayMs must be a whole number"},
        {R"({"video": {"readyDelayMs": -2}})", "video.readyDelayMs must be a whole number of milliseconds"},
        {R"({"video": {"outcome": "maybe"}})", "video.outcome must be one of"},
        {R"({"games": {"signIn": "later"}})", "games.signIn must be one of"},
        {R"({"offerWall": {"secretKey": 42}})", "offerWall.secretKey must be text"},
        {R"({"offerWall": {"offers": [0]}})", "offerWall.offers must list"},
        {R"({"analytics": true})", "analytics must be an object"},
    };
    // Every case reuses the one profile file, each load overwriting the text of the case before.
    for (const Case& c : cases) {
        EXPECT_FALSE(load(c.text)) << c.text;
        EXPECT_NE(error.find(file().string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The message may name the key secretKey but must not quote a value, neither from the
        // profile nor from the game's own file.
        EXPECT_EQ(error.find("secret-"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tivela
