/*
 * Keeps the menu's screens in one sprite and slides it together with the world camera when the
 * menu changes floor. goUp and goDown lock the screen, start both moves and leave a delayed call
 * to unlock it. The floor mark _up changes at once, before the slide ends, and addChild reads it
 * to place new objects.
 */
#include "tools/MenuLayer.hpp"

#include <string>
#include <utility>

#include "components/CoinCounterComponent.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "tools/Ease.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

// The sign makes the value a move from the present position: goUp adds one height to the layer's y
// and goDown takes it off again.
std::string screenHeight(char sign) { return sign + std::to_string(Root::HEIGHT); }

}  // namespace

Sprite& MenuLayer::layer() {
    if (!_menuLayer) {
        _menuLayer = std::make_shared<Sprite>();
        Root::addChild(_menuLayer);
    }
    return *_menuLayer;
}

void MenuLayer::addChild(std::shared_ptr<DisplayObject> object) {
    // Cancels the raised layer's offset: an object placed at 100 gets 100 - HEIGHT and is seen at
    // 100 once the slide is over.
    if (_up) object->setY(object->y() - Root::HEIGHT);
    layer().addChild(std::move(object));
}

void MenuLayer::addChildUp(std::shared_ptr<DisplayObject> object) {
    object->setY(object->y() - Root::HEIGHT);
    layer().addChild(std::move(object));
}

void MenuLayer::goUp() {
    // Makes the layer if there is none, since the tween below needs a target.
    layer();
    Root::lockScreen();
    // The cube and seed counters leave with the main screen.
    CoinCounterComponent::instance().goUp();
    GameCamera::instance().goTo(screenHeight('-'), MOVE_SECONDS);
    // At once: the screens of the upper floor are added right after this call.
    _up = true;
    Tween::to(_menuLayer, MOVE_SECONDS, TweenVars().set("y", screenHeight('+')).ease(Ease::sineOut));
    Tween::delayedCall(MOVE_SECONDS, Callback::of<&MenuLayer::unlock>());
}

void MenuLayer::goDown() {
    layer();
    Root::lockScreen();
    GameCamera::instance().goTo(screenHeight('+'), MOVE_SECONDS);
    CoinCounterComponent::instance().goDown();
    _up = false;
    Tween::to(_menuLayer, MOVE_SECONDS, TweenVars().set("y", screenHeight('-')).ease(Ease::sineOut));
    // Waits 0.5 seconds against the slide's 0.4, so the upper screen is out of view before its
    // objects go.
    Tween::delayedCall(RELEASE_SECONDS, Callback::of<&MenuLayer::releaseUpper>(), {_menuLayer});
}

void MenuLayer::fadeIn() {
    layer();
    Tween::from(_menuLayer, FADE_SECONDS, TweenVars().set("alpha", 0).delay(FADE_DELAY).ease(Ease::linear));
}

void MenuLayer::removeChild(const std::shared_ptr<DisplayObject>& object) { Root::deleteObject(object); }

void MenuLayer::destroy() {
    Root::deleteObject(_menuLayer);
    _menuLayer.reset();
}

void MenuLayer::unlock() { Root::unlockScreen(); }

void MenuLayer::releaseUpper(std::shared_ptr<Sprite> layer) {
    // The layer it was going down with: a layer made since is left as it is.
    if (layer) {
        // Backwards, as deleting a child would shift those after it. Only y decides: a child at 50
        // - HEIGHT goes, one at 50 stays, so whatever should survive going down must stand at 0 or
        // lower on the screen.
        for (int i = layer->numChildren(); i-- > 0;) {
            const std::shared_ptr<DisplayObject> child = layer->getChildAt(i);
            if (child->y() < 0) Root::deleteObject(child);
        }
    }
    Root::unlockScreen();
}

}  // namespace tivela
