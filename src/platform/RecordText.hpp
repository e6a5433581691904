#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tivela {

// A stored record's text, read as the external input it is: parsed only when
// its shape is that of a record (a keyed object, nested a few levels deep,
// with a sane number of keys an object). A hostile shape would exhaust the
// parser's stack (deep nesting) or its time (an ordered object looks keys up
// one by one) before any value could be checked.
struct RecordText {
    static constexpr std::size_t MAX_BYTES = 16 << 20;
    static constexpr std::size_t MAX_DEPTH = 32;
    static constexpr int MAX_KEYS = 1000;

    // The keyed record the text holds; none for anything else. Bytes that are
    // not UTF-8 (a name typed on another system) become U+FFFD instead of
    // making the whole record unreadable; `repaired` tells when that happened.
    static std::optional<nlohmann::ordered_json> parse(std::string_view text, bool* repaired = nullptr);
};

}  // namespace tivela
