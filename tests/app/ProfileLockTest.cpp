#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSession.hpp"
#include "models/Player.hpp"
#include "platform/ProfileLock.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::contentOf;

// A game plays on a profile folder while a second one is started on it: the
// second says so and stops with status 2 before writing anything; the first
// keeps the folder and saves its progress whole.
TEST(ProfileLock, ASecondGameOnOneFolderStopsWithoutWriting) {
    test::ScratchFolder scratch{"tivela-lock"};
    const fs::path folder = scratch.path();
    const fs::path record = folder / "player.json";
    HeadlessPlatform::Options options;
    options.profileDir = folder;
    auto first = std::make_unique<test::HeadlessGame>(options);
    first->frame(25);
    Player::coins = 321;
    ASSERT_TRUE(Player::save());
    const std::string saved = contentOf(record);
    Player::coins = 777;  // progress not saved yet

    {
        SCOPED_TRACE("the same program, in the window's way");
        HeadlessPlatform second(options);
        Platform::install(&second);
        std::string why;
        try {
            GameSession session(1280, 720);
        } catch (const std::runtime_error& e) {
            why = e.what();
            GameSession::tellFailure(why);
        }
        Platform::install(&first->platform);
        EXPECT_NE(why.find("another game is running on the profile in " + folder.string()), std::string::npos)
            << why;
        ASSERT_EQ(second.headlessDisplay().errors.size(), 1u);
        EXPECT_EQ(second.headlessDisplay().errors[0], why);
    }
    {
        SCOPED_TRACE("another process");
        const fs::path errors = folder.parent_path() / (folder.filename().string() + ".stderr");
        const std::string command = std::string(TIVELA_BINARY) + " --headless --ticks 30 --profile-dir " +
                                    folder.string() + " 2>" + errors.string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
        EXPECT_NE(contentOf(errors).find("another game is running on the profile"), std::string::npos)
            << contentOf(errors);
        fs::remove(errors);
    }
    EXPECT_EQ(contentOf(record), saved) << "the second games wrote nothing";
    EXPECT_FALSE(fs::exists(folder / "player.json.bak"));

    first.reset();  // quitting saves
    const auto stored = nlohmann::json::parse(contentOf(record));
    EXPECT_EQ(stored["player"]["coins"], 777);
    EXPECT_EQ(nlohmann::json::parse(contentOf(folder / "player.json.bak"))["player"]["coins"], 321);

    // Once the first game is gone the folder is free again.
    EXPECT_EQ(ProfileLock(folder).error(), "");
}

}  // namespace
}  // namespace tivela
