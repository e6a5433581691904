#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "base/BitCast.hpp"
#include "base/FromChars.hpp"

namespace tivela {
namespace {

struct FromCharsCase {
    std::string_view text;
    std::ptrdiff_t read;  // characters taken
    std::errc error;
    double value;         // what the number holds afterwards (it starts at -7)
};

// What std::from_chars answers for doubles, in the general format.
TEST(FromChars, ReadsWhatTheStandardReadsAndLeavesTheValueOnErrors) {
    constexpr double untouched = -7;
    const double inf = std::numeric_limits<double>::infinity();
    const FromCharsCase cases[] = {
        {"0", 1, {}, 0},
        {"12.5", 4, {}, 12.5},
        {"-0.25", 5, {}, -0.25},
        {".5", 2, {}, 0.5},
        {"5.", 2, {}, 5},
        {"1e3", 3, {}, 1000},
        {"2.5E-2", 6, {}, 0.025},
        {"1e", 1, {}, 1},         // an exponent without digits is not taken
        {"1e+", 1, {}, 1},
        {"3.25,4", 4, {}, 3.25},  // stops at the first character past the number
        {"7px", 1, {}, 7},
        {"0.1", 3, {}, 0.1},      // rounded as the standard rounds
        {"inf", 3, {}, inf},
        {"-Infinity", 9, {}, -inf},
        {"+1", 0, std::errc::invalid_argument, untouched},  // no plus sign, no space
        {" 1", 0, std::errc::invalid_argument, untouched},
        {"", 0, std::errc::invalid_argument, untouched},
        {"-", 0, std::errc::invalid_argument, untouched},
        {".", 0, std::errc::invalid_argument, untouched},
        {"e5", 0, std::errc::invalid_argument, untouched},
        {"1e999", 5, std::errc::result_out_of_range, untouched},
    };
    for (const FromCharsCase& c : cases) {
        double v = untouched;
        const auto [end, error] = fromChars(c.text.data(), c.text.data() + c.text.size(), v);
        EXPECT_EQ(end - c.text.data(), c.read) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    double v = untouched;
    const std::string_view nan = "nan(x1)";
    EXPECT_EQ(fromChars(nan.data(), nan.data() + nan.size(), v).ptr, nan.data() + nan.size());
    EXPECT_TRUE(std::isnan(v));
}

// Only the text given is read, even where the characters past it would go on.
TEST(FromChars, StopsAtTheEndGivenAndWholeNumbersGoToTheStandard) {
    const std::string_view text = "12.75";
    double v = 0;
    EXPECT_EQ(fromChars(text.data(), text.data() + 3, v).ptr, text.data() + 3);
    EXPECT_EQ(v, 12);
    int n = 0;
    EXPECT_EQ(fromChars(text.data(), text.data() + text.size(), n).ptr, text.data() + 2);
    EXPECT_EQ(n, 12);
}

TEST(BitCast, KeepsEveryBitOfADouble) {
    EXPECT_EQ(bitCast<std::uint64_t>(1.0), 0x3FF0000000000000ull);
    EXPECT_EQ(bitCast<std::uint64_t>(-0.0), 0x8000000000000000ull);
    EXPECT_EQ(bitCast<double>(0x4009000000000000ull), 3.125);
}

}  // namespace
}  // namespace tivela
