/*
 * Maps each sample to a bucket whose width doubles with every octave from 128 up, and answers
 * queries by walking the counts; the count, smallest and largest are kept exactly alongside.
 */
#include "base/Histogram.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tivela {

int Histogram::bucketOf(std::uint64_t value) {
    if (value < LINEAR) return static_cast<int>(value);
    // value >> shift lies in [64, 128).
    const int shift = std::bit_width(value) - 7;
    // 300 has bit width 9, so shift is 2 and 300 >> 2 is 75: bucket 128 + 64 + 11 = 203, which
    // holds 300 to 303.
    return LINEAR + (shift - 1) * PER_OCTAVE + static_cast<int>((value >> shift) - PER_OCTAVE);
}

double Histogram::middleOf(int bucket) {
    if (bucket < LINEAR) return bucket;
    const int shift = (bucket - LINEAR) / PER_OCTAVE + 1;
    const double low = std::ldexp(static_cast<double>((bucket - LINEAR) % PER_OCTAVE + PER_OCTAVE), shift);
    return low + std::ldexp(1.0, shift) / 2;
}

void Histogram::add(std::uint64_t value) {
    ++_buckets[bucketOf(value)];
    _min = _count ? std::min(_min, value) : value;
    _max = std::max(_max, value);
    ++_count;
}

void Histogram::clear() { *this = Histogram(); }

double Histogram::percentile(double share) const {
    if (_count == 0) return 0;
    const auto rank = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(_count))), 1, _count);
    if (rank == _count) return static_cast<double>(_max);
    std::uint64_t seen = 0;
    for (int b = 0; b < BUCKETS; ++b) {
        seen += _buckets[b];
        if (seen >= rank)
            return std::clamp(middleOf(b), static_cast<double>(_min), static_cast<double>(_max));
    }
    return static_cast<double>(_max);
}

double Histogram::shareAbove(std::uint64_t limit) const {
    if (_count == 0) return 0;
    std::uint64_t above = 0;
    // Starts after the limit's own bucket, so samples sharing it are not counted: with limit 300,
    // a sample of 303 is left out.
    for (int b = bucketOf(limit) + 1; b < BUCKETS; ++b) above += _buckets[b];
    return static_cast<double>(above) / static_cast<double>(_count);
}

}  // namespace tivela
