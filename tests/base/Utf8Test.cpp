#include <gtest/gtest.h>

#include <string_view>

#include "base/Utf8.hpp"

namespace tivela {
namespace {

struct Utf8Case {
    std::string_view text;
    std::string_view made;  // with each byte that starts no sequence as U+FFFD
};

TEST(Utf8, ReplacesEachByteOfABadSequenceAndKeepsGoodOnes) {
    const Utf8Case cases[] = {
        {"Benny", "Benny"},
        {"caf\xC3\xA9 \xF0\x9F\x8C\xB1", "caf\xC3\xA9 \xF0\x9F\x8C\xB1"},  // two and four bytes
        {"a\xFFz", "a\xEF\xBF\xBDz"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                      // an overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},      // a surrogate
        {"\xF4\x90\x80\x80x", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},  // past U+10FFFF
        {"ok\xE2\x82", "ok\xEF\xBF\xBD\xEF\xBF\xBD"},                  // cut short at the end
        {"\xE2\x82\xAC\x80", "\xE2\x82\xAC\xEF\xBF\xBD"},              // a stray continuation byte
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(Utf8::madeValid(c.text), c.made) << c.text;
        EXPECT_EQ(Utf8::valid(c.text), c.text == c.made) << c.text;
        EXPECT_TRUE(Utf8::valid(Utf8::madeValid(c.text)));
    }
}

}  // namespace
}  // namespace tivela
