#pragma once

#include <string_view>

namespace tivela {

// The biomes of a run. The terrain switches between the first two; space is
// only a height of the run, never a biome of the terrain.
struct EBiom {
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view SKY_TEMPLE = "skyTmple";
    static constexpr std::string_view SPACE = "space";
};

}  // namespace tivela
