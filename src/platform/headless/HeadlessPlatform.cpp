#include "platform/headless/HeadlessPlatform.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace tivela {

namespace {

// A fresh folder, so that a game given no profile folder never touches a
// player's own profile; empty if none could be made.
std::filesystem::path makeTemporaryFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tivela-profile-XXXXXX").string();
    return !ec && mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : _random(options.seed),
      _display(options.width, options.height),
      _temporaryFolder(options.profileDir.empty() ? makeTemporaryFolder() : std::filesystem::path()),
      _store(options.profileDir.empty() ? _temporaryFolder : options.profileDir),
      _pattern(options.frameMs.empty() ? std::vector<int>{17, 17, 16} : options.frameMs),
      _renderer(options.renderer) {
    if (options.audio) _audio.open();
}

HeadlessPlatform::~HeadlessPlatform() {
    std::error_code ignored;
    if (!_temporaryFolder.empty()) std::filesystem::remove_all(_temporaryFolder, ignored);
}

void HeadlessPlatform::frame() {
    const int step = _pattern[_patternIndex];
    _patternIndex = (_patternIndex + 1) % _pattern.size();
    frame(step);
}

void HeadlessPlatform::frame(int elapsedMs) {
    FrameLog& log = frameLog();
    log.begin();
    advance(elapsedMs);
    // Input queued while delivering waits for the next frame.
    _delivering.swap(_input);
    for (const InputEvent& e : _delivering) deliverInput(e);
    _delivering.clear();
    log.lap(FrameLog::Phase::EVENTS);
    if (tickConnected()) runTick();
    log.lap(FrameLog::Phase::TICK);
    runFrameEnd();
    log.lap(FrameLog::Phase::DRAW);
    log.end(renderer());
}

void HeadlessPlatform::advance(int elapsedMs) {
    // The time just passed is heard: what the last frame started sounds from its own tick on.
    _audio.pull(elapsedMs);
    _timers.advanceTo(_clock.milliseconds() + elapsedMs);
}

}  // namespace tivela
