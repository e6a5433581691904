#include "platform/headless/HeadlessPlatform.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace tivela {

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : _random(options.seed),
      _display(options.width, options.height),
      _temporaryFolder(options.profileDir.empty() ? std::make_unique<TemporaryFolder>("tivela-profile") : nullptr),
      _store(_temporaryFolder ? _temporaryFolder->path() : options.profileDir),
      _pattern(options.frameMs.empty() ? std::vector<int>{17, 17, 16} : options.frameMs),
      _renderer(options.renderer) {
    if (options.audio) _audio.open();
}

HeadlessPlatform::~HeadlessPlatform() = default;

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
    // A drawn frame is sent when it is read back, after the frame: its figures come then.
    log.end(nullptr);
}

void HeadlessPlatform::advance(int elapsedMs) {
    // The time just passed is heard: what the last frame started sounds from its own tick on.
    _audio.pull(elapsedMs);
    _timers.advanceTo(_clock.milliseconds() + elapsedMs);
}

}  // namespace tivela
