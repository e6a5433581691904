/*
 * Turns the JSON description of a tune into a flat list of timed notes. `parse` reads the tempo
 * and the instruments first, since the steps need the step length and the instrument indices. It
 * then walks `order`, cuts each pattern line into tokens and lets `hitsOf` turn a token into
 * pitches and a velocity. The running time `at` places each pattern after the one before. The
 * first fault throws, so no partial score comes back.
 */
#include "assets/MusicScore.hpp"

#include <map>
#include <sstream>
#include <stdexcept>

#include "assets/SoundFields.hpp"

namespace tivela {

namespace {

using namespace sound_fields;

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

struct Hit {
    double frequency;
    double velocity;
};

// One step's notes, or none for a rest or a hold.
std::vector<Hit> hitsOf(const std::string& token, const SynthLayer& instrument, const std::string& where) {
    std::string notes = token;
    // One velocity serves the whole token: "C4+E4:0.5" gives two hits at 0.5.
    double velocity = 1;
    if (const auto colon = token.find(':'); colon != std::string::npos) {
        notes = token.substr(0, colon);
        try {
            std::size_t used = 0;
            velocity = std::stod(token.substr(colon + 1), &used);
            // `used` must cover everything after the colon, so "0.7x" is refused though `stod`
            // reads 0.7 from it. The throw joins `stod`'s own failures in the catch below.
            if (used != token.size() - colon - 1 || velocity < 0 || velocity > 4) throw std::invalid_argument("");
        } catch (const std::exception&) {
            throw std::runtime_error(where + ": \"" + token + "\" has no velocity from 0 to 4 after its colon");
        }
    }
    std::vector<Hit> hits;
    std::size_t from = 0;
    // `<=` allows one more turn after a trailing plus: "C4+" yields an empty second name, which is
    // refused rather than dropped.
    while (from <= notes.size()) {
        const auto plus = notes.find('+', from);
        const std::string name = notes.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        if (name == "x") {
            hits.push_back({instrument.frequency, velocity});
        } else if (const auto hz = noteFrequency(name)) {
            hits.push_back({*hz, velocity});
        } else {
            throw std::runtime_error(where + ": \"" + token + "\" is not a note, a chord, x, - or .");
        }
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return hits;
}

}  // namespace

MusicScore MusicScore::parse(const nlohmann::json& m) {
    const std::string where = "music";
    if (!m.is_object()) throw std::runtime_error("music must be an object");
    onlyKeys(m, {"tempo", "stepsPerBeat", "loop", "instruments", "patterns", "order"}, where);
    MusicScore score;
    const double tempo = number(m, "tempo", 0, 20, 300, where);
    // 0 lies outside the accepted range, so it can only be the fallback of an absent key.
    if (tempo == 0) throw std::runtime_error("music.tempo is missing");
    const double stepsPerBeat = number(m, "stepsPerBeat", 4, 1, 16, where);
    // At tempo 120 with 4 steps per beat, a step lasts 60 / 120 / 4 = 0.125 s.
    const double step = 60.0 / tempo / stepsPerBeat;
    if (m.contains("loop")) {
        if (!m["loop"].is_boolean()) throw std::runtime_error("music.loop must be true or false");
        score.loop = m["loop"].get<bool>();
    }
    std::map<std::string, int> instrumentIndex;
    for (const auto& [name, layer] : object(m, "instruments", where).items()) {
        instrumentIndex[name] = static_cast<int>(score.instruments.size());
        score.instruments.push_back(SynthLayer::parse(layer, "music.instruments." + name, false));
    }
    const auto& patterns = object(m, "patterns", where);
    const auto& order = m.at("order");
    if (!order.is_array() || order.empty()) throw std::runtime_error("music.order must be a list of pattern names");
    double at = 0;
    // Each entry is laid out afresh, so a pattern named twice yields its notes twice, at different
    // times.
    for (const auto& entry : order) {
        if (!entry.is_string() || !patterns.contains(entry.get<std::string>()))
            throw std::runtime_error("music.order names a pattern that music.patterns does not have");
        const std::string name = entry.get<std::string>();
        const auto& pattern = patterns[name];
        if (!pattern.is_object()) throw std::runtime_error("music.patterns." + name + " must be an object");
        std::size_t steps = 0;
        for (const auto& [instrument, line] : pattern.items()) {
            const std::string lineWhere = "music.patterns." + name + "." + instrument;
            const auto found = instrumentIndex.find(instrument);
            if (found == instrumentIndex.end()) throw std::runtime_error(lineWhere + " names no instrument");
            if (!line.is_string()) throw std::runtime_error(lineWhere + " must be a line of steps");
            const auto line_ = tokens(line.get<std::string>());
            // `steps` is still 0 at the pattern's first line, which sets the length for the
            // others.
            if (steps && line_.size() != steps)
                throw std::runtime_error(lineWhere + " has " + std::to_string(line_.size()) +
                                         " steps where the pattern's other lines have " + std::to_string(steps));
            steps = line_.size();
            const SynthLayer& sound = score.instruments[static_cast<std::size_t>(found->second)];
            for (std::size_t s = 0; s < line_.size(); ++s) {
                if (line_[s] == "-" || line_[s] == ".") continue;
                // Looks ahead over the holds: "C4 - - ." at 0.125 s a step is held for 3 * 0.125 =
                // 0.375 s. The search ends with the line, so a note does not carry into the next
                // pattern.
                std::size_t length = 1;
                while (s + length < line_.size() && line_[s + length] == "-") ++length;
                // A chord adds one note per pitch, with the same start and length. Notes are
                // appended line by line, so the list is not sorted by start time.
                for (const Hit& hit : hitsOf(line_[s], sound, lineWhere))
                    score.notes.push_back({found->second, at + s * step, length * step, hit.frequency, hit.velocity});
            }
        }
        if (steps == 0) throw std::runtime_error("music.patterns." + name + " has no steps");
        at += steps * step;
    }
    score.seconds = at;
    return score;
}

}  // namespace tivela
