/*
 * Lays out inert shop buttons side by side in one sprite, which is scaled like the open shop and
 * centred on the screen. A single row is kept at a time, and the TUTORIAL_HIDE event takes it down
 * through `hide`.
 */
#include "components/ShopUnlockedRow.hpp"

#include <memory>

#include "components/ShopComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "enums/EEvent.hpp"
#include "tools/EventManager.hpp"
#include "tools/ImageText.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

// Returned by reference, so that `show` and `hide` replace and clear the same pointer.
std::shared_ptr<Sprite>& row() {
    static std::shared_ptr<Sprite> shown;
    return shown;
}

}  // namespace

void ShopUnlockedRow::show(const std::vector<Upgrades::UnlockedItem>& items) {
    ShopComponent* shop = ShopComponent::instance;
    if (!shop || items.empty()) return;
    // Takes down an earlier row and its listener before the new one is registered.
    hide();
    auto sprite = std::make_shared<Sprite>();
    double x = 0;
    for (const Upgrades::UnlockedItem& item : items) {
        auto button = shop->initUnlockedItem(item.key, item.section);
        if (!button) continue;
        button->setX(x);
        x += button->width() + GAP;
        sprite->addChild(button);
    }
    sprite->setScaleX(shop->scale());
    sprite->setScaleY(shop->scale());
    sprite->disableMouse();
    // Centring comes after the scaling because it depends on the final width.
    Root::centerOnX(*sprite);
    sprite->setY(TOP * Root::HEIGHT);
    Root::addChild(sprite);
    ImageText::convertAll(sprite);
    row() = sprite;
    EventManager::addListener(EEvent::TUTORIAL_HIDE, Callback::of<&ShopUnlockedRow::hide>(), true);
}

void ShopUnlockedRow::hide() {
    EventManager::removeListener(EEvent::TUTORIAL_HIDE, Callback::of<&ShopUnlockedRow::hide>());
    if (!row()) return;
    Root::removeChildSafe(row());
    row().reset();
}

}  // namespace tivela
