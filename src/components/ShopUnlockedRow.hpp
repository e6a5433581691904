#pragma once

#include <vector>

#include "game/Upgrades.hpp"

namespace tivela {

// The row of buttons of the items a rise of the O2 level has just unlocked,
// shown under its hint while the shop is open and taken away with the hint.
class ShopUnlockedRow {
public:
    static constexpr double TOP = 0.55;  // of the screen height
    static constexpr double GAP = 20;    // design units between the buttons

    static void show(const std::vector<Upgrades::UnlockedItem>& row);
    static void hide();
};

}  // namespace tivela
