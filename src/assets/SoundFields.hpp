#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tivela::sound_fields {

// Reading a sound file's fields: each throws std::runtime_error with a line
// that names the field and what it should be.
using Json = nlohmann::json;

const Json& object(const Json& parent, std::string_view key, std::string_view where);
// A number within [low, high], or `fallback` when the key is absent.
double number(const Json& parent, std::string_view key, double fallback, double low, double high,
              std::string_view where);
// A frequency: Hz, or a note name such as "A4", "F#3" or "Bb5".
double frequency(const Json& value, std::string_view where);
// The frequency of a note name, or none when it is not one.
std::optional<double> noteFrequency(std::string_view name);
std::string text(const Json& parent, std::string_view key, std::string_view fallback, std::string_view where);
// Refuses keys the format does not know (a misspelt field would pass silently).
void onlyKeys(const Json& object, std::initializer_list<std::string_view> keys, std::string_view where);

}  // namespace tivela::sound_fields
