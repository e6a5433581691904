/*
 * Loads the fixture art into an AssetLibrary, then hands AssetRegistry::check a list of needs,
 * some met and some not, and compares the complaints with one expected list. The load must end
 * without an error first, or the complaints would tell of a failed load and not of the needs.
 */
#include "assets/AssetRegistry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"

namespace tivela {
namespace {

TEST(AssetRegistryTest, ReportsEachMissingClassPartAndFrame) {
    AssetLibrary library;
    library.setFolder(TIVELA_SOURCE_DIR "/tests/fixtures");
    library.loadAll();
    ASSERT_EQ(library.error(), "");
    const std::vector<AssetRegistry::Need> needs = {
        // All there: "spark" only on frame 2, "wave/Hand" inside a sequence.
        {"Button", {"label0", "spark"}, {{"", 3, {"up", "over", "down"}}}},
        {"Figure", {"wave/Hand"}, {{"wave", 3, {}}, {"wave/Hand", 2, {}}}},
        {"Badge", {"icon"}, {{"glow", 2, {"lit"}}}},
        // Missing.
        {"Crate", {}, {}},
        {"Panel", {"bg", "sun", "bg/ray"}, {{"", 2, {}}}},
        {"Button", {}, {{"", 0, {"pressed"}}, {"label0", 1, {}}, {"halo", 1, {}}}},
    };
    // The order is part of the check. Complaints follow the order of the needs, and within one
    // need the missing parts come before the frame faults: for the last "Button", "halo" is told
    // first though it stands last. An empty clip path means the class itself, and a met need adds
    // no line.
    EXPECT_EQ(AssetRegistry::check(library, needs), (std::vector<std::string>{
                                                        "Crate: no art file Crate.svg",
                                                        "Panel: no part \"sun\"",
                                                        "Panel: no part \"bg/ray\"",
                                                        "Panel: 1 frames, 2 asked for",
                                                        "Button: no part \"halo\"",
                                                        "Button: no frame labelled \"pressed\"",
                                                        "Button part \"label0\": not a clip with frames",
                                                    }));
}

}  // namespace
}  // namespace tivela
