#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace tivela {

// Writes interleaved stereo float frames as a 32-bit float WAV file, as they
// come; the header's sizes are filled in by `close`.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool open(const std::filesystem::path& file, int sampleRate, int channels);
    void write(const float* interleaved, int frames);
    // False when anything could not be written.
    bool close();
    bool isOpen() const { return _out.is_open(); }

    // A whole sound at once.
    static bool save(const std::filesystem::path& file, const float* interleaved, int frames, int sampleRate,
                     int channels);

private:
    void writeHeader();

    std::ofstream _out;
    int _sampleRate = 0;
    int _channels = 0;
    std::uint64_t _frames = 0;
};

}  // namespace tivela
