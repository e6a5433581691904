/*
 * Expands a text template in two passes: the count picks a word from the bracketed pair, then the
 * placeholders are filled in the order the values are given.
 */
#include "tools/TextUtils.hpp"

#include <algorithm>
#include <charconv>

namespace tivela {

namespace {

// A count that reads as no number chooses as 0 does.
long long countOf(std::string_view text) {
    // Leading digits are enough, so "12x" gives 12; text that starts with no number, or with one
    // too large, leaves n at 0.
    long long n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

void choose(std::string& text, long long count) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return;
    const std::string_view choice = std::string_view(text).substr(open + 1, close - open - 1);
    const std::size_t comma = choice.find(',');
    // Without a comma this takes the whole bracket. For "[ship,ships]" and a count of 3, word
    // starts as "ship" and becomes "ships" below.
    std::string_view word = choice.substr(0, comma);
    if (count >= 2 && comma != std::string_view::npos) {
        const std::string_view rest = choice.substr(comma + 1);
        word = rest.substr(0, rest.find(','));
    }
    // The word is a view into the text it replaces: copied first.
    text.replace(open, close - open + 1, std::string(word));
}

}  // namespace

std::string TextUtils::format(std::string_view text, std::initializer_list<Value> values) {
    std::string out(text);
    const auto isCount = [](const Value& v) { return v.key == "count"; };
    const auto count = std::find_if(values.begin(), values.end(), isCount);
    // Runs before the placeholders are filled, so brackets inside an inserted value are never
    // taken for the pair.
    if (count != values.end()) choose(out, countOf(count->text));
    for (const Value& value : values) {
        const std::string placeholder = "%" + std::string(value.key) + "%";
        const std::size_t at = out.find(placeholder);
        if (at != std::string::npos) out.replace(at, placeholder.size(), value.text);
    }
    return out;
}

}  // namespace tivela
