#pragma once

#include <cstdint>

namespace tivela {

// One band-limited waveform: sine, triangle, and pulse and saw with PolyBLEP
// corrections (their jumps alias audibly on high notes otherwise), or white
// noise from a seeded generator of its own.
class Oscillator {
public:
    enum class Wave { SINE, TRIANGLE, PULSE, SAW, NOISE };

    Oscillator(Wave wave, double duty, std::uint32_t seed, double phase = 0);
    // The next sample (-1 to 1) at `frequency` Hz.
    float next(double frequency);

private:
    Wave _wave;
    double _duty;
    double _phase;
    std::uint32_t _noise;
};

}  // namespace tivela
