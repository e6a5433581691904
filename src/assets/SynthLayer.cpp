/*
 * Checks a JSON voice field by field into settings, and adds the samples those settings describe
 * to a stereo buffer. `parse` sets the ranges that `render` and `envelope` count on, above all
 * that the times they divide by are not zero. `render` builds its oscillators and filter afresh at
 * each call, so notes share nothing but the buffer they add into. Pitch and cutoff are worked out
 * once per block of frames, and oscillators, filter and level then run frame by frame.
 */
#include "assets/SynthLayer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/SoundFields.hpp"
#include "platform/AudioDevice.hpp"

namespace tivela {

namespace {

using namespace sound_fields;
constexpr double RATE = AudioDevice::SAMPLE_RATE;
constexpr int CONTROL_FRAMES = 32;  // pitch and cutoff move at this pace

Oscillator::Wave waveNamed(const std::string& name, const std::string& where) {
    if (name == "sine") return Oscillator::Wave::SINE;
    if (name == "triangle") return Oscillator::Wave::TRIANGLE;
    if (name == "pulse") return Oscillator::Wave::PULSE;
    if (name == "saw") return Oscillator::Wave::SAW;
    if (name == "noise") return Oscillator::Wave::NOISE;
    throw std::runtime_error(where + ".wave must be one of sine, triangle, pulse, saw, noise");
}

StateVariableFilter::Type filterNamed(const std::string& name, const std::string& where) {
    if (name == "lowpass") return StateVariableFilter::Type::LOWPASS;
    if (name == "highpass") return StateVariableFilter::Type::HIGHPASS;
    if (name == "bandpass") return StateVariableFilter::Type::BANDPASS;
    throw std::runtime_error(where + ".type must be one of lowpass, highpass, bandpass");
}

// The envelope's level `t` s into a note held for `held` s.
double envelope(const SynthLayer& l, double t, double held) {
    // Rises from 0 to 1 along a quarter sine, then falls along a square to the sustain level: with
    // a sustain of 0.4, half way through the decay it is 0.4 + 0.6 * 0.25 = 0.55. A decay of 0
    // skips its branch, and so the division too.
    const auto heldLevel = [&l](double s) {
        if (s < l.attack) return std::sin(std::numbers::pi / 2 * s / l.attack);
        s -= l.attack;
        if (s < l.decay) {
            const double d = 1 - s / l.decay;
            return l.sustain + (1 - l.sustain) * d * d;
        }
        return l.sustain;
    };
    if (t < held) return heldLevel(t);
    const double r = (t - held) / l.release;
    if (r >= 1) return 0;
    // The release starts from the level reached when the note ends, so a note let go half way up
    // its attack falls from 0.71 and does not jump to 1 first.
    const double from = heldLevel(held);
    // The even release is a cosine because the attack is a sine: when the two overlap at equal
    // length, their squares add up to 1 and the power holds steady.
    return from * (l.evenRelease ? std::cos(std::numbers::pi / 2 * r) : (1 - r) * (1 - r));
}

}  // namespace

SynthLayer SynthLayer::parse(const nlohmann::json& j, const std::string& where, bool needsLength) {
    if (!j.is_object()) throw std::runtime_error(where + " must be an object");
    onlyKeys(j,
             {"wave", "start", "length", "freq", "transpose", "slide", "vibrato", "arpeggio", "duty", "attack",
              "decay", "sustain", "release", "evenRelease", "gain", "pan", "filter", "tremolo", "unison"},
             where);
    SynthLayer l;
    l.wave = waveNamed(text(j, "wave", "", where), where);
    l.start = number(j, "start", 0, 0, 600, where);
    // A note brings its own held time to `render`, so only a caller that plays the layer by its
    // own `length` asks for the field.
    if (needsLength && !j.contains("length")) throw std::runtime_error(where + ".length is missing");
    l.length = number(j, "length", 0, 0, 600, where);
    if (j.contains("freq")) l.frequency = sound_fields::frequency(j["freq"], where + ".freq");
    l.transpose = number(j, "transpose", 0, -48, 48, where);
    if (j.contains("slide")) {
        const auto& s = object(j, "slide", where);
        const std::string at = where + ".slide";
        onlyKeys(s, {"to", "time", "delay"}, at);
        if (!s.contains("to")) throw std::runtime_error(at + ".to is missing");
        l.slideTo = sound_fields::frequency(s["to"], at + ".to");
        // The lower bound is above zero because `render` divides by this time.
        l.slideTime = number(s, "time", 0.1, 0.001, 600, at);
        l.slideDelay = number(s, "delay", 0, 0, 600, at);
    }
    if (j.contains("vibrato")) {
        const auto& v = object(j, "vibrato", where);
        const std::string at = where + ".vibrato";
        onlyKeys(v, {"rate", "depth", "delay"}, at);
        // These defaults count only when the object is there: an empty "vibrato" gives 5 Hz and
        // 0.2 semitones, while without one the struct's depth of 0 leaves it off. Tremolo works
        // the same way.
        l.vibratoRate = number(v, "rate", 5, 0, 50, at);
        l.vibratoDepth = number(v, "depth", 0.2, 0, 12, at);
        l.vibratoDelay = number(v, "delay", 0, 0, 600, at);
    }
    if (j.contains("arpeggio")) {
        const auto& a = object(j, "arpeggio", where);
        const std::string at = where + ".arpeggio";
        onlyKeys(a, {"steps", "step"}, at);
        if (!a.contains("steps") || !a["steps"].is_array() || a["steps"].empty())
            throw std::runtime_error(at + ".steps must be a list of semitones");
        for (const auto& s : a["steps"]) {
            if (!s.is_number()) throw std::runtime_error(at + ".steps must be a list of semitones");
            l.arpeggio.push_back(s.get<double>());
        }
        l.arpeggioStep = number(a, "step", 0.06, 0.005, 10, at);
    }
    l.duty = number(j, "duty", 0.5, 0.05, 0.95, where);
    // `envelope` divides by attack and release, so both keep to MIN_EDGE or more; a voice
    // therefore also never starts or stops at once.
    l.attack = number(j, "attack", 0.005, MIN_EDGE, 600, where);
    l.decay = number(j, "decay", 0, 0, 600, where);
    l.sustain = number(j, "sustain", 1, 0, 1, where);
    l.release = number(j, "release", 0.05, MIN_EDGE, 600, where);
    if (j.contains("evenRelease")) {
        if (!j["evenRelease"].is_boolean()) throw std::runtime_error(where + ".evenRelease must be true or false");
        l.evenRelease = j["evenRelease"].get<bool>();
    }
    l.gain = number(j, "gain", 0.5, 0, 4, where);
    l.pan = number(j, "pan", 0, -1, 1, where);
    if (j.contains("filter")) {
        const auto& f = object(j, "filter", where);
        const std::string at = where + ".filter";
        onlyKeys(f, {"type", "cutoff", "to", "time", "q", "swayRate", "sway"}, at);
        l.filtered = true;
        l.filterType = filterNamed(text(f, "type", "lowpass", at), at);
        // The glide divides by the cutoff, so it cannot be 0. In "to", 0 means no glide.
        l.cutoff = number(f, "cutoff", 2000, 10, 20000, at);
        l.cutoffTo = number(f, "to", 0, 0, 20000, at);
        l.cutoffTime = number(f, "time", 0.2, 0.001, 600, at);
        l.q = number(f, "q", 0.7, 0.3, 20, at);
        l.cutoffSwayRate = number(f, "swayRate", 0, 0, 50, at);
        l.cutoffSway = number(f, "sway", 0, 0, 6, at);
    }
    if (j.contains("tremolo")) {
        const auto& t = object(j, "tremolo", where);
        const std::string at = where + ".tremolo";
        onlyKeys(t, {"rate", "depth"}, at);
        l.tremoloRate = number(t, "rate", 4, 0, 50, at);
        l.tremolo = number(t, "depth", 0.3, 0, 1, at);
    }
    if (j.contains("unison")) {
        const auto& u = object(j, "unison", where);
        const std::string at = where + ".unison";
        onlyKeys(u, {"voices", "detune"}, at);
        // The cast drops any fraction: 2.7 voices become 2.
        l.unison = static_cast<int>(number(u, "voices", 1, 1, 7, at));
        l.detune = number(u, "detune", 10, 0, 100, at);
    }
    return l;
}

void SynthLayer::render(std::vector<float>& out, long long at, double hz, double heldFor, double velocity,
                        std::uint32_t seed) const {
    // Covers the release as well as the held time.
    const auto frames = static_cast<long long>(std::ceil(seconds(heldFor) * RATE));
    const double base = hz * std::pow(2.0, transpose / 12.0);
    // The target is transposed along with the note, so the slide spans the same interval at any
    // transposition.
    const double slideTarget = slideTo > 0 ? slideTo * std::pow(2.0, transpose / 12.0) : 0;
    std::vector<Oscillator> copies;
    std::vector<double> spread;
    for (int c = 0; c < unison; ++c) {
        // Each copy starts at its own phase: copies in step would only be louder.
        const std::uint32_t copySeed = seed * 2654435761u + static_cast<std::uint32_t>(c) * 40503u + 1u;
        copies.emplace_back(wave, duty, copySeed, unison > 1 ? (copySeed % 1000) / 1000.0 : 0.0);
        // Spreads the copies evenly about the note: three copies with a detune of 10 lie at -5, 0
        // and +5 cents. A lone copy stays at 0, where the formula would divide by zero.
        const double offset = unison > 1 ? (c / (unison - 1.0) - 0.5) * detune : 0;
        spread.push_back(std::pow(2.0, offset / 1200.0));
    }
    // Copies out of step add up in power, not in height, so four of them are each scaled by a
    // half.
    const double copyGain = 1 / std::sqrt(static_cast<double>(unison));
    StateVariableFilter filter(filterType, q);
    // An equal-power pan, scaled so that the centre leaves both sides at 1; fully left gives 1.41
    // and 0.
    const double angle = (pan + 1) * std::numbers::pi / 4;
    const double left = std::cos(angle) * std::numbers::sqrt2, right = std::sin(angle) * std::numbers::sqrt2;
    // Cuts the voice at the end of `out`, which is never grown here. A start past the end makes
    // this negative and the loop does not run.
    const long long end = std::min<long long>(frames, static_cast<long long>(out.size() / 2) - at);
    // Pitch, cutoff and level move at the control pace; the level is drawn as
    // a line between its control points, so that it never steps.
    const auto levelAt = [&](double t) {
        double level = envelope(*this, t, heldFor) * gain * velocity;
        // The tremolo only takes level away: a depth of 0.3 swings between 1 and 0.7, starting at
        // 1.
        if (tremolo > 0) level *= 1 - tremolo * 0.5 * (1 - std::cos(2 * std::numbers::pi * tremoloRate * t));
        return level;
    };
    double pitch = base;
    double level = levelAt(0), levelStep = 0;
    for (long long i = 0; i < end; ++i) {
        if (i % CONTROL_FRAMES == 0) {
            const double t = i / RATE;
            // The vibrato's sine counts from its delay, so it sets in at no offset and the pitch
            // does not jump.
            double semitones = 0;
            if (vibratoDepth > 0 && t >= vibratoDelay)
                semitones += vibratoDepth * std::sin(2 * std::numbers::pi * vibratoRate * (t - vibratoDelay));
            // With steps {0, 4, 7} of 0.06 s, t = 0.15 gives index 2 and so 7 semitones; from 0.18
            // s the list starts over.
            if (!arpeggio.empty())
                semitones += arpeggio[static_cast<std::size_t>(t / arpeggioStep) % arpeggio.size()];
            pitch = base;
            // Moves by equal ratios in equal times, as the ear hears pitch: from 220 to 880 Hz it
            // passes 440 half way. Past `slideTime` the exponent stays at 1 and holds the target.
            if (slideTarget > 0 && t > slideDelay)
                pitch = base * std::pow(slideTarget / base, std::min(1.0, (t - slideDelay) / slideTime));
            pitch *= std::pow(2.0, semitones / 12.0);
            if (filtered) {
                double c = cutoff;
                if (cutoffTo > 0) c = cutoff * std::pow(cutoffTo / cutoff, std::min(1.0, t / cutoffTime));
                // The sway is in octaves to either side: 1 moves the cutoff between half and
                // double.
                if (cutoffSway > 0) c *= std::pow(2.0, cutoffSway * std::sin(2 * std::numbers::pi * cutoffSwayRate * t));
                filter.setCutoff(c);
            }
            // Aims from the level actually reached at the one due a block later, so rounding
            // errors do not build up from block to block.
            levelStep = (levelAt((i + CONTROL_FRAMES) / RATE) - level) / CONTROL_FRAMES;
        }
        float sample = 0;
        for (std::size_t c = 0; c < copies.size(); ++c) sample += copies[c].next(pitch * spread[c]);
        sample *= static_cast<float>(copyGain);
        if (filtered) sample = filter.process(sample);
        const auto frame = static_cast<std::size_t>(at + i) * 2;
        // Added, not assigned, because other voices may already sound in these frames.
        out[frame] += static_cast<float>(sample * level * left);
        out[frame + 1] += static_cast<float>(sample * level * right);
        level += levelStep;
    }
}

}  // namespace tivela
