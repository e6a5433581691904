#pragma once

#include <array>

namespace tivela {

// The mixer's master limiter: a look-ahead peak limiter whose output never
// passes `CEILING`, however loud the voices add up. The gain falls smoothly
// before a peak arrives (no distortion, no click) and recovers slowly after.
class Limiter {
public:
    static constexpr float CEILING = 0.8912509f;  // -1 dBFS
    static constexpr int LOOKAHEAD = 64;          // frames, about 1.5 ms of delay

    Limiter();
    // Limits `frames` interleaved stereo frames in place.
    void process(float* interleaved, int frames);
    void reset();

private:
    static constexpr int WINDOW = LOOKAHEAD + 1;

    std::array<float, WINDOW> _wanted{};    // the gain each recent frame allows
    std::array<float, WINDOW> _smoothed{};  // the held gain, averaged into the applied one
    std::array<float, 2 * LOOKAHEAD> _delay{};
    int _index = 0;
    int _delayIndex = 0;
    int _framesSinceCut = WINDOW;  // while the window holds no cut, the gain simply recovers
    double _sum = WINDOW;
    float _held = 1;
};

}  // namespace tivela
