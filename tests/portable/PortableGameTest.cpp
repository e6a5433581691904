#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/PictureDifference.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

// This build (art from the atlas, text from FreeType) plays the same game as
// the default build beside it: the same report, and pictures that differ only
// where the baked pixels are resampled and glyph edges fall.
TEST(PortableGameTest, PlaysAndLooksAsTheDefaultBuild) {
    test::ScratchFolder folder("tivela-portable");
    struct Shot {
        int tick;
        const char* name;
    };
    const Shot shots[] = {{0, "logo"}, {240, "menu"}, {1500, "run"}};
    for (const auto& [binary, build] : {std::pair{TIVELA_BINARY, "portable"}, {TIVELA_DEFAULT_BINARY, "default"}}) {
        std::string command = std::string(binary) + " --headless --seed 7 --autoplay --runs 1 --mute --report " +
                              (folder.path() / (std::string(build) + ".json")).string();
        for (const Shot& s : shots)
            command += " --screenshot " + std::to_string(s.tick) + ":" +
                       (folder.path() / (std::string(build) + "-" + s.name + ".png")).string();
        ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    }
    auto report = [&](const char* build) {
        nlohmann::json r = nlohmann::json::parse(std::ifstream(folder.path() / (std::string(build) + ".json")));
        r.erase("timing");
        return r;
    };
    EXPECT_EQ(report("portable"), report("default"));
    for (const Shot& s : shots) {
        const test::PictureDifference d = test::differenceOf(folder.path() / (std::string("portable-") + s.name + ".png"),
                                                             folder.path() / (std::string("default-") + s.name + ".png"));
        ASSERT_TRUE(d.comparable) << s.name;
        EXPECT_LT(d.meanError, 1.0) << s.name;
        EXPECT_LT(d.shareOff, 0.01) << s.name;
    }
}

}  // namespace
}  // namespace tivela
