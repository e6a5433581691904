#pragma once

#include <string_view>

namespace tivela {

// State names. Only the first four have a state; a switch to the others is ignored.
struct EStates {
    static constexpr std::string_view MENU = "menu";
    static constexpr std::string_view INGAME = "ingame";
    static constexpr std::string_view END = "end";
    static constexpr std::string_view TEST = "test";
    static constexpr std::string_view SHOP = "shop";
    static constexpr std::string_view DREAM = "dream";
    static constexpr std::string_view ARRIVAL = "arrival";
    static constexpr std::string_view INTRO = "intro";
};

}  // namespace tivela
