#pragma once

#include <array>
#include <string_view>

namespace tivela {

// The rank that goes with each player level, shown by the end-of-run rank panel
// and the level screen.
class RankNameList {
public:
    static constexpr int COUNT = 20;
    // Indexed by level − 1.
    static const std::array<std::string_view, COUNT> DATA;
};

}  // namespace tivela
