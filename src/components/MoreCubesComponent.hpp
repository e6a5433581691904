#pragma once

namespace tivela {

// The panel for a player short of cubes, opened by the shop: free cubes
// through the offer wall when it is ready, and a close button.
class MoreCubesComponent {
public:
    static constexpr double FREE_IN = 0.3;
    static constexpr double FREE_DELAY = 0.4;

    static void show();

private:
    static void free();
};

}  // namespace tivela
