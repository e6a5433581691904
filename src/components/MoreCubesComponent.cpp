/*
 * Puts up a modal panel whose free-cubes button stays only while the offer wall is ready; pressing
 * that button closes the panel before the offers are shown, and ModalPanel does the opening,
 * entrance and closing.
 */
#include "components/MoreCubesComponent.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/ModalPanel.hpp"
#include "display/MovieClip.hpp"
#include "enums/ESound.hpp"
#include "models/ScreenLog.hpp"
#include "tools/Button.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration panelArt{"FreeCubesPanelAsset",
                                          {"closeBtn", "freeBtn"},
                                          {{"closeBtn", 3, {"up", "over", "down"}},
                                           {"freeBtn", 3, {"up", "over", "down"}}}};

}  // namespace

void MoreCubesComponent::show() {
    if (ModalPanel::isOpen()) return;
    GAnalytics::trackEvent("MoreCubePanel", "show");
    auto panel = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("FreeCubesPanelAsset"));
    if (!ModalPanel::open(panel, "closeBtn")) return;
    // The method's name has to be qualified here, because the local variable free already hides it
    // inside its own initialiser.
    auto free = ModalPanel::button("freeBtn", Callback::of<&MoreCubesComponent::free>());
    // Without offers the clip leaves the panel before enter, and the emptied pointer also skips
    // the tween below.
    if (free && !Ads::isOfferWallReady()) {
        Root::deleteObject(free->clip());
        free->reset();
        free.reset();
    }
    ModalPanel::enter();
    if (free) {
        const auto& clip = free->clip();
        // The start is half a clip width to the right: a clip 100 wide resting at 200 slides in
        // from 250.
        Tween::from(clip, FREE_IN,
                    TweenVars().set("x", clip->x() + clip->width() / 2).set("alpha", 0).delay(FREE_DELAY));
    }
    ScreenLog::opened("moreCubes");
}

void MoreCubesComponent::free() {
    SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3);
    GAnalytics::trackEvent("MoreCubePanel", "onFree");
    ModalPanel::close();
    Ads::showOffers();
}

}  // namespace tivela
