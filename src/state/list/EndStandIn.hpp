#pragma once

#include <memory>

#include "display/DisplayObject.hpp"
#include "state/IState.hpp"

namespace tivela {

// Stands in for the end-of-run screens ("end") until they are built: it shows
// the distance for a moment, then goes back to the menu, while the world
// scrolls on behind. It does what the game needs of the end of a run: the
// hero and the warning sign put away, the distance entered in the local
// leaderboard, completed missions awarded with every level-up they bring
// paid in cubes, and the profile saved.
class EndStandIn final : public IState {
public:
    static constexpr double SCROLL = 13;        // the world's scroll, design units per base step
    static constexpr double SHOW_SECONDS = 1;   // the distance on screen before the menu

    void init() override;
    void update() override;
    void close() override;
    void activate(bool active) override;

private:
    static void awardMissions();
    void toMenu();

    std::shared_ptr<DisplayObject> _distance;
};

}  // namespace tivela
