#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/GameSession.hpp"
#include "assets/AssetLibrary.hpp"
#include "support/ArtFolder.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::contentOf;

struct MissingArt {
    const char* removed;
    const char* told;  // what the one line on stderr names
};

class MissingArtAtStart : public testing::TestWithParam<MissingArt> {};

// The game's art with one file taken away: the start stops with status 2 and
// a line that names the file and the part, and the profile is not touched.
TEST_P(MissingArtAtStart, StopsTheStartNamingTheFileAndThePart) {
    const MissingArt& missing = GetParam();
    const test::ArtFolder art{test::ArtFolder::gameAssets()};
    art.remove(missing.removed);
    test::ScratchFolder scratch{"tivela-missing-art"};
    const fs::path profile = scratch.path() / "profile";
    const fs::path errors = scratch.path() / "stderr.txt";
    const std::string command = std::string(TIVELA_BINARY) + " --headless --ticks 30 --assets " +
                                art.path().string() + " --profile-dir " + profile.string() + " 2>" +
                                errors.string();
    const int status = std::system(command.c_str());
    const std::string told = contentOf(errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status << '\n' << told;
    EXPECT_NE(told.find(missing.told), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_FALSE(fs::exists(profile / "player.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingArtAtStart,
    testing::Values(
        // A class the cubes of the run are made of (also held by a panel's art).
        MissingArt{"CoinAsset.svg", "\"CoinAsset\" names no art file"},
        // The hero's keyed animation: his figure would stand in one pose.
        MissingArt{"HeroAnimAsset.json", "HeroAnimAsset: no part \"run/LArm\" (and 22 more"},
        // Art only the first frame shows.
        MissingArt{"LogoAsset.svg", "LogoAsset: no art file LogoAsset.svg"},
        // Art of a run nothing else holds.
        MissingArt{"ObstacleAsset.svg", "ObstacleAsset: no art file ObstacleAsset.svg"}),
    [](const auto& info) {
        std::string name = info.param.removed;
        return name.substr(0, name.find('.')) + (name.ends_with(".json") ? "Timeline" : "");
    });

// In the window the art is read over the first ticks: the tick that finds a
// part missing raises the same error, which the window shows before it closes.
TEST(MissingArtInTheWindow, ReadOverTicksTheStartIsRefusedAndTold) {
    const test::ArtFolder art{test::ArtFolder::gameAssets()};
    art.remove("HeroAnimAsset.json");
    test::InstalledPlatform installed;
    AssetLibrary::instance().setFolder(art.path());
    std::string why;
    try {
        GameSession session(1280, 720, "menu", GameSession::ArtLoading::ON_TICKS);
        for (int i = 0; i < 200 && !session.started(); ++i) installed.platform.frame(17);
    } catch (const std::runtime_error& e) {
        why = e.what();
        GameSession::tellFailure(why);
    }
    AssetLibrary::instance().setFolder(test::ArtFolder::gameAssets());
    EXPECT_NE(why.find("the art in " + (art.path() / "art").string() + " lacks what the game needs"),
              std::string::npos)
        << why;
    ASSERT_EQ(installed.platform.headlessDisplay().errors.size(), 1u);
    EXPECT_EQ(installed.platform.headlessDisplay().errors[0], why);
}

}  // namespace
}  // namespace tivela
