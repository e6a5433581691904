/*
 * Turns elapsed virtual milliseconds into whole frames, mixes them in chunks that fit the buffer
 * and passes each chunk to the recording, which ignores it when no file is open.
 */
#include "platform/headless/HeadlessAudioDevice.hpp"

#include <algorithm>

namespace tivela {

void HeadlessAudioDevice::close() {
    finishRecording();
    _open = false;
}

bool HeadlessAudioDevice::record(const std::filesystem::path& file) {
    return _recording.open(file, SAMPLE_RATE, CHANNELS);
}

bool HeadlessAudioDevice::finishRecording() { return _recording.close(); }

void HeadlessAudioDevice::pull(int elapsedMs) {
    if (!_open || elapsedMs <= 0) return;
    _carriedMicroFrames += static_cast<long long>(elapsedMs) * SAMPLE_RATE;
    // At 44100 Hz, 17 ms would owe 749700: 749 frames now and 700 carried over.
    long long frames = _carriedMicroFrames / 1000;
    _carriedMicroFrames %= 1000;
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<long long>(frames, BUFFER_FRAMES));
        // Cleared for each chunk, so that without a source the recording gets silence, not the
        // previous chunk.
        std::fill_n(_buffer.begin(), chunk * CHANNELS, 0.0f);
        if (_source) _source->mix(_buffer.data(), chunk);
        _recording.write(_buffer.data(), chunk);
        _framesPulled += chunk;
        frames -= chunk;
    }
}

}  // namespace tivela
