#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

// Every outside service is a local stand-in: a whole game with all of them on
// makes no Internet socket. Debian's strace watches the program's network calls.
TEST(NoNetwork, AGameWithEveryStandInOnOpensNoInternetSocket) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    test::ScratchFolder folder;
    std::ofstream(folder.path() / "services.json")
        << R"({"offerWall": {"enabled": true}, "rewardsButton": {"enabled": true}})";
    const std::string trace = (folder.path() / "trace.txt").string();
    // LeakSanitizer cannot run under a tracer: a sanitized build checks its leaks elsewhere.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=network -o " + trace + " " +
                                TIVELA_BINARY +
                                " --headless --autoplay --runs 2 --profile-dir " + folder.path().string() +
                                " >/dev/null 2>" + (folder.path() / "stderr.txt").string();
    const int status = std::system(command.c_str());
    const std::string errors = test::contentOf(folder.path() / "stderr.txt");
    if (errors.find("Operation not permitted") != std::string::npos) GTEST_SKIP() << "no tracing here: " << errors;
    ASSERT_EQ(status, 0) << errors;
    const std::string calls = test::contentOf(trace);
    EXPECT_EQ(calls.find("AF_INET"), std::string::npos) << calls;  // AF_INET6 too
}

}  // namespace
}  // namespace tivela
