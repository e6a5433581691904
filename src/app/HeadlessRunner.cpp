#include "app/HeadlessRunner.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/GameSession.hpp"
#include "app/RunReport.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "tools/EventManager.hpp"

namespace tivela {

namespace {

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;

using WallClock = std::chrono::steady_clock;

double microsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::micro>(WallClock::now() - start).count();
}

// A fresh folder for a run that was given none; removed when the run ends,
// so a headless run never touches a player's profile.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tivela-profile-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

bool prepareFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

bool writeReport(const std::filesystem::path& file, const RunReport& report) {
    std::ofstream out(file);
    out << report.toJson().dump(2) << '\n';
    out.close();
    return static_cast<bool>(out);
}

// Tick 0 places Main and draws the logo frame while the clock stands still;
// every later tick is one frame of the pattern.
void playTicks(long long ticks, const std::string& state, HeadlessPlatform& platform, RunReport& report) {
    const auto startup = WallClock::now();
    report.setTick(0);
    GameSession game(SCREEN_WIDTH, SCREEN_HEIGHT, state);
    game.endFirstFrame();
    report.tickRan();
    for (long long tick = 1; tick < ticks; ++tick) {
        report.setTick(tick);
        const auto start = WallClock::now();
        platform.frame();
        if (tick == 1) report.setStartupMillis(microsSince(startup) / 1000.0);
        else report.addTickMicros(microsSince(start));
        report.tickRan();
    }
}

}  // namespace

int HeadlessRunner::run(const CommandLine& options) {
    if (!options.ticks) {
        std::cerr << "tivela: nothing would end this headless run: give --ticks N\n";
        return 2;
    }
    if (options.report) {
        const auto parent = std::filesystem::absolute(*options.report).parent_path();
        std::error_code ec;
        if (!std::filesystem::is_directory(parent, ec)) {
            std::cerr << "tivela: cannot write the report: no folder " << parent << '\n';
            return 2;
        }
    }
    TemporaryFolder temporary;
    const std::filesystem::path folder = options.profileDir ? *options.profileDir : temporary.path();
    if (folder.empty() || !prepareFolder(folder)) {
        std::cerr << "tivela: cannot use the profile folder " << folder << '\n';
        return 2;
    }

    HeadlessPlatform::Options platformOptions;
    platformOptions.width = SCREEN_WIDTH;
    platformOptions.height = SCREEN_HEIGHT;
    platformOptions.seed = options.seed;
    platformOptions.frameMs = options.frameMs;
    platformOptions.profileDir = folder;
    HeadlessPlatform platform(platformOptions);
    Platform::install(&platform);

    RunReport report;
    EventManager::setObserver(&report);
    playTicks(*options.ticks, options.state, platform, report);
    EventManager::setObserver(nullptr);
    Platform::install(nullptr);

    if (options.report && !writeReport(*options.report, report)) {
        std::cerr << "tivela: could not write the report " << *options.report << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tivela
