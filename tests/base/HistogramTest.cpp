/*
 * Checks the percentiles, shares and limits a Histogram reports against values worked out by hand
 * or from a sorted copy of the samples. The cases go from a handful of small numbers through a
 * wide random spread to both ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "base/Histogram.hpp"

namespace tivela {
namespace {

TEST(Histogram, SmallValuesAreExactAndAnEmptyOneAnswersZero) {
    Histogram h;
    EXPECT_EQ(h.percentile(0.5), 0);
    EXPECT_EQ(h.shareAbove(0), 0);
    for (std::uint64_t v : {5, 1, 3, 2, 4}) h.add(v);
    // Nearest rank: 0.5 * 5 = 2.5 rounds up to the third smallest value, 3.
    EXPECT_EQ(h.percentile(0.5), 3);
    EXPECT_EQ(h.percentile(0.2), 1);
    EXPECT_EQ(h.percentile(1), 5);
    EXPECT_EQ(h.min(), 1u);
    EXPECT_EQ(h.max(), 5u);
    // The bound itself is not counted: 4 and 5 lie above 3, so 2 of 5.
    EXPECT_DOUBLE_EQ(h.shareAbove(3), 0.4);
}

// Large values, over many octaves, land within 1 % of the exact nearest rank.
TEST(Histogram, PercentilesOfWideSpreadsStayWithinOnePercent) {
    std::mt19937_64 random(7);
    std::lognormal_distribution<double> spread(std::log(8e6), 1.5);  // nanoseconds around 8 ms
    std::vector<std::uint64_t> samples;
    Histogram h;
    for (int i = 0; i < 20000; ++i) {
        const auto v = static_cast<std::uint64_t>(spread(random));
        samples.push_back(v);
        h.add(v);
    }
    std::sort(samples.begin(), samples.end());
    for (double share : {0.01, 0.5, 0.95, 0.99, 0.999}) {
        // Ranks start at 1 and indices at 0: a share of 0.5 gives rank 10000, index 9999.
        const double exact = samples[static_cast<std::size_t>(std::ceil(share * samples.size())) - 1];
        EXPECT_NEAR(h.percentile(share), exact, exact * 0.01) << share;
    }
    EXPECT_EQ(h.count(), 20000u);
    EXPECT_LE(h.percentile(1), static_cast<double>(samples.back()));
}

TEST(Histogram, HoldsTheExtremesOfTheRange) {
    Histogram h;
    h.add(UINT64_MAX);
    h.add(0);
    EXPECT_EQ(h.percentile(1), static_cast<double>(UINT64_MAX));
    // With two samples the rank is ceil(0.5 * 2) = 1, the smaller one.
    EXPECT_EQ(h.percentile(0.5), 0);
    EXPECT_DOUBLE_EQ(h.shareAbove(1'000'000), 0.5);
}

}  // namespace
}  // namespace tivela
