#include "platform/headless/HeadlessPlatform.hpp"

namespace tivela {

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : _random(options.seed),
      _display(options.width, options.height),
      _store(options.profileDir),
      _pattern(options.frameMs.empty() ? std::vector<int>{17, 17, 16} : options.frameMs),
      _renderer(options.renderer) {}

void HeadlessPlatform::frame() {
    const int step = _pattern[_patternIndex];
    _patternIndex = (_patternIndex + 1) % _pattern.size();
    frame(step);
}

void HeadlessPlatform::frame(int elapsedMs) {
    advance(elapsedMs);
    std::vector<InputEvent> events;
    events.swap(_input);
    for (const InputEvent& e : events) deliverInput(e);
    if (tickConnected()) runTick();
    runFrameEnd();
}

void HeadlessPlatform::advance(int elapsedMs) { _timers.advanceTo(_clock.milliseconds() + elapsedMs); }

}  // namespace tivela
