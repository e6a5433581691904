#include "assets/AssetRoot.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TemporaryFolder.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

// An unpacked package: <prefix>/games/tivela beside <prefix>/share/games/tivela.
TEST(AssetRootTest, AnInstalledBinaryReadsItsOwnFolderAndOtherwiseTheBuiltOne) {
    TemporaryFolder prefix("tivela-root-test");
    ASSERT_FALSE(prefix.path().empty());
    const fs::path binary = prefix.path() / "games" / "tivela";
    const fs::path installed = prefix.path() / "share" / "games" / "tivela";
    const fs::path built = "/source/assets";
    fs::create_directories(binary.parent_path());

    // No installed folder: a binary in its build tree.
    EXPECT_EQ(AssetRoot::find(binary, "../share/games/tivela", built), built);
    // A folder there without art is not the game's.
    fs::create_directories(installed / "data");
    EXPECT_EQ(AssetRoot::find(binary, "../share/games/tivela", built), built);
    fs::create_directories(installed / "art");
    EXPECT_EQ(AssetRoot::find(binary, "../share/games/tivela", built), installed);
}

// The suite runs from the build tree, where the game reads the source's assets.
TEST(AssetRootTest, TheBuildTreeReadsTheSourceAssets) {
    EXPECT_EQ(AssetRoot::standard(), fs::path(TIVELA_ASSET_DIR));
}

}  // namespace
}  // namespace tivela
