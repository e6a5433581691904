#pragma once

#include <array>
#include <filesystem>

#include "platform/AudioDevice.hpp"
#include "platform/WavWriter.hpp"

namespace tivela {

// The headless twin of the sound card: after each frame the platform pulls
// as many frames from the source as the virtual clock moved (the fraction
// carried to the next frame), on the game's own thread. The samples are
// dropped, or kept in a WAV file (`record`): the same file for the same seed
// and script.
class HeadlessAudioDevice final : public AudioDevice {
public:
    static constexpr int BUFFER_FRAMES = 1024;

    bool open() override { return _open = true; }
    void close() override;
    bool isOpen() const override { return _open; }
    void setSource(AudioSource* source) override { _source = source; }
    void lock() override {}
    void unlock() override {}

    // Keeps every pulled sample in `file` from now on.
    bool record(const std::filesystem::path& file);
    // False when the recording could not be written whole.
    bool finishRecording();
    // The device's share of `elapsedMs` of the virtual clock.
    void pull(int elapsedMs);
    long long framesPulled() const { return _framesPulled; }

private:
    bool _open = false;
    AudioSource* _source = nullptr;
    long long _carriedMicroFrames = 0;  // frames × 1000 owed from earlier frames
    long long _framesPulled = 0;
    std::array<float, BUFFER_FRAMES * CHANNELS> _buffer{};
    WavWriter _recording;
};

}  // namespace tivela
