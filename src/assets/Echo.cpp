/*
 * Mixes a stereo ping-pong echo into a buffer in place, through one ring buffer per side whose
 * contents, position and tone filters carry over from one call to the next.
 */
#include "assets/Echo.hpp"

#include <algorithm>
#include <cmath>

#include "platform/AudioDevice.hpp"

namespace tivela {

Echo::Echo(double delaySeconds, double feedback) : _feedback(static_cast<float>(std::clamp(feedback, 0.0, 0.9))) {
    // At least one sample long, because `apply` reads the ring before it tests for the end.
    const auto length = static_cast<std::size_t>(std::max(1.0, std::round(delaySeconds * AudioDevice::SAMPLE_RATE)));
    _line[0].assign(length, 0.0f);
    _line[1].assign(length, 0.0f);
}

void Echo::apply(std::vector<float>& samples, double mix) {
    const float wet = static_cast<float>(mix);
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        const float left = _line[0][_at], right = _line[1][_at];
        // Ping-pong: each repeat crosses to the other side, softened on the way.
        _tone[0] += 0.35f * (right - _tone[0]);
        _tone[1] += 0.35f * (left - _tone[1]);
        // Stores the dry sample, so it must run before the repeats are added to `samples` below.
        _line[0][_at] = samples[i] + _tone[0] * _feedback;
        _line[1][_at] = samples[i + 1] + _tone[1] * _feedback;
        if (++_at == _line[0].size()) _at = 0;
        samples[i] += left * wet;
        samples[i + 1] += right * wet;
    }
}

}  // namespace tivela
