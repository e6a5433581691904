/*
 * Streams samples to disk behind a header whose sizes are known only at the end. `open` writes the
 * header with no frames counted, which reserves its place, `write` appends samples and counts
 * frames, and `close` goes back to the start and writes the header again with the final count.
 * Both headers have the same length, so the second covers the first and leaves the samples alone.
 */
#include "platform/WavWriter.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace tivela {

namespace {

constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr int HEADER_BYTES = 44;

void put16(std::ofstream& out, std::uint16_t v) {
    const std::array<char, 2> b{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b.data(), 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    const std::array<char, 4> b{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                                static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(b.data(), 4);
}

}  // namespace

// The outcome is lost here; a caller that needs it must call `close` itself.
WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::filesystem::path& file, int sampleRate, int channels) {
    _out.open(file, std::ios::binary | std::ios::trunc);
    _sampleRate = sampleRate;
    _channels = channels;
    _frames = 0;
    if (!_out) return false;
    writeHeader();
    return static_cast<bool>(_out);
}

void WavWriter::writeHeader() {
    // A frame is one sample per channel: 100 stereo frames make 100 * 2 * 4 = 800 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(_frames * _channels * sizeof(float));
    _out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 800 bytes of samples give 836.
    put32(_out, HEADER_BYTES - 8 + dataBytes);
    _out.write("WAVEfmt ", 8);
    put32(_out, 16);
    put16(_out, FORMAT_FLOAT);
    put16(_out, static_cast<std::uint16_t>(_channels));
    put32(_out, static_cast<std::uint32_t>(_sampleRate));
    put32(_out, static_cast<std::uint32_t>(_sampleRate * _channels * sizeof(float)));
    put16(_out, static_cast<std::uint16_t>(_channels * sizeof(float)));
    put16(_out, 32);
    _out.write("data", 4);
    put32(_out, dataBytes);
}

void WavWriter::write(const float* interleaved, int frames) {
    if (!_out.is_open() || frames <= 0) return;
    // The floats go out as they lie in memory, which matches the format only on a little-endian
    // machine.
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
    _out.write(reinterpret_cast<const char*>(interleaved),
               static_cast<std::streamsize>(frames) * _channels * static_cast<std::streamsize>(sizeof(float)));
    _frames += static_cast<std::uint64_t>(frames);
}

bool WavWriter::close() {
    // With nothing open this succeeds, so the destructor may follow an explicit `close`.
    if (!_out.is_open()) return true;
    _out.seekp(0);
    writeHeader();
    _out.close();
    // The stream's failure state persists, so an earlier failed write shows here too.
    return !_out.fail();
}

bool WavWriter::save(const std::filesystem::path& file, const float* interleaved, int frames, int sampleRate,
                     int channels) {
    WavWriter writer;
    if (!writer.open(file, sampleRate, channels)) return false;
    writer.write(interleaved, frames);
    return writer.close();
}

}  // namespace tivela
