#pragma once

namespace tivela {

// What the sound card plays: the mixer. `mix` runs on the device's own thread,
// never on the game's; it adds `frames` frames of interleaved samples (left,
// right; -1 to 1) into a buffer that arrives silent.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void mix(float* interleaved, int frames) = 0;
};

// The sound card: 44100 frames a second, two channels, float samples. With
// no source set it plays silence. A machine without sound fails `open`, and
// the game simply stays silent.
class AudioDevice {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    virtual ~AudioDevice() = default;
    // True once the device plays; false (and silence) when there is no sound card.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Once this returns, the device calls only the new source (null: silence).
    virtual void setSource(AudioSource* source) = 0;
    // Held around any change the game makes to what the source plays, so that
    // the device thread never sees it half made.
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

}  // namespace tivela
