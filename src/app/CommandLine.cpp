#include "app/CommandLine.hpp"

#include <charconv>
#include <string_view>

#include "state/EStates.hpp"

namespace tivela {

namespace {

template <class N>
bool parseNumber(std::string_view text, N& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "17" or a pattern "17,17,16": whole milliseconds, each 1 or more.
bool parseFrameMs(std::string_view text, std::vector<int>& out) {
    out.clear();
    while (true) {
        const auto comma = text.find(',');
        int ms = 0;
        if (!parseNumber(text.substr(0, comma), ms) || ms < 1 || ms > 10000) return false;
        out.push_back(ms);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool knownState(std::string_view name) {
    return name == EStates::MENU || name == EStates::INGAME || name == EStates::END || name == EStates::TEST;
}

}  // namespace

std::string CommandLine::usage() {
    return "usage: tivela [--headless] [options]\n"
           "\n"
           "  (no flags)            open the game window\n"
           "  --headless            run the game with no window, on a virtual clock\n"
           "  --ticks N             run N ticks (tick 0 is the logo frame), then stop\n"
           "  --frame-ms MS[,MS..]  frame times of the virtual clock, repeated (default 17,17,16)\n"
           "  --seed N              seed of the random source (default 1)\n"
           "  --state NAME          state entered after start-up: menu, ingame, end, test (default menu)\n"
           "  --profile-dir DIR     keep the profile in DIR (headless default: a fresh temporary folder)\n"
           "  --report FILE.json    write a report of the run (see docs/report.md)\n"
           "  --help                this text\n";
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string_view v;
        auto fail = [&](const std::string& what) {
            r.error = what;
            return r;
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--ticks") {
            long long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--ticks needs a whole number of ticks, 1 or more");
            o.ticks = n;
        } else if (flag == "--frame-ms") {
            if (!value(v) || !parseFrameMs(v, o.frameMs))
                return fail("--frame-ms needs milliseconds from 1 to 10000, e.g. 17 or 17,17,16");
        } else if (flag == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed)) return fail("--seed needs a whole number, 0 or more");
        } else if (flag == "--state") {
            if (!value(v) || !knownState(v)) return fail("--state needs one of: menu, ingame, end, test");
            o.state = std::string(v);
        } else if (flag == "--profile-dir") {
            if (!value(v) || v.empty()) return fail("--profile-dir needs a folder");
            o.profileDir = std::filesystem::path(std::string(v));
        } else if (flag == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file name");
            o.report = std::filesystem::path(std::string(v));
        } else {
            return fail("unknown flag '" + flag + "' (try --help)");
        }
    }
    return r;
}

}  // namespace tivela
