#include "base/FromChars.hpp"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tivela {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where a case-blind word starts the text, the text after it; else null.
const char* word(const char* p, const char* last, std::string_view w) {
    if (last - p < static_cast<std::ptrdiff_t>(w.size())) return nullptr;
    for (const char c : w)
        if (std::tolower(static_cast<unsigned char>(*p++)) != c) return nullptr;
    return p;
}

// The end of the longest number that std::from_chars would read from p (after
// the sign), or null where none starts there.
const char* numberEnd(const char* p, const char* last) {
    if (const char* inf = word(p, last, "inf")) {
        const char* infinity = word(p, last, "infinity");
        return infinity ? infinity : inf;
    }
    if (const char* nan = word(p, last, "nan")) {
        if (nan == last || *nan != '(') return nan;
        const char* q = nan + 1;
        while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
        return q != last && *q == ')' ? q + 1 : nan;
    }
    const char* q = p;
    bool digits = false;
    while (q != last && isDigit(*q)) ++q, digits = true;
    if (q != last && *q == '.') {
        ++q;
        while (q != last && isDigit(*q)) ++q, digits = true;
    }
    if (!digits) return nullptr;
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e)) ++e;
            q = e;
        }
    }
    return q;
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    const char* p = first != last && *first == '-' ? first + 1 : first;
    const char* end = numberEnd(p, last);
    if (!end) return {first, std::errc::invalid_argument};
    // strtod reads the C library's locale: its decimal point stands for ours.
    std::string text(first, end);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : text)
        if (c == '.') c = point;
    errno = 0;
    char* parsed = nullptr;
    const double v = std::strtod(text.c_str(), &parsed);
    if (parsed != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc{}};
}

}  // namespace tivela
