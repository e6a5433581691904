#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/Oscillator.hpp"
#include "assets/StateVariableFilter.hpp"

namespace tivela {

// One voice of a sound, or one instrument of a tune: a waveform (a few
// detuned copies of it for warmth) through an envelope, with pitch slides,
// vibrato and arpeggios, an optional filter whose cutoff glides and sways,
// a tremolo, a level and a place between the speakers. docs/sound.md has
// every field.
struct SynthLayer {
    Oscillator::Wave wave = Oscillator::Wave::SINE;
    double start = 0;   // s into the sound
    double length = 0;  // s held before the release
    double frequency = 440;
    double transpose = 0;  // semitones
    double slideTo = 0;    // Hz; 0: no slide
    double slideTime = 0.1, slideDelay = 0;
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;  // Hz, semitones, s
    std::vector<double> arpeggio;                                // semitones, one a step
    double arpeggioStep = 0.06;                                  // s
    double duty = 0.5;
    double attack = 0.005, decay = 0, sustain = 1, release = 0.05;
    bool evenRelease = false;  // a release that crossfades evenly with an attack (seamless drones)
    double gain = 0.5, pan = 0;
    bool filtered = false;
    StateVariableFilter::Type filterType = StateVariableFilter::Type::LOWPASS;
    double cutoff = 2000, cutoffTo = 0, cutoffTime = 0.2, q = 0.7;
    double cutoffSwayRate = 0, cutoffSway = 0;  // Hz, octaves
    double tremoloRate = 0, tremolo = 0;        // Hz, 0 to 1
    int unison = 1;
    double detune = 0;  // cents between the outermost copies

    static constexpr double MIN_EDGE = 0.002;  // the shortest attack or release, s

    // Throws std::runtime_error naming `where` and the field at fault.
    static SynthLayer parse(const nlohmann::json& layer, const std::string& where, bool needsLength);
    double seconds(double heldFor) const { return heldFor + release; }
    // Adds the voice into interleaved stereo `out` from frame `at`, as the
    // note `hz` held for `heldFor` s at `velocity`; `seed` drives its noise.
    void render(std::vector<float>& out, long long at, double hz, double heldFor, double velocity,
                std::uint32_t seed) const;
};

}  // namespace tivela
