// Any bytes as the player's profile file: the game must load a sane profile
// from them, keep the original, and save a record that loads back the same.
// Seeded with the damaged profiles of tests/fixtures/profiles/damaged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "support/HeadlessGame.hpp"
#include "support/ProfileCheck.hpp"
#include "tools/DebugParam.hpp"

namespace {

// The shipped build's start values, on a headless platform whose store is a
// fresh folder (put TMPDIR on a memory file system for speed). The store's
// notices of damaged files would flood the fuzzer's own report: they go.
struct ShippedGame {
    ShippedGame() {
        tivela::DebugParam::init();
        std::cerr.rdbuf(nullptr);
    }
    tivela::test::InstalledPlatform installed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ShippedGame game;
    const std::string problem =
        tivela::test::checkProfileFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "profile fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
