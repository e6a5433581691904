/*
 * Reads typed values out of JSON and turns a wrong one into an error that names its place. Callers
 * pass the enclosing path as `where`, and `fail` joins it to the key. An absent key yields the
 * fallback in `number` and `text`, while a present one must have the right type. `frequency` also
 * takes note names, by way of `noteFrequency`.
 */
#include "assets/SoundFields.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tivela::sound_fields {

namespace {

[[noreturn]] void fail(std::string_view where, std::string_view key, const std::string& what) {
    // "music" and "tempo" give "music.tempo must be a number"; an empty key leaves out the dot.
    throw std::runtime_error(std::string(where) + (key.empty() ? "" : ".") + std::string(key) + " " + what);
}

}  // namespace

const Json& object(const Json& parent, std::string_view key, std::string_view where) {
    const Json& value = parent.at(std::string(key));
    if (!value.is_object()) fail(where, key, "must be an object");
    return value;
}

double number(const Json& parent, std::string_view key, double fallback, double low, double high,
              std::string_view where) {
    const auto found = parent.find(std::string(key));
    // The fallback skips the range check, so a value outside the range can mark an absent key.
    if (found == parent.end()) return fallback;
    if (!found->is_number()) fail(where, key, "must be a number");
    const double v = found->get<double>();
    // Written as a negation so that NaN fails as well.
    if (!(v >= low && v <= high)) {
        std::ostringstream range;
        range << "must be from " << low << " to " << high;
        fail(where, key, range.str());
    }
    return v;
}

std::optional<double> noteFrequency(std::string_view name) {
    static constexpr std::string_view LETTERS = "CDEFGAB";
    static constexpr int STEPS[] = {0, 2, 4, 5, 7, 9, 11};
    if (name.size() < 2) return std::nullopt;
    const auto letter = LETTERS.find(name[0]);
    if (letter == std::string_view::npos) return std::nullopt;
    int semitone = STEPS[letter];
    std::size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    // The length is tested first, so "C#" is refused before a character past its end is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
    // A4 gives (4 + 1) * 12 + 9 = 69 and so 440 Hz. Cb4 gives 60 - 1 = 59, the same as B3.
    const int midi = (name[at] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double frequency(const Json& value, std::string_view where) {
    if (value.is_number()) {
        const double hz = value.get<double>();
        if (hz > 0 && hz <= 20000) return hz;
    } else if (value.is_string()) {
        // Notes need no upper limit: the highest, B#9, is number 132, about 16744 Hz.
        if (const auto hz = noteFrequency(value.get<std::string>())) return *hz;
    }
    fail(where, "", "must be a frequency in Hz (up to 20000) or a note such as \"A4\"");
}

std::string text(const Json& parent, std::string_view key, std::string_view fallback, std::string_view where) {
    const auto found = parent.find(std::string(key));
    if (found == parent.end()) return std::string(fallback);
    if (!found->is_string()) fail(where, key, "must be a text");
    return found->get<std::string>();
}

void onlyKeys(const Json& object, std::initializer_list<std::string_view> keys, std::string_view where) {
    for (const auto& [key, value] : object.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail(where, key, "is not a known field");
}

}  // namespace tivela::sound_fields
