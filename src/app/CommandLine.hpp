#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tivela {

// The program's flags. `parse` never exits: it answers the options, or the
// one line to print before leaving with status 2.
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<long long> ticks;
    std::vector<int> frameMs{17, 17, 16};
    std::uint64_t seed = 1;
    std::string state = "menu";
    std::optional<std::filesystem::path> profileDir;
    std::optional<std::filesystem::path> report;

    struct Result;
    static Result parse(const std::vector<std::string>& args);
    static std::string usage();
};

struct CommandLine::Result {
    CommandLine options;
    std::string error;  // empty when the arguments were good
};

}  // namespace tivela
