/*
 * Turns the program's argument strings into a CommandLine in two stages. A left-to-right pass
 * matches each flag exactly and checks its value with the small parsers above it; then, with all
 * flags known, combinations that contradict each other are refused and the screenshots are put in
 * tick order. The first problem ends parsing and travels back as text in the Result, so a caller
 * has to look at the error before the options. answerAtOnce turns that Result into an exit status,
 * or into none when the game should go on.
 */
#include "app/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>
#include <utility>

#include "base/FromChars.hpp"
#include "state/EStates.hpp"
#include "tools/DebugParam.hpp"

namespace tivela {

namespace {

constexpr double MAX_TEST_HEIGHT = 100000;  // design units either way

// Succeeds only when the number fills the whole text: "17" passes, while "17ms" stops at the "m",
// before the end, and is refused. Callers may use out only after true.
template <class N>
bool parseNumber(std::string_view text, N& out) {
    if (text.empty()) return false;
    const auto [end, ec] = fromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "17" or a pattern "17,17,16": whole milliseconds, each 1 or more.
bool parseFrameMs(std::string_view text, std::vector<int>& out) {
    // Drops the default 17,17,16, or the pattern of an earlier --frame-ms; otherwise the new times
    // would be appended to it.
    out.clear();
    while (true) {
        // Without a further comma substr takes the whole rest, which makes the last entry go
        // through the same check as the others.
        const auto comma = text.find(',');
        int ms = 0;
        if (!parseNumber(text.substr(0, comma), ms) || ms < 1 || ms > 10000) return false;
        out.push_back(ms);
        if (comma == std::string_view::npos) return true;
        // "17," leaves an empty text here, which the next round refuses, so a trailing or doubled
        // comma is an error and the list never ends up empty on success.
        text.remove_prefix(comma + 1);
    }
}

// "1280x720": each side 1 to 16384 pixels.
bool parseSize(std::string_view text, CommandLine::Size& out) {
    // Splits at the first x; "1280x720x2" hands "720x2" to the height, which fails on its leftover
    // characters.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    // Stored only once both sides have passed, so a refused size leaves the caller's value as it
    // was.
    out = {w, h};
    return true;
}

// "TICK:FILE.png".
bool parseScreenshot(std::string_view text, CommandLine::Screenshot& out) {
    // The first colon ends the tick, so the file name may contain colons itself: "0:C:/a.png" is
    // tick 0 and "C:/a.png".
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 >= text.size()) return false;
    long long tick = 0;
    if (!parseNumber(text.substr(0, colon), tick) || tick < 0) return false;
    out = {tick, std::filesystem::path(std::string(text.substr(colon + 1)))};
    // The comparison is case-sensitive, so "0:a.PNG" is refused. So is "0:.png", because a name
    // that is only a leading dot and letters has no extension. By now out is already filled, so it
    // counts only when this answers true.
    return out.file.extension() == ".png";
}

// The usage text and the --state error spell out the same names by hand; a new state has to be
// added there too.
bool knownState(std::string_view name) {
    return name == EStates::MENU || name == EStates::INGAME || name == EStates::END || name == EStates::TEST;
}

}  // namespace

// The defaults quoted here are plain text that repeats the member initialisers in the header, such
// as 1280x720 and 17,17,16, so the two have to change together.
std::string CommandLine::usage() {
    return "usage: tivela [--headless] [options]\n"
           "\n"
           "  (no flags)            open the game window\n"
           "  --headless            run the game with no window, on a virtual clock\n"
           "  --ticks N             run N ticks (tick 0 is the logo frame), then stop\n"
           "  --frame-ms MS[,MS..]  frame times of the virtual clock, repeated (default 17,17,16)\n"
           "  --seed N              seed of the random source (headless default 1; window: the clock)\n"
           "  --state NAME          state entered after start-up: menu, ingame, end, test (default menu)\n"
           "  --test-height Y       with --state test: hold the playground at world height Y (design\n"
           "                        units, negative is up: -2500 the clouds, -8500 space)\n"
           "  --profile-dir DIR     keep the profile in DIR (headless default: a fresh temporary folder)\n"
           "  --profile-copy DIR    start from a copy of the profile in DIR, never writing DIR\n"
           "  --script FILE         play the touches, mouse, keys and pad of FILE (docs/script.md)\n"
           "  --autoplay            a bot plays runs through the touch controls (the window closes after them)\n"
           "  --runs N              runs the bot plays before the game ends (default 1)\n"
           "  --report FILE.json    write a report of the run (see docs/report.md)\n"
           "  --screenshot T:F.png  save the frame drawn at tick T as a PNG (repeatable; ends a headless run)\n"
           "  --size WxH            screen size in pixels (default 1280x720; the window: where it was left)\n"
           "  --fullscreen          open the window full screen (F11 or Alt+Enter switch it at any time)\n"
           "  --font FILE           draw the game's text with this font file\n"
           "  --assets DIR          load art and sound from DIR instead of the built-in folder\n"
           "  --check-assets        load every art file and report what the game asks for but is missing\n"
           "  --mute                play without a sound device\n"
           "  --audio-out FILE.wav  headless: keep everything the sound device mixes in FILE.wav\n"
           "  --render-sounds DIR   write every sound of the game as DIR/<Class>.wav, to listen to\n"
           "  --bake-art DIR        write every art part's pixels into atlas pages and their index in DIR\n"
           "  --scale S             with --bake-art: pixels per design unit (1: a 720-pixel screen)\n"
           "  --version             the game's version\n"
           "  --help                this text\n";
}

// A repeated flag replaces its earlier value, except --screenshot, which adds one. --help does not
// stop the pass, so a bad flag after it still yields an error.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    CommandLine& o = r.options;
    // --runs 1 and --scale 1 equal the defaults, so the values alone can't show whether the flag
    // was given; the checks after the loop need to know.
    bool runsGiven = false;
    bool scaleGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument whatever it looks like, which lets "--test-height -2500" work,
        // and moves i past it so the loop doesn't read it as a flag. False when the flag came
        // last.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // Only a view into args, hence the copies into strings and paths below: the options may
        // outlive the arguments.
        std::string_view v;
        auto fail = [&](const std::string& what) {
            r.error = what;
            return r;
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--ticks") {
            long long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--ticks needs a whole number of ticks, 1 or more");
            o.ticks = n;
        } else if (flag == "--frame-ms") {
            // Parsed straight into the options, so a bad entry leaves a partial pattern there; the
            // error returned with it tells callers not to use it.
            if (!value(v) || !parseFrameMs(v, o.frameMs))
                return fail("--frame-ms needs milliseconds from 1 to 10000, e.g. 17 or 17,17,16");
        } else if (flag == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !parseNumber(v, seed)) return fail("--seed needs a whole number, 0 or more");
            // Stays unset without the flag, so an explicit 0 differs from no seed; the headless
            // runner turns only the latter into 1.
            o.seed = seed;
        } else if (flag == "--state") {
            if (!value(v) || !knownState(v)) return fail("--state needs one of: menu, ingame, end, test");
            o.state = std::string(v);
        } else if (flag == "--test-height") {
            double y = 0;
            // The finite check is needed for NaN, which compares false with the limit and would
            // otherwise pass.
            if (!value(v) || !parseNumber(v, y) || !std::isfinite(y) || std::abs(y) > MAX_TEST_HEIGHT)
                return fail("--test-height needs a height in design units, from -100000 to 100000");
            o.testHeight = y;
        } else if (flag == "--profile-dir") {
            if (!value(v) || v.empty()) return fail("--profile-dir needs a folder");
            o.profileDir = std::filesystem::path(std::string(v));
        } else if (flag == "--profile-copy") {
            if (!value(v) || v.empty()) return fail("--profile-copy needs a folder");
            o.profileCopy = std::filesystem::path(std::string(v));
        } else if (flag == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            o.script = std::filesystem::path(std::string(v));
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--runs") {
            if (!value(v) || !parseNumber(v, o.runs) || o.runs < 1)
                return fail("--runs needs a whole number of runs, 1 or more");
            runsGiven = true;
        } else if (flag == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file name");
            o.report = std::filesystem::path(std::string(v));
        } else if (flag == "--screenshot") {
            Screenshot shot;
            if (!value(v) || !parseScreenshot(v, shot))
                return fail("--screenshot needs TICK:FILE.png, e.g. 0:logo.png");
            o.screenshots.push_back(shot);
        } else if (flag == "--size") {
            if (!value(v) || !parseSize(v, o.size))
                return fail("--size needs WIDTHxHEIGHT in pixels, e.g. 1280x720");
            o.sizeGiven = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--font") {
            if (!value(v) || v.empty()) return fail("--font needs a font file");
            o.font = std::filesystem::path(std::string(v));
        } else if (flag == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            o.assets = std::filesystem::path(std::string(v));
        } else if (flag == "--check-assets") {
            o.checkAssets = true;
        } else if (flag == "--mute") {
            o.mute = true;
        } else if (flag == "--audio-out") {
            // The suffix test refuses an empty value as well.
            if (!value(v) || !std::string_view(v).ends_with(".wav")) return fail("--audio-out needs FILE.wav");
            o.audioOut = std::filesystem::path(std::string(v));
        } else if (flag == "--render-sounds") {
            if (!value(v) || v.empty()) return fail("--render-sounds needs a folder");
            o.renderSounds = std::filesystem::path(std::string(v));
        } else if (flag == "--bake-art") {
            if (!value(v) || v.empty()) return fail("--bake-art needs a folder");
            o.bakeArt = std::filesystem::path(std::string(v));
        } else if (flag == "--scale") {
            // Written as a negated range so that NaN, false in both comparisons, is refused;
            // "below 0.25 or above 4" would let it in.
            if (!value(v) || !parseNumber(v, o.scale) || !(o.scale >= 0.25 && o.scale <= 4))
                return fail("--scale needs pixels per design unit from 0.25 to 4, e.g. 1.5");
            scaleGiven = true;
        } else {
            return fail("unknown flag '" + flag + "' (try --help)");
        }
    }
    // Pairs are checked only after the loop, so the order in which flags are given doesn't matter.
    if (o.profileCopy && o.profileDir) {
        r.error = "--profile-copy and --profile-dir exclude each other: a copy keeps DIR unchanged";
        return r;
    }
    // The state defaults to "menu", so --test-height alone ends up here.
    if (o.testHeight && o.state != "test") {
        r.error = "--test-height places the playground: give --state test too";
        return r;
    }
    if (runsGiven && !o.autoplay) {
        r.error = "--runs counts the bot's runs: give --autoplay too";
        return r;
    }
    // Help is exempt: "--help --audio-out a.wav" still prints the usage.
    if (o.audioOut && !o.headless && !o.help) {
        r.error = "--audio-out works in headless runs only: add --headless";
        return r;
    }
    if (scaleGiven && !o.bakeArt) {
        r.error = "--scale is the bake's: give --bake-art too";
        return r;
    }
    if (o.audioOut && o.mute) {
        r.error = "--audio-out and --mute exclude each other: a muted game mixes nothing";
        return r;
    }
    // The headless runner walks this list once, forwards, and lastTickNeeded reads its end, so
    // both rely on the order. Stable keeps equal ticks as given: 5:a.png, 0:b.png, 5:c.png becomes
    // b, a, c.
    std::stable_sort(o.screenshots.begin(), o.screenshots.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.tick < b.tick; });
    return r;
}

// Relies on the order parse leaves. A sole screenshot at tick 0 answers 0, not none, and that is
// enough to end a headless run.
std::optional<long long> CommandLine::lastTickNeeded() const {
    if (screenshots.empty()) return std::nullopt;
    return screenshots.back().tick;
}

// An error wins over --help, and --help over --version. None means carry on, which is not the same
// as status 0.
std::optional<int> CommandLine::answerAtOnce(const Result& parsed, std::ostream& out, std::ostream& err) {
    if (!parsed.error.empty()) {
        err << "tivela: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.help) {
        out << usage();
        return 0;
    }
    if (parsed.options.version) {
        out << "tivela " << DebugParam::version << '\n';
        return 0;
    }
    return std::nullopt;
}

}  // namespace tivela
