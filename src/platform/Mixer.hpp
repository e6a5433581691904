#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/AudioDevice.hpp"
#include "platform/Limiter.hpp"
#include "platform/Pcm.hpp"
#include "platform/SpscQueue.hpp"

namespace tivela {

// The game's voices on the sound card. The game thread starts, stops and
// turns voices; the device's thread mixes them (`mix`) through the master
// limiter. The two meet only in a fixed-size command queue and a few atomics
// per voice: the device's thread never allocates and never waits.
//
// Volume changes glide over GLIDE_MS, stops fade out over FADE_MS, and a
// start in the middle of a sound fades in over FADE_MS, so nothing clicks. At
// most MAX_VOICES sound at once and MAX_OF_ONE_SOUND of one sound: the oldest
// fades out to make room (a magnet's burst of cubes stays a patter).
class Mixer final : public AudioSource {
public:
    // A playing sound; 0 is none.
    using Voice = std::uint32_t;
    static constexpr int MAX_VOICES = 32;
    static constexpr int MAX_OF_ONE_SOUND = 4;
    static constexpr int FOREVER = 2147483647;
    static constexpr double GLIDE_MS = 10;
    static constexpr double FADE_MS = 5;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. Plays `pcm` from `startMs`, `plays` times over (FOREVER:
    // until stopped), then `thenPlays` more times from its beginning (a
    // resumed loop runs on into its next round). Gains above 1 amplify.
    // Answers 0 when no voice could be had.
    Voice play(std::shared_ptr<const Pcm> pcm, double startMs, int plays, double gain, int thenPlays = 0);
    void stop(Voice voice);
    void setGain(Voice voice, double gain);
    // Whether the voice still sounds (a fading stop no longer counts).
    bool playing(Voice voice) const;
    // Where in its sound the voice is, in ms (after its end: where it ended).
    double positionMs(Voice voice) const;
    // Voices sounding now, fading stops not counted.
    int voicesPlaying() const;
    // Silences everything at once; only while no device calls `mix`.
    void clear();

    // The device's thread.
    void mix(float* interleaved, int frames) override;

private:
    // Room for every voice of the cap plus as many fading out.
    static constexpr int SLOTS = 2 * MAX_VOICES;
    static constexpr int CHUNK = 1024;

    struct Command {
        enum class Kind : std::uint8_t { START, STOP, GAIN } kind = Kind::START;
        int slot = 0;
        Voice voice = 0;
        const Pcm* pcm = nullptr;
        int frame = 0;
        int plays = 1;
        int thenPlays = 0;
        float gain = 0;
    };
    // What the game thread knows of a slot; it keeps the samples alive.
    struct Claim {
        Voice voice = 0;
        std::shared_ptr<const Pcm> pcm;
        std::uint64_t order = 0;
        int startFrame = 0;
        bool stopping = false;
    };
    // What the device's thread plays in a slot.
    struct Playing {
        const Pcm* pcm = nullptr;
        Voice voice = 0;
        int frame = 0;
        int plays = 0;
        int thenPlays = 0;
        float gain = 0;
        float target = 0;
        float step = 0;
        int rampLeft = 0;
        bool stopping = false;
        bool active = false;
    };
    // What the device's thread tells the game of a slot.
    struct Report {
        std::atomic<Voice> started{0};
        std::atomic<int> frame{0};
        std::atomic<Voice> ended{0};
    };

    bool alive(int slot) const;
    int slotOf(Voice voice) const;
    void send(const Command& command);
    // Fades out the oldest of the live slots that `counts`, when there are `limit` of them.
    template <class Counts>
    void makeRoom(int limit, Counts counts);

    void apply(const Command& command);
    void ramp(Playing& voice, float target, int frames);
    void mixVoice(int slot, float* out, int frames);
    void end(int slot);

    std::array<Claim, SLOTS> _claims;
    std::uint64_t _order = 0;
    Voice _lastVoice = 0;

    SpscQueue<Command, 1024> _commands;
    std::array<Report, SLOTS> _reports;

    std::array<Playing, SLOTS> _playing;
    std::array<float, CHUNK * AudioDevice::CHANNELS> _scratch{};
    Limiter _limiter;
};

}  // namespace tivela
