#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "base/Histogram.hpp"
#include "platform/Renderer.hpp"

namespace tivela {

// Wall-clock figures of display frames, in constant memory, for the run's
// report: each frame's length and its phases, and what the renderer sent
// in the frames it drew. Off until enabled (start-up is not a frame of play).
class FrameLog {
public:
    enum class Phase { EVENTS, TICK, DRAW, PRESENT };
    static constexpr int PHASES = 4;
    // A frame longer than this misses a 60 Hz display's beat.
    static constexpr std::uint64_t SLOW_FRAME_NANOS = 16'700'000;

    void enable() { _enabled = true; }
    bool enabled() const { return _enabled; }

    // A frame starts now.
    void begin();
    // The time since the last mark was spent in `phase`.
    void lap(Phase phase);
    // The frame is over: its length, its phases and what `renderer` (if
    // any) sent for it are counted.
    void end(Renderer* renderer);
    // What a renderer sent for a frame drawn, when it is known only after
    // the frame's end (a frame read back).
    void addSent(const RenderStats& sent);

    std::uint64_t frames() const { return _frame.count(); }
    // Nanoseconds.
    const Histogram& frame() const { return _frame; }
    const Histogram& phase(Phase phase) const { return _phases[static_cast<int>(phase)]; }
    // Per frame drawn.
    const Histogram& quads() const { return _quads; }
    const Histogram& filledPixels() const { return _filled; }
    const Histogram& uploadedBytes() const { return _uploaded; }

private:
    using Clock = std::chrono::steady_clock;

    bool _enabled = false;
    bool _open = false;
    Clock::time_point _start;
    Clock::time_point _mark;
    std::array<std::uint64_t, PHASES> _current{};
    Histogram _frame;
    std::array<Histogram, PHASES> _phases;
    Histogram _quads;
    Histogram _filled;
    Histogram _uploaded;
};

}  // namespace tivela
