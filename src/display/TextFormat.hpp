#pragma once

#include <cstdint>
#include <string>

namespace tivela {

// How a text field's characters look. "_sans" is the game's default face.
struct TextFormat {
    std::string font = "_sans";
    double size = 12;
    std::uint32_t color = 0x000000;  // RGB
    bool bold = false;
    std::string align = "left";  // "left", "center" or "right"
    bool operator==(const TextFormat&) const = default;
};

}  // namespace tivela
