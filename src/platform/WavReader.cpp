/*
 * Loads the whole file into memory and walks its chunks from offset 12, just past the RIFF header.
 * The format chunk is remembered, the first data chunk is converted to floats in the device's
 * channel layout and ends the walk, and chunks of other kinds are stepped over. Every check comes
 * before the first sample is stored, so a result with an error has no converted samples.
 */
#include "platform/WavReader.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/AudioDevice.hpp"

namespace tivela {

namespace {

// Builds a little-endian number from its highest byte down: the bytes 0x44 0xAC give 0xAC44. There
// is no bounds check, so callers must know that the bytes exist.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

struct Format {
    std::uint16_t code = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

constexpr std::uint16_t FORMAT_PCM = 1, FORMAT_FLOAT = 3, FORMAT_EXTENSIBLE = 0xFFFE;

}  // namespace

WavReader::Result WavReader::read(const std::filesystem::path& file) {
    Result r;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        r.error = "cannot read " + file.string();
        return r;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto fail = [&](const std::string& why) {
        r.error = file.string() + ": " + why;
        return r;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    Format format;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap, while
        // `body + size` could with a 32-bit size_t.
        if (size > b.size() - body) return fail("a chunk runs past the end of the file");
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (size < 16) return fail("its format chunk is too short");
            format = {static_cast<std::uint16_t>(le(b, body, 2)), static_cast<std::uint16_t>(le(b, body + 2, 2)),
                      le(b, body + 4, 4), static_cast<std::uint16_t>(le(b, body + 14, 2))};
            // An extensible format holds its real code in the first two bytes of the sub-format at
            // offset 24, so the chunk needs at least 26 bytes.
            if (format.code == FORMAT_EXTENSIBLE && size >= 26)
                format.code = static_cast<std::uint16_t>(le(b, body + 24, 2));
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!haveFormat) return fail("its samples come before their format");
            const bool pcm16 = format.code == FORMAT_PCM && format.bits == 16;
            const bool float32 = format.code == FORMAT_FLOAT && format.bits == 32;
            if (!pcm16 && !float32) return fail("only 16-bit PCM or 32-bit float samples are read");
            if (format.channels != 1 && format.channels != 2) return fail("only mono or stereo is read");
            if (format.rate != AudioDevice::SAMPLE_RATE)
                return fail("its rate must be " + std::to_string(AudioDevice::SAMPLE_RATE) + " Hz");
            const std::size_t bytes = format.bits / 8;
            // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2
            // frames.
            const std::size_t frames = size / (bytes * format.channels);
            r.pcm.samples.resize(frames * AudioDevice::CHANNELS);
            for (std::size_t f = 0; f < frames; ++f) {
                for (int c = 0; c < AudioDevice::CHANNELS; ++c) {
                    // The remainder picks the source channel: for mono it is 0 for every output
                    // channel, which repeats the one sample.
                    const std::size_t from =
                        body + (f * format.channels + static_cast<std::size_t>(c % format.channels)) * bytes;
                    float v = 0;
                    if (pcm16) {
                        // The signed cast brings back negative samples: 0x8000 becomes -32768,
                        // then -1.0.
                        v = static_cast<float>(static_cast<std::int16_t>(le(b, from, 2))) / 32768.0f;
                    } else {
                        const std::uint32_t bits = le(b, from, 4);
                        std::memcpy(&v, &bits, 4);
                    }
                    r.pcm.samples[f * AudioDevice::CHANNELS + static_cast<std::size_t>(c)] = v;
                }
            }
            return r;
        }
        // An odd chunk is followed by a pad byte that its size leaves out: with the body at 20 and
        // a size of 5, the next chunk starts at 26.
        at = body + size + (size & 1);
    }
    return fail("it holds no samples");
}

}  // namespace tivela
