#include "components/ShopComponent.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/MovieClip.hpp"
#include "enums/ESound.hpp"
#include "models/ShopItem.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr double BACK_WIDTH = 0.15;  // of the screen width
constexpr double BACK_MARGIN = 5;    // design units from the right and bottom edges

// The panel of the shop, the egg opener and the start boosts.
const AssetRegistry::Declaration shopArt{"ShopAsset", {"coinTxt", "seedTxt", "levelTxt", "o2Icon", "border"}};

}  // namespace

ShopComponent::ShopComponent() {
    auto clip = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("HomeButtonAsset"));
    if (!clip) return;
    clip->setName(std::string(BACK_BUTTON));
    Root::scaleW(*clip, BACK_WIDTH);
    Root::margin(*clip, BACK_MARGIN, BACK_MARGIN, true, true);
    MenuLayer::addChildUp(clip);
    _backBtn = Button::make(clip, LIST);
    _backBtn->setOnClick(Callback::of<&ShopComponent::back>(this));
}

ShopComponent::~ShopComponent() {
    Tween::killTweensOf(Callback::of<&ShopComponent::release>(this));
    if (_backBtn) _backBtn->reset();
}

void ShopComponent::back() {
    if (_leaving) return;
    _leaving = true;
    SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3);
    MenuLayer::goDown();
    Tween::delayedCall(BACK_RELEASE, Callback::of<&ShopComponent::release>(this));
}

void ShopComponent::release() { Button::killList(LIST); }

void ShopComponent::setCorner(MovieClip& button, const ShopItem* item) {
    const auto* corners = dynamic_cast<DisplayObjectContainer*>(button.getChildByName("corner").get());
    if (!corners) return;
    const int rarity = item ? item->rarity.value_or(0) : 0;
    for (int i = 0; i < 4; ++i) {
        if (auto* corner = dynamic_cast<MovieClip*>(corners->getChildByName("c" + std::to_string(i)).get()))
            corner->gotoAndStop(rarity > 0 ? rarity + 1 : 1);
    }
}

}  // namespace tivela
