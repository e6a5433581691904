/*
 * Times a frame from `begin` through any number of `lap` calls to `end`, which moves the figures
 * into the histograms. Laps gather in `_current` first, so an unfinished frame counts nowhere.
 */
#include "platform/FrameLog.hpp"


namespace tivela {

namespace {
std::uint64_t nanosBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count());
}
}  // namespace

void FrameLog::begin() {
    if (!_enabled) return;
    _open = true;
    _start = _mark = Clock::now();
    _current.fill(0);
}

void FrameLog::lap(Phase phase) {
    if (!_open) return;
    const Clock::time_point now = Clock::now();
    // Adds up, so a phase may be lapped more than once in a frame. Time after the last lap counts
    // in the frame's length but in no phase.
    _current[static_cast<int>(phase)] += nanosBetween(_mark, now);
    _mark = now;
}

void FrameLog::end(Renderer* renderer) {
    // What was sent outside logged frames is not this frame's.
    const RenderStats sent = renderer ? renderer->takeStats() : RenderStats{};
    if (!_open) return;
    _open = false;
    _frame.add(nanosBetween(_start, Clock::now()));
    for (int p = 0; p < PHASES; ++p) _phases[p].add(_current[p]);
    addSent(sent);
}

void FrameLog::addSent(const RenderStats& sent) {
    if (!_enabled || sent.frames == 0) return;
    _quads.add(sent.quads);
    _filled.add(sent.filledPixels);
    _uploaded.add(sent.uploadedBytes);
}

}  // namespace tivela
