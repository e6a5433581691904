#pragma once

#include <memory>

namespace tivela {

class Animation;
class DisplayObjectContainer;

// How the hero's figure is put together: the editor's figure with the left
// limbs running the right limbs' cycle seven frames on, the sequences that
// lead into one another, and the costume the player wears, baked at the size
// the hero is shown.
struct HeroAnimationSetup {
    static constexpr double BAKE_SCALE = 1.2;  // times Root::SCALE
    static constexpr int LIMB_OFFSET = 7;      // frames the left limbs lead in "run"
    static constexpr double STEP = 0.5;

    // The figure, hidden until a run starts, added to `world`, dressed and baked.
    static std::shared_ptr<Animation> create(DisplayObjectContainer& world);
    // Puts the costume of Upgrades on and bakes again (the shop's costume change).
    static void dress(Animation& animation);
};

}  // namespace tivela
