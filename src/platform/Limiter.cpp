#include "platform/Limiter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/AudioDevice.hpp"

namespace tivela {

namespace {
// The gain climbs back towards 1 with a time constant of about 80 ms.
const float RELEASE = 1.0f - std::exp(-1.0f / (0.08f * AudioDevice::SAMPLE_RATE));
}  // namespace

Limiter::Limiter() { reset(); }

void Limiter::reset() {
    _wanted.fill(1);
    _smoothed.fill(1);
    _delay.fill(0);
    _index = 0;
    _delayIndex = 0;
    _framesSinceCut = WINDOW;
    _sum = WINDOW;
    _held = 1;
}

// The gain applied to a frame is the mean of the last WINDOW held gains, each
// of which is at most the lowest wanted gain of its own window: every one of
// them covers the delayed frame, so the mean never lets it pass the ceiling.
void Limiter::process(float* interleaved, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = interleaved[2 * i];
        float& right = interleaved[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float wanted = peak > CEILING ? CEILING / peak : 1.0f;
        _wanted[_index] = wanted;
        if (wanted < 1) _framesSinceCut = 0;
        else if (_framesSinceCut < WINDOW) ++_framesSinceCut;
        float lowest = 1;
        if (_framesSinceCut < WINDOW) lowest = *std::min_element(_wanted.begin(), _wanted.end());
        _held = std::min(lowest, _held + (1.0f - _held) * RELEASE);
        _sum += _held - _smoothed[_index];
        _smoothed[_index] = _held;
        _index = (_index + 1) % WINDOW;
        const float gain = std::min(1.0f, static_cast<float>(_sum / WINDOW));

        const float delayedLeft = _delay[2 * _delayIndex];
        const float delayedRight = _delay[2 * _delayIndex + 1];
        _delay[2 * _delayIndex] = left;
        _delay[2 * _delayIndex + 1] = right;
        _delayIndex = (_delayIndex + 1) % LOOKAHEAD;
        // Rounding in the running mean may leave a hair above the ceiling.
        left = std::clamp(delayedLeft * gain, -CEILING, CEILING);
        right = std::clamp(delayedRight * gain, -CEILING, CEILING);
    }
}

}  // namespace tivela
