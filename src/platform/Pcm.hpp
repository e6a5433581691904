#pragma once

#include <vector>

#include "platform/AudioDevice.hpp"

namespace tivela {

// A sound's samples in the device's format: interleaved stereo floats at
// `AudioDevice::SAMPLE_RATE`. Made once (synthesised or read from a file) and
// shared, never changed, by every voice that plays it.
struct Pcm {
    std::vector<float> samples;

    int frames() const { return static_cast<int>(samples.size() / AudioDevice::CHANNELS); }
    double lengthMs() const { return frames() * 1000.0 / AudioDevice::SAMPLE_RATE; }
};

}  // namespace tivela
