#include "models/Texts.hpp"

#include <map>

namespace tivela {

namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

TextMap shipped() {
    TextMap texts;
    for (const Texts::Entry& entry : Texts::TABLE) texts.emplace(entry.key, entry.text);
    return texts;
}

// Made on first use, so a text can be read from anywhere once the program runs.
TextMap& texts() {
    static TextMap data = shipped();
    return data;
}

}  // namespace

std::string Texts::getText(std::string_view key) {
    const TextMap& data = texts();
    auto found = data.find(key);
    if (found == data.end() || found->second.empty()) return std::string(key);
    return found->second;
}

void Texts::setText(std::string_view key, std::string_view text) {
    texts().insert_or_assign(std::string(key), std::string(text));
}

void Texts::reset() { texts() = shipped(); }

}  // namespace tivela
