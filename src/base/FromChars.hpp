#pragma once

#include <charconv>
#include <type_traits>

namespace tivela {

// std::from_chars for doubles, which not every standard library the game is
// built with has: the same text is taken (the general format, no leading
// '+' or space, "inf" and "nan" too, never the locale's decimal point) and
// the same results are answered, with the value untouched on an error.
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// Whole numbers go straight to the standard library, which has them all.
template <class N>
    requires std::is_integral_v<N>
std::from_chars_result fromChars(const char* first, const char* last, N& value) {
    return std::from_chars(first, last, value);
}

}  // namespace tivela
