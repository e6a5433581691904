/*
 * Expands one 64-bit seed into four state words, then scrambles them at each draw, so a seed and
 * the number of draws since fix the next value.
 */
#include "platform/headless/SeededRandom.hpp"

namespace tivela {

namespace {
// k must stay within 1 to 63, since shifting a 64-bit value by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void SeededRandom::seed(std::uint64_t seed) {
    for (auto& word : _s) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

double SeededRandom::next() {
    const std::uint64_t result = rotl(_s[1] * 5, 7) * 9;
    // Taken before the xors below change `_s[1]`; their order is part of the sequence.
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return static_cast<double>(result >> 11) * 0x1.0p-53;  // 53 random bits: [0, 1)
}

}  // namespace tivela
