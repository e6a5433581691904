/*
 * Checks the angle, distance and sign helpers and the weighted draw getRandInList(). The draw is
 * tested in three ways: by counting hits over many seeded draws, by fixed values at the borders
 * between weights, and against a second generator to show that the short form uses the installed
 * platform's random source.
 */
#include "tools/MathUtils.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/headless/SeededRandom.hpp"

namespace tivela {
namespace {

TEST(MathUtils, AnglesAndDistances) {
    // The angle runs from the first point to the second in the range of atan2: (2, 2) to (1, 1)
    // goes by (-1, -1), which gives -3/4 PI, not 5/4 PI.
    EXPECT_DOUBLE_EQ(MathUtils::angleBetween2Points(1, 1, 1, 5), MathUtils::PI / 2);
    EXPECT_DOUBLE_EQ(MathUtils::angleBetween2Points2({0, 0}, {-1, 0}), MathUtils::PI);
    EXPECT_DOUBLE_EQ(MathUtils::angleBetween2Points2({2, 2}, {1, 1}), -3 * MathUtils::PI / 4);
    EXPECT_DOUBLE_EQ(MathUtils::getDistance({1, 2}, {4, 6}), 5);
    EXPECT_DOUBLE_EQ(MathUtils::degreeToRad(180), MathUtils::PI);
    EXPECT_DOUBLE_EQ(MathUtils::radToDegree(MathUtils::PI / 4), 45);
}

TEST(MathUtils, SignOf) {
    struct Case {
        double v;
        int sign;
    };
    // Negative zero compares equal to zero, so its sign is 0 as well.
    for (const Case& c : {Case{3.5, 1}, Case{-0.01, -1}, Case{0, 0}, Case{-0.0, 0}})
        EXPECT_EQ(MathUtils::signOf(c.v), c.sign) << c.v;
}

TEST(MathUtils, GetRandInListFollowsTheWeights) {
    SeededRandom random(42);
    const std::array weights{65, 10, 25};
    std::array<int, 3> hits{};
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) ++hits[MathUtils::getRandInList(weights, random)];
    // The weights add up to 100, so they read as percentages of the 10000 draws. The margins are
    // about five standard deviations or more, and the seed makes the outcome repeatable.
    EXPECT_NEAR(hits[0], 6500, 300);
    EXPECT_NEAR(hits[1], 1000, 150);
    EXPECT_NEAR(hits[2], 2500, 250);
}

// A fixed draw, to pin the walk: r = u x sum, weights taken off in order.
struct Fixed : Random {
    double value = 0;
    double next() override { return value; }
    void seed(std::uint64_t) override {}
};

TEST(MathUtils, GetRandInListBoundaries) {
    Fixed fixed;
    const std::array weights{65, 10, 25};
    struct Case {
        double u;
        int index;
    };
    // With a sum of 100, u = 0.65 gives r = 65, and taking off 65 leaves exactly 0, which still
    // belongs to index 0. At 0.651 the rest is 0.1 and falls to index 1, whose own last value is u
    // = 0.75.
    for (const Case& c : {Case{0, 0}, Case{0.65, 0}, Case{0.651, 1}, Case{0.75, 1}, Case{0.999, 2}}) {
        fixed.value = c.u;
        EXPECT_EQ(MathUtils::getRandInList(weights, fixed), c.index) << c.u;
    }
}

TEST(MathUtils, GetRandInListDrawsFromThePlatform) {
    HeadlessPlatform::Options options;
    options.seed = 7;
    HeadlessPlatform platform(options);
    // The headless platform is a local object, so the former one, or null, must be installed again
    // before the test returns.
    Platform* previous = Platform::installed() ? &Platform::current() : nullptr;
    Platform::install(&platform);
    // A second generator with the platform's seed stays in step only while both forms take the
    // same number of draws per call.
    SeededRandom same(7);
    const std::vector<int> weights{1, 1, 1, 1};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(MathUtils::getRandInList(weights), MathUtils::getRandInList(weights, same));
    EXPECT_EQ(MathUtils::getRandInList({0, 0, 5}), 2);
    Platform::install(previous);
}

}  // namespace
}  // namespace tivela
