// Any bytes as the games service's record, games.json: the stand-in must read
// something sane from them, keep the original, and write a record that reads
// back the same. Seeded with fuzz/corpus/games.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "support/GamesCheck.hpp"
#include "support/HeadlessGame.hpp"

namespace {

// A headless platform whose store is a fresh folder (put TMPDIR on a memory
// file system for speed). The store's notices of damaged files would flood
// the fuzzer's own report: they go.
struct Platform {
    Platform() { std::cerr.rdbuf(nullptr); }
    tivela::test::InstalledPlatform installed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform platform;
    const std::string problem =
        tivela::test::checkGamesFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "games fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
