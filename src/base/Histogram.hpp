#pragma once

#include <array>
#include <cstdint>

namespace tivela {

// Counts of non-negative integer samples in a fixed number of buckets, for
// figures gathered over a long run (frame times, bytes) in constant memory:
// exact below 128, then 64 buckets an octave (within 1 % of the value).
// Percentiles are the nearest rank's bucket, held within the samples' range
// (the top rank is the largest sample itself).
class Histogram {
public:
    void add(std::uint64_t value);
    void clear();

    std::uint64_t count() const { return _count; }
    std::uint64_t min() const { return _count ? _min : 0; }
    std::uint64_t max() const { return _max; }
    // The value below which `share` (0 to 1) of the samples lie; 0 when empty.
    double percentile(double share) const;
    // The share of the samples above `limit`, counted by bucket.
    double shareAbove(std::uint64_t limit) const;

private:
    static constexpr int LINEAR = 128;
    static constexpr int PER_OCTAVE = 64;
    static constexpr int OCTAVES = 57;  // up to 2^64
    static constexpr int BUCKETS = LINEAR + OCTAVES * PER_OCTAVE;

    static int bucketOf(std::uint64_t value);
    // The middle of the bucket's values.
    static double middleOf(int bucket);

    std::array<std::uint64_t, BUCKETS> _buckets{};
    std::uint64_t _count = 0;
    std::uint64_t _min = 0;
    std::uint64_t _max = 0;
};

}  // namespace tivela
