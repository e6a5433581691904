#pragma once

#include <string>
#include <string_view>

namespace tivela {

// UTF-8 text as the game stores it: well-formed sequences only (no overlong
// forms, no surrogates, nothing past U+10FFFF).
struct Utf8 {
    static bool valid(std::string_view text);
    // The text with each byte that starts no well-formed sequence replaced by
    // U+FFFD, one mark a byte (as GLib's g_utf8_make_valid does).
    static std::string madeValid(std::string_view text);
};

}  // namespace tivela
