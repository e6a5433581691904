/*
 * Plays many sounds at once, split between two threads. The game's side keeps `_claims` and sends
 * commands through a queue; the device's side keeps `_playing`, applies the commands at the start
 * of each `mix` and answers through the atomics in `_reports`. Neither side waits for the other.
 * Each voice has its own number, which both sides compare, so that a late command or an old report
 * is not taken for the slot's present voice.
 */
#include "platform/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace tivela {

namespace {

constexpr double FRAMES_PER_MS = AudioDevice::SAMPLE_RATE / 1000.0;
const int GLIDE_FRAMES = static_cast<int>(std::lround(Mixer::GLIDE_MS * FRAMES_PER_MS));
const int FADE_FRAMES = static_cast<int>(std::lround(Mixer::FADE_MS * FRAMES_PER_MS));

}  // namespace

// A slot is in use until the device reports the end of this very voice. If voice 7 ended here and
// voice 12 has claimed the slot, `ended` still says 7, so the slot is alive. A fading voice is
// alive too.
bool Mixer::alive(int slot) const {
    const Claim& claim = _claims[slot];
    return claim.voice != 0 && _reports[slot].ended.load(std::memory_order_acquire) != claim.voice;
}

// An ended voice is still found until its slot is claimed again, so its last position can still be
// asked for.
int Mixer::slotOf(Voice voice) const {
    if (voice == 0) return -1;
    for (int slot = 0; slot < SLOTS; ++slot)
        if (_claims[slot].voice == voice) return slot;
    return -1;
}

void Mixer::send(const Command& command) {
    // The queue holds far more than a frame's worth of commands; if the device
    // stalled for long enough to fill it, the command is lost, never waited on.
    _commands.push(command);
}

template <class Counts>
void Mixer::makeRoom(int limit, Counts counts) {
    // Stops at most one voice, the oldest that counts, which is enough because `play` adds one at
    // a time. With a limit of 4 and 4 live voices, one starts fading and the new one makes 4
    // again. The limit must be at least 1, or `oldest` could still be -1.
    int live = 0, oldest = -1;
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (!alive(slot) || _claims[slot].stopping || !counts(_claims[slot])) continue;
        ++live;
        if (oldest < 0 || _claims[slot].order < _claims[oldest].order) oldest = slot;
    }
    if (live >= limit) stop(_claims[oldest].voice);
}

Mixer::Voice Mixer::play(std::shared_ptr<const Pcm> pcm, double startMs, int plays, double gain, int thenPlays) {
    if (!pcm) return 0;
    // Taken before `pcm` is moved into the claim; the command below needs it.
    const Pcm* samples = pcm.get();
    // The limit for one sound comes first: a voice it stops no longer counts towards the overall
    // limit, so one is not stopped twice over.
    makeRoom(MAX_OF_ONE_SOUND, [samples](const Claim& c) { return c.pcm.get() == samples; });
    makeRoom(MAX_VOICES, [](const Claim&) { return true; });
    int free = -1;
    for (int slot = 0; slot < SLOTS && free < 0; ++slot)
        if (!alive(slot)) free = slot;
    // Every slot sounds or fades: only a device that stopped pulling gets here.
    if (free < 0) return 0;
    // Zero means no voice, so the counter skips it when it comes round.
    if (++_lastVoice == 0) ++_lastVoice;
    Claim& claim = _claims[free];
    // The claim owns the samples while the device holds a bare pointer. They stay valid because
    // the slot is not claimed again until the device has reported the end. A start of 500 ms
    // becomes frame 22050.
    claim = Claim{_lastVoice, std::move(pcm), ++_order,
                  static_cast<int>(std::lround(std::max(0.0, startMs) * FRAMES_PER_MS)), false};
    Command start;
    start.kind = Command::Kind::START;
    start.slot = free;
    start.voice = claim.voice;
    start.pcm = samples;
    start.frame = claim.startFrame;
    start.plays = std::max(1, plays);
    start.thenPlays = std::max(0, thenPlays);
    start.gain = static_cast<float>(std::max(0.0, gain));
    send(start);
    return claim.voice;
}

void Mixer::stop(Voice voice) {
    const int slot = slotOf(voice);
    if (slot < 0 || _claims[slot].stopping) return;
    // Set at once, so `playing` says no from here on although the fade is still to be heard.
    _claims[slot].stopping = true;
    Command command;
    command.kind = Command::Kind::STOP;
    command.slot = slot;
    command.voice = voice;
    send(command);
}

void Mixer::setGain(Voice voice, double gain) {
    const int slot = slotOf(voice);
    if (slot < 0 || _claims[slot].stopping) return;
    Command command;
    command.kind = Command::Kind::GAIN;
    command.slot = slot;
    command.voice = voice;
    command.gain = static_cast<float>(std::max(0.0, gain));
    send(command);
}

bool Mixer::playing(Voice voice) const {
    const int slot = slotOf(voice);
    return slot >= 0 && alive(slot) && !_claims[slot].stopping;
}

double Mixer::positionMs(Voice voice) const {
    const int slot = slotOf(voice);
    if (slot < 0) return 0;
    const Report& report = _reports[slot];
    // Until the device has taken the START, `frame` may belong to the slot's former voice, so the
    // claim's start position answers instead.
    const int frame = report.started.load(std::memory_order_acquire) == voice
                          ? report.frame.load(std::memory_order_acquire)
                          : _claims[slot].startFrame;
    return frame / FRAMES_PER_MS;
}

int Mixer::voicesPlaying() const {
    int count = 0;
    for (int slot = 0; slot < SLOTS; ++slot) count += alive(slot) && !_claims[slot].stopping;
    return count;
}

// Touches the device's state and takes from its end of the queue, so `mix` must not run meanwhile.
// Commands and `_playing` go before the claim of their slot, as they point into samples the claim
// owns.
void Mixer::clear() {
    Command dropped;
    while (_commands.pop(dropped)) {
    }
    for (int slot = 0; slot < SLOTS; ++slot) {
        _playing[slot] = Playing{};
        _reports[slot].ended.store(_claims[slot].voice, std::memory_order_release);
        _claims[slot] = Claim{};
    }
    _limiter.reset();
}

// ---- the device's thread ----

void Mixer::ramp(Playing& voice, float target, int frames) {
    // Starts from the present gain, so a ramp that interrupts another makes no jump. From 0 to 0.5
    // over 100 frames the step is 0.005. `frames` must not be zero.
    voice.target = target;
    voice.rampLeft = frames;
    voice.step = (target - voice.gain) / static_cast<float>(frames);
}

void Mixer::apply(const Command& command) {
    Playing& voice = _playing[command.slot];
    Report& report = _reports[command.slot];
    switch (command.kind) {
        case Command::Kind::START:
            voice = Playing{};
            voice.pcm = command.pcm;
            voice.voice = command.voice;
            voice.frame = command.frame;
            voice.plays = command.plays;
            voice.thenPlays = command.thenPlays;
            voice.active = true;
            // A sound's own beginning is soft; its middle is not.
            if (command.frame > 0) ramp(voice, command.gain, FADE_FRAMES);
            else voice.gain = voice.target = command.gain;
            // Position first, then the voice number: whoever sees the number also sees a position
            // of this voice.
            report.frame.store(command.frame, std::memory_order_release);
            report.started.store(command.voice, std::memory_order_release);
            // A start beyond the sound's end finishes here, before `mixVoice` could read past the
            // samples.
            if (voice.frame >= voice.pcm->frames()) end(command.slot);
            break;
        case Command::Kind::STOP:
            // The voice may have ended by itself while the command waited.
            if (!voice.active || voice.voice != command.voice) break;
            voice.stopping = true;
            ramp(voice, 0, FADE_FRAMES);
            break;
        case Command::Kind::GAIN:
            // A gain change must not replace the fade of a stopping voice, which would then end at
            // an audible level.
            if (!voice.active || voice.voice != command.voice || voice.stopping) break;
            ramp(voice, command.gain, GLIDE_FRAMES);
            break;
    }
}

// `ended` is stored last, because it lets the game claim the slot again; the samples must not be
// touched after it.
void Mixer::end(int slot) {
    Playing& voice = _playing[slot];
    voice.active = false;
    _reports[slot].frame.store(voice.frame, std::memory_order_release);
    _reports[slot].ended.store(voice.voice, std::memory_order_release);
}

void Mixer::mixVoice(int slot, float* out, int frames) {
    Playing& voice = _playing[slot];
    const float* samples = voice.pcm->samples.data();
    const int length = voice.pcm->frames();
    for (int i = 0; i < frames; ++i) {
        if (voice.rampLeft > 0) {
            // The last step takes the target itself, so rounding in the added steps leaves no
            // remainder.
            voice.gain = --voice.rampLeft == 0 ? voice.target : voice.gain + voice.step;
            if (voice.rampLeft == 0 && voice.stopping) {
                end(slot);
                return;
            }
        }
        out[2 * i] += samples[2 * voice.frame] * voice.gain;
        out[2 * i + 1] += samples[2 * voice.frame + 1] * voice.gain;
        if (++voice.frame < length) continue;
        // The loop wraps here, on the very next frame.
        voice.frame = 0;
        if (--voice.plays > 0) continue;
        // The second count takes over once the first is used up: `plays` 2 and `thenPlays` 3 give
        // five passes in all, without a gap.
        if (voice.thenPlays > 0) {
            voice.plays = voice.thenPlays;
            voice.thenPlays = 0;
            continue;
        }
        // The wrap above set the frame to 0; the reported final position should be the sound's
        // end.
        voice.frame = length;
        end(slot);
        return;
    }
}

void Mixer::mix(float* interleaved, int frames) {
    Command command;
    while (_commands.pop(command)) apply(command);
    for (int done = 0; done < frames;) {
        // The scratch buffer is worked through in pieces of at most `CHUNK` frames, whatever
        // length the device asks for.
        const int chunk = std::min(CHUNK, frames - done);
        std::fill_n(_scratch.begin(), chunk * AudioDevice::CHANNELS, 0.0f);
        for (int slot = 0; slot < SLOTS; ++slot)
            if (_playing[slot].active) mixVoice(slot, _scratch.data(), chunk);
        // Runs even when no voice is active, since the limiter still holds delayed frames that
        // have to come out.
        _limiter.process(_scratch.data(), chunk);
        float* out = interleaved + done * AudioDevice::CHANNELS;
        for (int i = 0; i < chunk * AudioDevice::CHANNELS; ++i) out[i] += _scratch[i];
        done += chunk;
    }
    // Positions move on once per call. Voices that ended during it have already reported theirs in
    // `end`.
    for (int slot = 0; slot < SLOTS; ++slot)
        if (_playing[slot].active) _reports[slot].frame.store(_playing[slot].frame, std::memory_order_release);
}

}  // namespace tivela
