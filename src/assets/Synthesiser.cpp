/*
 * Renders a sound description to PCM in one pass over a single interleaved stereo buffer. The
 * length is found first, from the layers or the tune, because voices are cut at the buffer's end.
 * Voices are then added, echo and reverb applied, any offset removed, and the end folded over the
 * start or trimmed. Levels come last, since they are measured on what is left.
 */
#include "assets/Synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets/Echo.hpp"
#include "assets/MusicScore.hpp"
#include "assets/Reverb.hpp"
#include "assets/SoundFields.hpp"
#include "assets/SynthLayer.hpp"

namespace tivela {

namespace {

using namespace sound_fields;
constexpr double RATE = AudioDevice::SAMPLE_RATE;
constexpr double SILENT = 0.004;  // -48 dBFS as played: where a tail is cut, under any music
constexpr double END_FADE = 0.005;

long long framesOf(double seconds) { return static_cast<long long>(std::ceil(seconds * RATE)); }

// Removes any offset from zero (a pulse's uneven halves) with a gentle 10 Hz high-pass.
void removeOffset(std::vector<float>& s) {
    const float pole = 1.0f - static_cast<float>(2 * 3.14159265358979 * 10 / RATE);
    for (int c = 0; c < 2; ++c) {
        float lastIn = 0, lastOut = 0;
        for (std::size_t i = static_cast<std::size_t>(c); i < s.size(); i += 2) {
            // A steady input cancels against the sample before it, and what is left of the output
            // dies away by `pole` each frame.
            const float out = s[i] - lastIn + pole * lastOut;
            // Saved before the sample is overwritten below: the next round needs the unfiltered
            // value.
            lastIn = s[i];
            lastOut = out;
            s[i] = out;
        }
    }
}

// A one-shot ends where its tail falls below `silent`: it fades out over a
// short while past that point, so that its last moments are below it too.
void trimTail(std::vector<float>& s, double silent) {
    // Stays 0 when nothing is louder than `silent`, so even a silent sound keeps its first frame
    // and the fade.
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > silent) last = i / 2;
    const auto fade = static_cast<std::size_t>(END_FADE * RATE);
    const std::size_t frames = std::min(s.size() / 2, last + 1 + fade);
    s.resize(frames * 2);
    const std::size_t faded = std::min(frames, fade);
    // Counts back from the end: the last frame gets gain 0, the one before it 1/faded, and so on
    // up. The fade lies wholly after the last loud frame unless the buffer ends sooner.
    for (std::size_t f = 0; f < faded; ++f) {
        const float g = static_cast<float>(f) / static_cast<float>(faded);
        s[s.size() - 2 * f - 1] *= g;
        s[s.size() - 2 * f - 2] *= g;
    }
}

// A loop's tails (its last notes' releases, the echo, the room) sound over its beginning.
void foldInto(std::vector<float>& s, long long loopFrames) {
    // In samples, and even, so left folds onto left. It must be above zero, as it is the modulus
    // below, and the buffer at least this long, or the resize would add silence.
    const auto loop = static_cast<std::size_t>(loopFrames) * 2;
    // The modulus lets a tail longer than the loop wrap more than once: with a loop of 10, sample
    // 23 lands on 3.
    for (std::size_t i = loop; i < s.size(); ++i) s[(i - loop) % loop] += s[i];
    s.resize(loop);
}

double rmsOf(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

void scale(std::vector<float>& s, double gain) {
    // The RMS of silence is 0 and dividing by it gives infinity, which times 0 would fill the
    // samples with NaN.
    if (!std::isfinite(gain)) return;  // silence stays silence
    for (float& v : s) v = static_cast<float>(v * gain);
}

}  // namespace

std::uint32_t Synthesiser::seedOf(std::string_view className) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // The cast keeps bytes above 127 from turning negative, which would change the hash where
    // `char` is signed.
    for (char c : className) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

Pcm Synthesiser::render(const nlohmann::json& j, std::uint32_t seed) {
    const std::string where = "sound";
    if (!j.is_object()) throw std::runtime_error("a sound file holds one object");
    onlyKeys(j, {"layers", "music", "gain", "normalize", "echo", "reverb", "tail", "loop", "length", "comment"}, where);
    // Equal means both are there or neither is.
    if (j.contains("layers") == j.contains("music"))
        throw std::runtime_error("a sound has either layers or music, and not both");

    std::vector<SynthLayer> layers;
    std::optional<MusicScore> score;
    double end = 0;
    bool loop = false;
    double loopSeconds = 0;
    if (j.contains("layers")) {
        if (!j["layers"].is_array() || j["layers"].empty())
            throw std::runtime_error("sound.layers must be a list of layers");
        for (std::size_t i = 0; i < j["layers"].size(); ++i) {
            layers.push_back(SynthLayer::parse(j["layers"][i], "layers[" + std::to_string(i) + "]", true));
            // A layer ends after its release, not when its held length is over.
            end = std::max(end, layers.back().start + layers.back().seconds(layers.back().length));
        }
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) throw std::runtime_error("sound.loop must be true or false");
            loop = j["loop"].get<bool>();
        }
        if (loop) {
            loopSeconds = number(j, "length", 0, 0.05, 600, where);
            // The default of 0 lies below the shortest length allowed, so here it stands for a
            // missing field.
            if (loopSeconds == 0) throw std::runtime_error("a looping sound needs its length");
        }
    } else {
        score = MusicScore::parse(j["music"]);
        for (const auto& n : score->notes)
            end = std::max(end, n.start + score->instruments[static_cast<std::size_t>(n.instrument)].seconds(n.held));
        loop = score->loop;
        loopSeconds = score->seconds;
    }
    const double tail = number(j, "tail", 1, 0, 30, where);
    // Taking the longer of the two makes the buffer at least one loop long, as `foldInto` needs;
    // `tail` leaves room for echo and reverb to die away.
    const long long total = framesOf(std::max(end, loopSeconds) + tail);
    std::vector<float> s(static_cast<std::size_t>(total) * 2, 0.0f);

    std::uint32_t voice = 0;
    // Each voice gets its own seed, so two noise layers do not repeat each other. The seed goes by
    // position: a layer put in before others changes theirs.
    for (const SynthLayer& l : layers) l.render(s, framesOf(l.start), l.frequency, l.length, 1, seed + ++voice * 7919u);
    if (score)
        for (const auto& n : score->notes)
            score->instruments[static_cast<std::size_t>(n.instrument)].render(s, framesOf(n.start), n.frequency,
                                                                               n.held, n.velocity,
                                                                               seed + ++voice * 7919u);

    if (j.contains("echo")) {
        const auto& e = object(j, "echo", where);
        onlyKeys(e, {"delay", "feedback", "mix"}, "echo");
        Echo(number(e, "delay", 0.2, 0.01, 2, "echo"), number(e, "feedback", 0.3, 0, 0.9, "echo"))
            .apply(s, number(e, "mix", 0.25, 0, 1, "echo"));
    }
    // Runs on the echo's output, so the repeats sound in the room too.
    if (j.contains("reverb")) {
        const auto& r = object(j, "reverb", where);
        onlyKeys(r, {"size", "damp", "mix"}, "reverb");
        Reverb(number(r, "size", 0.5, 0, 1, "reverb"), number(r, "damp", 0.5, 0, 1, "reverb"))
            .apply(s, number(r, "mix", 0.2, 0, 1, "reverb"));
    }
    removeOffset(s);
    // Taken before the fold or trim; the trim then cuts what lies 80 dB below this peak.
    double peak = 0;
    for (float v : s) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    // The level is measured without the room's inaudible last whispers.
    if (loop) foldInto(s, framesOf(loopSeconds));
    else trimTail(s, peak * 1e-4);

    // With "normalize" this gain cancels out again, as the later scaling divides by the RMS; a
    // gain of 0 still leaves silence.
    scale(s, number(j, "gain", 1, 0, 100, where));
    if (!j.contains("normalize")) {
        if (!loop) trimTail(s, SILENT);
        return Pcm{std::move(s)};
    }
    // Scaled so that, played at `gain`, the sound's RMS is `rms` dBFS; once
    // more after the tail is cut, which leaves it a little louder.
    const auto& n = object(j, "normalize", where);
    onlyKeys(n, {"rms", "gain"}, "normalize");
    const double rms = std::pow(10.0, number(n, "rms", -20, -60, 0, "normalize") / 20);
    const double playedAt = number(n, "gain", 1, 0.01, 4, "normalize");
    // For -20 dBFS `rms` is 0.1; played at 0.5, the samples are stored at an RMS of 0.2.
    scale(s, rms / (rmsOf(s) * playedAt));
    // The threshold is for the sound as played, so it is divided by the playing gain: at 0.5 the
    // stored samples are cut at 0.008.
    if (!loop) trimTail(s, SILENT / playedAt);
    scale(s, rms / (rmsOf(s) * playedAt));
    return Pcm{std::move(s)};
}

}  // namespace tivela
