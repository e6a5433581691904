/*
 * Adds a synthetic room to stereo samples in place. `apply` folds each frame to mono and sends it
 * through `side` once per channel, where parallel combs build the ringing and serial all-passes
 * smear it. The delay lines keep their contents between calls, so a later call continues the same
 * tail.
 */
#include "assets/Reverb.hpp"

#include <array>

namespace tivela {

namespace {
constexpr std::array<std::size_t, 4> COMBS{1116, 1188, 1277, 1356};
constexpr std::array<std::size_t, 2> ALL_PASSES{556, 441};
constexpr std::size_t SPREAD = 23;
}  // namespace

// For a `size` from 0 to 1 the feedback runs from 0.5 to 0.95, below 1 so that the ringing dies
// away.
Reverb::Reverb(double size, double damp)
    : _feedback(static_cast<float>(0.5 + 0.45 * size)), _damp(static_cast<float>(0.05 + 0.5 * damp)) {
    for (int c = 0; c < 2; ++c) {
        const std::size_t spread = c * SPREAD;
        for (std::size_t length : COMBS) _combs[c].push_back({std::vector<float>(length + spread, 0.0f)});
        for (std::size_t length : ALL_PASSES) _allPasses[c].push_back({std::vector<float>(length + spread, 0.0f)});
    }
}

float Reverb::side(int channel, float in) {
    float out = 0;
    for (Comb& comb : _combs[channel]) {
        const float delayed = comb.line[comb.at];
        // A one-pole low-pass inside the loop: each trip round takes off more of the highs.
        comb.store = delayed * (1 - _damp) + comb.store * _damp;
        comb.line[comb.at] = in + comb.store * _feedback;
        if (++comb.at == comb.line.size()) comb.at = 0;
        out += delayed;
    }
    for (AllPass& pass : _allPasses[channel]) {
        const float delayed = pass.line[pass.at];
        pass.line[pass.at] = out + delayed * 0.5f;
        if (++pass.at == pass.line.size()) pass.at = 0;
        out = delayed - out;
    }
    return out;
}

void Reverb::apply(std::vector<float>& samples, double mix) {
    // The combs add four echoes of the input; a quarter keeps the room's level near the sound's.
    const float wet = static_cast<float>(mix) * 0.25f;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        // Taken before either side is written, so both channels get the same dry input.
        const float in = (samples[i] + samples[i + 1]) * 0.5f;
        samples[i] += side(0, in) * wet;
        samples[i + 1] += side(1, in) * wet;
    }
}

}  // namespace tivela
