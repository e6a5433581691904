/*
 * Checks and repairs text by stepping from one sequence to the next; both methods rely on
 * sequenceAt, whose 0 means malformed or cut short.
 */
#include "base/Utf8.hpp"

#include <cstddef>

namespace tivela {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// The length of the well-formed sequence at the start of `text`, or 0.
std::size_t sequenceAt(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must not be empty; both callers test that in their loops.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    char32_t code, least;
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, least = 0x10000;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the two-byte least of 0x80, and are refused as overlong.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool Utf8::valid(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = sequenceAt(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string Utf8::madeValid(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = sequenceAt(text);
        if (n == 0) {
            out += REPLACEMENT;
            // One byte only, so what follows is tried afresh: E2 82 41 gives two marks, then the
            // letter A.
            text.remove_prefix(1);
        } else {
            out += text.substr(0, n);
            text.remove_prefix(n);
        }
    }
    return out;
}

}  // namespace tivela
