#include <gtest/gtest.h>

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"

namespace tivela {
namespace {

// The game's own art against what its modules declare they use.
TEST(AssetCatalogueTest, EveryDeclaredClassLoadsWithWhatItIsAskedFor) {
    AssetLibrary library;
    library.loadAll();
    ASSERT_EQ(library.error(), "");
    ASSERT_FALSE(AssetRegistry::needs().empty());
    std::string missing;
    for (const std::string& line : AssetRegistry::checkAll(library)) missing += line + "\n";
    EXPECT_EQ(missing, "");
}

}  // namespace
}  // namespace tivela
