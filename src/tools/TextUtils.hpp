#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tivela {

// Fills the game's text templates: "%key%" placeholders, and the bracketed
// "[one,many]" pair that a "count" value chooses from, as mission texts use.
class TextUtils {
public:
    struct Value {
        std::string_view key;
        std::string text;
    };

    // With a "count", the first "[...]" becomes its first alternative below 2 and
    // its second from 2 (a lone alternative serves both); a pair that is missing
    // or malformed ("]" before "[", no "]") leaves the text alone. Then the first
    // "%key%" of every key is replaced by its value.
    static std::string format(std::string_view text, std::initializer_list<Value> values);
};

}  // namespace tivela
