#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tivela {

// The program's flags. `parse` never exits: it answers the options, or the
// one line to print before leaving with status 2.
struct CommandLine {
    struct Size {
        int width = 1280;
        int height = 720;
        bool operator==(const Size&) const = default;
    };
    struct Screenshot {
        long long tick = 0;
        std::filesystem::path file;
        bool operator==(const Screenshot&) const = default;
    };

    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkAssets = false;
    bool fullscreen = false;
    Size size;
    bool sizeGiven = false;  // --size: the window opens at it, not where it was left
    std::vector<Screenshot> screenshots;  // in tick order
    std::optional<std::filesystem::path> font;
    std::optional<std::filesystem::path> assets;
    std::optional<long long> ticks;
    std::vector<int> frameMs{17, 17, 16};
    std::optional<std::uint64_t> seed;  // headless default 1; the window seeds from the clock
    std::string state = "menu";
    // The playground's height, design units (negative is up); none: the lower border.
    std::optional<double> testHeight;
    std::optional<std::filesystem::path> profileDir;
    // Played from a copy that the run may change; the folder itself is never written.
    std::optional<std::filesystem::path> profileCopy;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> script;  // timed input, docs/script.md
    bool mute = false;
    // Headless: every sample the sound device mixes, as a WAV file.
    std::optional<std::filesystem::path> audioOut;
    // Writes every sound as a WAV file in this folder, then exits.
    std::optional<std::filesystem::path> renderSounds;
    // Bakes every art part's pixels at `scale` into this folder, then exits.
    std::optional<std::filesystem::path> bakeArt;
    double scale = 1;
    bool autoplay = false;
    int runs = 1;  // the bot's runs

    struct Result;
    static Result parse(const std::vector<std::string>& args);
    static std::string usage();
    // What is answered before any game starts: a bad command line (its line on `err`, status 2), --help and
    // --version (on `out`, status 0); none for a command line that plays.
    static std::optional<int> answerAtOnce(const Result& parsed, std::ostream& out, std::ostream& err);
    // The last tick some flag needs (a screenshot), or none: what ends a headless run without --ticks.
    std::optional<long long> lastTickNeeded() const;
};

struct CommandLine::Result {
    CommandLine options;
    std::string error;  // empty when the arguments were good
};

}  // namespace tivela
