/*
 * Runs a table of texts through RecordText::parse and checks only whether a record comes back. The
 * builders below make texts that sit exactly on a limit and one past it, so a limit that shifts by
 * one in either direction fails a case.
 */
#include "platform/RecordText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tivela {
namespace {

// Counts the object that the caller wraps around it as one level, hence depth - 1: nested(3) is
// "[[]]", three deep inside {"a":...}. Depth must be at least 2, as 1 leaves no value after the
// colon.
std::string nested(std::size_t depth) { return std::string(depth - 1, '[') + std::string(depth - 1, ']'); }

std::string objectOfKeys(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

std::string listOf(int values) {
    std::string text = "[";
    for (int i = 0; i < values; ++i) text += i ? ",0" : "0";
    return text + "]";
}

TEST(RecordText, OnlyAKeyedRecordOfASaneShapeIsParsed) {
    struct Case {
        const char* what;
        std::string text;
        bool record;
    };
    // In the case of brackets inside strings, the escaped quote keeps the string open, so the
    // brace after it is still text.
    const Case cases[] = {
        {"a record", R"({"player": {"coins": 3}})", true},
        {"a list", "[1]", false},
        {"a number", "3", false},
        {"empty", "", false},
        {"cut short", R"({"player": {)", false},
        {"NaN is no JSON", R"({"coins": NaN})", false},
        {"a number too big for a double", R"({"coins": 1e400})", false},
        {"nested as deep as allowed", "{\"a\":" + nested(RecordText::MAX_DEPTH) + "}", true},
        {"nested deeper", "{\"a\":" + nested(RecordText::MAX_DEPTH + 1) + "}", false},
        {"brackets inside strings do not nest", "{\"a\":\"" + std::string(100, '[') + "\\\"{\"}", true},
        {"as many keys as allowed", objectOfKeys(RecordText::MAX_KEYS), true},
        {"more keys", objectOfKeys(RecordText::MAX_KEYS + 1), false},
        {"long lists are fine", "{\"a\":" + listOf(5000) + "}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordText::parse(c.text).has_value(), c.record);
    }
}

}  // namespace
}  // namespace tivela
