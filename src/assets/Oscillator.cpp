/*
 * Produces one sample per call from a phase that runs from 0 to 1 and wraps. `next` reads the
 * waveform before it advances the phase, so the frequency may change between calls without a jump
 * in phase. Pulse and saw smooth their jumps with `polyBlep`, while noise ignores the phase.
 */
#include "assets/Oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/AudioDevice.hpp"

namespace tivela {

namespace {

// The correction that rounds a unit step at phase 0 over one sample.
double polyBlep(double t, double dt) {
    // Gives -1 at t = 0 and nears 1 as t nears 1, so a jump from -1 to 1 meets at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

// A zero seed is replaced, as xorshift would stay at 0 forever.
Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed, double phase)
    : _wave(wave), _duty(duty), _phase(phase - std::floor(phase)), _noise(seed ? seed : 0x9E3779B9u) {}

float Oscillator::next(double frequency) {
    // At most half a cycle per sample, so that one subtraction wraps the phase.
    const double dt = std::min(0.5, std::fabs(frequency) / AudioDevice::SAMPLE_RATE);
    const double t = _phase;
    _phase += dt;
    if (_phase >= 1) _phase -= 1;
    switch (_wave) {
        case Wave::SINE:
            return static_cast<float>(std::sin(2 * std::numbers::pi * t));
        case Wave::TRIANGLE:
            return static_cast<float>(1 - 4 * std::fabs(t - 0.5));
        case Wave::PULSE: {
            double v = t < _duty ? 1 : -1;
            v += polyBlep(t, dt);
            // Moves the falling edge to phase 0: with a duty of 0.25, t = 0.25 gives 1, whose
            // fraction is 0.
            const double shifted = t + 1 - _duty;
            v -= polyBlep(shifted - std::floor(shifted), dt);
            return static_cast<float>(v);
        }
        case Wave::SAW:
            return static_cast<float>(2 * t - 1 - polyBlep(t, dt));
        case Wave::NOISE:
            // xorshift32: the same noise for the same file, whatever else the game draws.
            _noise ^= _noise << 13;
            _noise ^= _noise >> 17;
            _noise ^= _noise << 5;
            return static_cast<float>(static_cast<double>(_noise) / 2147483648.0 - 1.0);
    }
    return 0;
}

}  // namespace tivela
