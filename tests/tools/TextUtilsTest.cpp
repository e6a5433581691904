/*
 * Fills %name% placeholders from a list of values and lets the value called count pick one word of
 * a bracketed pair. The tables cover which counts take which word, what happens to brackets that
 * form no proper pair, and how often a placeholder is replaced.
 */
#include "tools/TextUtils.hpp"

#include <gtest/gtest.h>

namespace tivela {
namespace {

TEST(TextUtilsTest, TheCountChoosesOneOfThePair) {
    struct Case {
        const char* count;
        const char* expected;
    };
    // The second word needs a count whose whole part is above 1, so 0 and -1 read like 1.
    const Case cases[] = {
        {"0", "hit 0 obstacle"}, {"1", "hit 1 obstacle"}, {"2", "hit 2 obstacles"},
        {"3", "hit 3 obstacles"}, {"-1", "hit -1 obstacle"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtils::format("hit %count% [obstacle,obstacles]", {{"count", c.count}}), c.expected)
            << c.count;
    }
    // Only the first pair is a choice; alternatives past the second are never taken.
    EXPECT_EQ(TextUtils::format("[a,b,c] and [d,e]", {{"count", "5"}}), "b and [d,e]");
    // A count that is no number chooses as 0 does; one with a fraction as its whole part.
    EXPECT_EQ(TextUtils::format("[one,many]", {{"count", "lots"}}), "one");
    EXPECT_EQ(TextUtils::format("[one,many]", {{"count", "2.9"}}), "many");
}

TEST(TextUtilsTest, AMissingOrMalformedPairLeavesTheText) {
    struct Case {
        const char* text;
        const char* count;
        const char* expected;
    };
    // A closing bracket ahead of the opening one disables the choice, even if a complete pair
    // follows. Empty brackets count as a single empty alternative and vanish, leaving both spaces
    // around them.
    const Case cases[] = {
        {"hit %count% [obstacle]", "1", "hit 1 obstacle"},   // the only alternative
        {"hit %count% [obstacle]", "4", "hit 4 obstacle"},
        {"hit %count% ]obstacle,obstacles[", "4", "hit 4 ]obstacle,obstacles["},
        {"hit %count% ] [obstacle,obstacles]", "4", "hit 4 ] [obstacle,obstacles]"},
        {"hit %count% [obstacle,obstacles", "4", "hit 4 [obstacle,obstacles"},
        {"jump %count% times", "4", "jump 4 times"},
        {"a [] b", "4", "a  b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtils::format(c.text, {{"count", c.count}}), c.expected) << c.text;
    }
}

TEST(TextUtilsTest, EachPlaceholderIsFilledOnceAndPairsNeedACount) {
    // The second %a% stays because a value is used for its first placeholder only, and [x,y] stays
    // because no count was given.
    EXPECT_EQ(TextUtils::format("%a% and %a%, %b% [x,y]", {{"a", "1"}, {"b", "two"}}),
              "1 and %a%, two [x,y]");
    EXPECT_EQ(TextUtils::format("%name% has %count% [cube,cubes]", {{"name", "Ada"}, {"count", "1"}}),
              "Ada has 1 cube");
    EXPECT_EQ(TextUtils::format("no %place% here", {{"other", "1"}}), "no %place% here");
    EXPECT_EQ(TextUtils::format("%count%%", {{"count", "50"}}), "50%");
}

}  // namespace
}  // namespace tivela
