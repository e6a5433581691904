#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tivela {

// The English texts the player reads on shop buttons, in item descriptions, in
// hints and in a few labels, by key. A key with no text stands for itself, so an
// item without a label shows its own key and a hint without a text is skipped.
class Texts {
public:
    struct Entry {
        std::string_view key;
        std::string_view text;
    };

    static constexpr int COUNT = 121;
    // The texts as shipped.
    static const std::array<Entry, COUNT> TABLE;

    // The key's text, or the key itself when there is none (or an empty one).
    static std::string getText(std::string_view key);
    // Sets a text written at run time (the tutorial's `earnedHint`).
    static void setText(std::string_view key, std::string_view text);
    // Back to the shipped texts (a new game in the same process: tests, benchmarks).
    static void reset();
};

}  // namespace tivela
