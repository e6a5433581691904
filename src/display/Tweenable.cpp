/*
 * Looks a property name up in a small fixed table by linear search; the match is exact and
 * case-sensitive, and a name outside the table gives NONE.
 */
#include "display/Tweenable.hpp"

#include <array>
#include <utility>

namespace tivela {

int Tweenable::standardSlot(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Slot>, 10> NAMES{{
        {"x", X},
        {"y", Y},
        {"scaleX", SCALE_X},
        {"scaleY", SCALE_Y},
        {"rotation", ROTATION},
        {"alpha", ALPHA},
        {"width", WIDTH},
        {"height", HEIGHT},
        {"frame", FRAME},
        {"text", TEXT},
    }};
    for (const auto& [n, slot] : NAMES)
        if (n == name) return slot;
    return NONE;
}

}  // namespace tivela
