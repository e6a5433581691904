/*
 * Filters one signal sample by sample, with two integrator states that `setCutoff` leaves alone,
 * so the cutoff may move between samples.
 */
#include "assets/StateVariableFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/AudioDevice.hpp"

namespace tivela {

StateVariableFilter::StateVariableFilter(Type type, double q) : _type(type), _k(1 / std::max(0.1, q)) {
    // Uses `_k`, which the initialiser list has already set.
    setCutoff(1000);
}

void StateVariableFilter::setCutoff(double hertz) {
    // Stays below half the sample rate, where the tangent would grow without bound.
    const double f = std::clamp(hertz, 10.0, 0.45 * AudioDevice::SAMPLE_RATE);
    const double g = std::tan(std::numbers::pi * f / AudioDevice::SAMPLE_RATE);
    _a1 = 1 / (1 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

float StateVariableFilter::process(float in) {
    const double v3 = in - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    switch (_type) {
        case Type::LOWPASS:
            return static_cast<float>(v2);
        case Type::BANDPASS:
            return static_cast<float>(v1);
        case Type::HIGHPASS:
            // What is left of the input once the band and low parts are taken out.
            return static_cast<float>(in - _k * v1 - v2);
    }
    return 0;
}

}  // namespace tivela
