#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tivela {

// The tutorial and its hints. Every hint is shown once in the player's life:
// the set of hints (and menu guidance steps) already seen lives in the profile.
class Tutorial {
public:
    // Seen hint or guidance key -> 1.
    using Dico = std::map<std::string, int, std::less<>>;

    // Carried from the profile to the next save; nothing else reads it.
    static inline bool needDream = true;

    static const Dico& dico() { return _hintDico; }
    // The hint has not been seen yet.
    static bool isValid(std::string_view id);
    // Marks it seen.
    static void invalidate(std::string_view id);

    // Takes the saved state from the profile entry (its `tutorial`); an absent
    // record leaves nothing seen. False when something in it had to be ignored.
    static bool load(const nlohmann::ordered_json& entry);
    // Adds `tutorial` to the profile entry.
    static void save(nlohmann::ordered_json& entry);

private:
    static inline Dico _hintDico;
};

}  // namespace tivela
