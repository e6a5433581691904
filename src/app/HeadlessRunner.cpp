#include "app/HeadlessRunner.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "app/Autoplayer.hpp"
#include "app/GameSession.hpp"
#include "app/InputScript.hpp"
#include "app/ProfileCopy.hpp"
#include "app/RunReport.hpp"
#include "models/RunStats.hpp"
#include "display/PngFile.hpp"
#include "platform/Renderer.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "state/list/TestState.hpp"
#include "tools/EventManager.hpp"

namespace tivela {

namespace {

using WallClock = std::chrono::steady_clock;

double microsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::micro>(WallClock::now() - start).count();
}

bool prepareFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

// Saves the frame just drawn.
bool saveScreenshot(Renderer& renderer, const std::filesystem::path& file) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = renderer.readBack(width, height);
    // Never half a picture under the name asked for (a full disk): written aside, then renamed.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code ec;
    if (width > 0 && writePng(temporary, pixels.data(), width, height, width * 4)) {
        std::filesystem::rename(temporary, file, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(temporary, ec);
    return false;
}

// What the flags ask of the ticks after tick 0: the scripted input and the
// bot's touches, queued before each frame, and the last tick some flag needs.
struct TickWork {
    InputScript* script = nullptr;
    Autoplayer* bot = nullptr;
    std::optional<long long> ticks;     // --ticks: exactly this many
    std::optional<long long> lastTick;  // otherwise: until this tick and the bot's runs are done
    // A bot whose runs never end stops the run here.
    long long botLimit = 0;

    bool more(long long tick) const {
        if (ticks) return tick < *ticks;
        if (lastTick && tick <= *lastTick) return true;
        return bot && !bot->done() && tick < botLimit;
    }
};

// What the ticks leave to judge the run by once the game is gone.
struct TicksPlayed {
    bool screenshotsSaved = true;
    bool botDone = false;  // read while the game stood: its states go with it
};

// Tick 0 places Main and draws the logo frame while the clock stands still;
// every later tick is one frame of the pattern.
TicksPlayed playTicks(const CommandLine& options, const TickWork& work, HeadlessPlatform& platform,
                      RunReport& report) {
    auto shot = options.screenshots.begin();
    TicksPlayed played;
    // Only the frames kept are drawn: nothing in the game reads the pictures.
    auto drawIfKept = [&](long long tick) {
        platform.setDrawing(shot != options.screenshots.end() && shot->tick == tick);
    };
    auto takeScreenshots = [&](long long tick) {
        for (; shot != options.screenshots.end() && shot->tick == tick; ++shot) {
            if (saveScreenshot(*platform.renderer(), shot->file)) continue;
            std::cerr << "tivela: could not write the screenshot " << shot->file << '\n';
            played.screenshotsSaved = false;
        }
        if (Renderer* renderer = platform.renderer()) platform.frameLog().addSent(renderer->takeStats());
    };
    report.setTick(0);
    TestState::height = options.testHeight;
    drawIfKept(0);
    GameSession game(options.size.width, options.size.height, options.state);
    game.endFirstFrame();
    takeScreenshots(0);
    report.tickRan();
    for (long long tick = 1; work.more(tick); ++tick) {
        report.setTick(tick);
        if (work.script) work.script->queue(tick, platform, options.size.width, options.size.height);
        if (work.bot) work.bot->play(platform);
        drawIfKept(tick);
        const auto start = WallClock::now();
        platform.frame();
        if (tick == 1) {
            report.setStartupMillis(report.millisSinceStart());
            platform.frameLog().enable();
        } else {
            report.addTickMicros(microsSince(start));
        }
        report.frameEnded();
        takeScreenshots(tick);
    }
    report.stopRecording(game.services(), platform.frameLog(),
                         static_cast<long long>(options.size.width) * options.size.height);
    played.botDone = work.bot && work.bot->done();
    return played;
}

bool folderOf(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::absolute(file).parent_path(), ec);
}

}  // namespace

int HeadlessRunner::run(const CommandLine& options, const OffscreenRendererFactory& makeRenderer) {
    if (const std::string problem = GameSession::applyOptions(options); !problem.empty()) {
        std::cerr << "tivela: " << problem << '\n';
        return 2;
    }
    std::optional<InputScript> script;
    if (options.script) {
        InputScript::Result loaded = InputScript::load(*options.script);
        if (!loaded.error.empty()) {
            std::cerr << "tivela: " << loaded.error << '\n';
            return 2;
        }
        script = std::move(loaded.script);
    }
    TickWork work;
    work.ticks = options.ticks;
    work.lastTick = options.lastTickNeeded();
    if (script && script->lastTick())
        work.lastTick = std::max(work.lastTick.value_or(0), *script->lastTick());
    if (!work.ticks && !work.lastTick && !options.autoplay) {
        std::cerr << "tivela: nothing would end this headless run: give --ticks N, --screenshot, --script "
                     "or --autoplay\n";
        return 2;
    }
    if (options.report && !folderOf(*options.report)) {
        std::cerr << "tivela: cannot write the report " << *options.report << ": no such folder\n";
        return 2;
    }
    for (const auto& shot : options.screenshots) {
        if (!folderOf(shot.file)) {
            std::cerr << "tivela: cannot write the screenshot " << shot.file << ": no such folder\n";
            return 2;
        }
    }
    // Without a folder the headless platform keeps the profile in a fresh one of its own.
    if (options.profileDir && !prepareFolder(*options.profileDir)) {
        std::cerr << "tivela: cannot use the profile folder " << *options.profileDir << '\n';
        return 2;
    }
    // Outlives the game, which saves into it when it closes.
    std::optional<ProfileCopy> copy;
    if (options.profileCopy) {
        copy.emplace(*options.profileCopy);
        if (!copy->error().empty()) {
            std::cerr << "tivela: " << copy->error() << '\n';
            return 2;
        }
    }
    std::unique_ptr<Renderer> renderer;
    if (!options.screenshots.empty()) {
        renderer = makeRenderer ? makeRenderer(options.size.width, options.size.height) : nullptr;
        if (!renderer) {
            std::cerr << "tivela: no offscreen renderer could be made for the screenshots\n";
            return 2;
        }
    }

    HeadlessPlatform::Options platformOptions;
    platformOptions.width = options.size.width;
    platformOptions.height = options.size.height;
    platformOptions.seed = options.seed.value_or(1);
    platformOptions.frameMs = options.frameMs;
    if (options.profileDir) platformOptions.profileDir = *options.profileDir;
    if (copy) platformOptions.profileDir = copy->folder();
    platformOptions.renderer = renderer.get();
    platformOptions.audio = !options.mute;
    if (options.audioOut && !folderOf(*options.audioOut)) {
        std::cerr << "tivela: cannot write the sound " << *options.audioOut << ": no such folder\n";
        return 2;
    }
    HeadlessPlatform platform(platformOptions);
    if (options.audioOut && !platform.headlessAudio().record(*options.audioOut)) {
        std::cerr << "tivela: cannot write the sound " << *options.audioOut << '\n';
        return 2;
    }
    Platform::install(&platform);
    RunReport report;
    report.startRecording();
    std::optional<Autoplayer> bot;
    if (options.autoplay) {
        bot.emplace(platformOptions.seed, options.runs);
        work.bot = &*bot;
        work.botLimit = static_cast<long long>(options.runs) * Autoplayer::MAX_TICKS_PER_RUN;
    }
    work.script = script ? &*script : nullptr;
    TicksPlayed played;
    std::string failure;
    try {
        played = playTicks(options, work, platform, report);
    } catch (const std::exception& e) {
        failure = e.what();
        GameSession::tellFailure(failure);
    }
    EventManager::setObserver(nullptr);
    Platform::install(nullptr);
    const bool soundWritten = platform.headlessAudio().finishRecording();
    if (!failure.empty()) return 2;

    if (!soundWritten) {
        std::cerr << "tivela: could not write the sound " << *options.audioOut << '\n';
        return 1;
    }
    if (options.report && !report.write(*options.report)) {
        std::cerr << "tivela: could not write the report " << *options.report << '\n';
        return 1;
    }
    if (bot && !work.ticks && !played.botDone) {
        std::cerr << "tivela: the bot finished " << RunStats::finished.size() << " of " << options.runs
                  << " runs before the limit of " << Autoplayer::MAX_TICKS_PER_RUN << " ticks a run\n";
        return 1;
    }
    // Progress that could not be kept (told on stderr when it failed) is no success.
    if (platform.store().lastWriteFailed()) return 1;
    return played.screenshotsSaved ? 0 : 1;
}

}  // namespace tivela
