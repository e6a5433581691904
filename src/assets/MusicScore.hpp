#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/SynthLayer.hpp"

namespace tivela {

// A tune: a tempo, instruments, note patterns per instrument, and the order
// in which the patterns play. Each pattern gives every instrument a line of
// steps: a note ("C4", "F#3:0.7" with its velocity), a chord ("C4+E4+G4"),
// "x" (the instrument's own pitch: drums), "-" (the note before goes on) or
// "." (rest).
struct MusicScore {
    struct Note {
        int instrument = 0;
        double start = 0;  // s
        double held = 0;   // s
        double frequency = 0;
        double velocity = 1;
    };

    std::vector<SynthLayer> instruments;
    std::vector<Note> notes;
    double seconds = 0;  // the tune's length, tails not counted
    bool loop = false;

    // Throws std::runtime_error naming the field at fault.
    static MusicScore parse(const nlohmann::json& music);
};

}  // namespace tivela
