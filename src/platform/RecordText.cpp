#include "platform/RecordText.hpp"

#include <string>
#include <vector>

#include "base/Utf8.hpp"

namespace tivela {

namespace {

constexpr int ARRAY = -1;

// Brackets outside strings only; what is not JSON at all is the parser's to find.
bool saneShape(std::string_view text) {
    if (text.size() > RecordText::MAX_BYTES) return false;
    // For each open bracket: the keys of an object so far, or ARRAY.
    std::vector<int> open;
    open.reserve(RecordText::MAX_DEPTH);
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            if (open.size() == RecordText::MAX_DEPTH) return false;
            open.push_back(c == '{' ? 1 : ARRAY);
            break;
        case '}':
        case ']':
            if (!open.empty()) open.pop_back();
            break;
        case ',':
            if (!open.empty() && open.back() != ARRAY && ++open.back() > RecordText::MAX_KEYS) return false;
            break;
        default:
            break;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::ordered_json> RecordText::parse(std::string_view text, bool* repaired) {
    if (!saneShape(text)) return std::nullopt;
    std::string valid;
    // A NUL byte is no text at all: the parser refuses it as it stands.
    if (text.find('\0') == std::string_view::npos && !Utf8::valid(text)) {
        valid = Utf8::madeValid(text);
        text = valid;
        if (repaired) *repaired = true;
    }
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    return record;
}

}  // namespace tivela
