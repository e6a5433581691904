#include "game/HeroAnimationSetup.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/MovieClip.hpp"
#include "game/Upgrades.hpp"
#include "tools/Animation.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

// The hero's set-up names these joints; the hero and the tricks play these
// sequences ("jumpUp" and "join" are played by index over 30 frames).
const AssetRegistry::Declaration heroArt{
    "HeroAnimAsset",
    {"run/LArm", "run/LHand", "run/RArm", "run/RHand", "run/RFeet", "run/LFeet", "run/RLegThigh",
     "run/LThigh", "run/LLegFeet", "jumpDown", "jumpTransition", "doubleJumpUp", "doubleJumpTransition",
     "fall", "onSurf", "backFlip", "trick0", "trick1", "trick2", "trick3", "land"},
    {{"jumpUp", 30, {}}, {"join", 30, {}}, {"run/LHand", 2, {}}}};

}  // namespace

std::shared_ptr<Animation> HeroAnimationSetup::create(DisplayObjectContainer& world) {
    auto animation =
        std::make_shared<Animation>(AssetLibrary::instance().createAs<MovieClip>("HeroAnimAsset"));
    animation->setSequence("run");
    animation->setGroup("Legs", {"LLegFeet", "LThigh"});
    animation->setGroup("TKArm", {"LArm", "LHand"});
    animation->copySequence("RFeet", "LFeet", "run", LIMB_OFFSET);
    animation->copySequence("RLegThigh", "LThigh", "run", LIMB_OFFSET);
    animation->copySequence("RHand", "LHand", "run", LIMB_OFFSET);
    animation->copySequence("RArm", "LArm", "run", LIMB_OFFSET);
    animation->setSequenceLink("jumpTransition", "jumpDown");
    animation->setSequenceLink("doubleJumpTransition", "jumpDown");
    animation->setSequenceLink("land", "run");
    animation->setStep(STEP);
    animation->setVisible(false);
    world.addChild(animation);
    dress(*animation);
    return animation;
}

void HeroAnimationSetup::dress(Animation& animation) {
    if (const std::shared_ptr<DisplayObject> costume = Upgrades::currentCostume())
        animation.changeCostume(costume);
    animation.setScaleX(Root::SCALE * BAKE_SCALE);
    animation.setScaleY(Root::SCALE * BAKE_SCALE);
    // One thread: the art's drawing is serialised per file, so workers only wait on one another.
    animation.convertToBitmap(1);
}

}  // namespace tivela
