#include "tools/RateManager.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/PointerEvent.hpp"
#include "models/Player.hpp"
#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "tools/Ease.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration panelArt{"RatesPanelAsset", {"closeBtn", "rateBtn", "plusBtn"}};

Services* services() { return Platform::installed() ? Platform::current().services() : nullptr; }

std::shared_ptr<DisplayObject> child(const std::shared_ptr<DisplayObject>& panel, std::string_view name) {
    DisplayObjectContainer* container = panel ? panel->asContainer() : nullptr;
    return container ? container->getChildByName(name) : nullptr;
}

}  // namespace

void RateManager::init() {}

void RateManager::update() {
    if (Player::level % EVERY_LEVELS == 0) _active = true;
}

void RateManager::show() {
    RatingExtension* rating = services() ? services()->rating() : nullptr;
    if ((rating && rating->ratedThisVersion()) || !_active || _panel) return;
    _active = false;
    GAnalytics::trackEvent("RatePanel", "show");
    Root::showBlackScreen();
    _panel = AssetLibrary::instance().create("RatesPanelAsset");
    if (!_panel) {
        Root::hideBlackScreen();
        return;
    }
    _panel->setName(std::string(NAME));
    Root::addChild(_panel);
    // Until the toolkit's button lists land, the two buttons answer plain clicks.
    const auto closeBtn = child(_panel, "closeBtn");
    const auto rateBtn = child(_panel, "rateBtn");
    if (closeBtn) {
        closeBtn->addEventListener(PointerEvent::CLICK, Callback::of<&RateManager::closePanel>());
        closeBtn->setVisible(false);
    }
    if (rateBtn) rateBtn->addEventListener(PointerEvent::CLICK, Callback::of<&RateManager::rate>());
    Root::scaleH(*_panel, HEIGHT);
    if (const auto plusBtn = child(_panel, "plusBtn")) Root::deleteObject(plusBtn);
    Root::centerOnXY(*_panel);
    if (closeBtn) closeBtn->setVisible(true);

    Tween::from(_panel, 0.3, TweenVars().set("alpha", 0).set("x", _panel->x() + Root::WIDTH / 2.0).ease(Ease::sineOut));
    if (closeBtn)
        Tween::from(closeBtn, 0.4,
                    TweenVars().set("scaleX", 0).set("scaleY", 0).delay(0.7).ease(Ease::bounceOut));
    if (rateBtn)
        Tween::from(rateBtn, 0.3,
                    TweenVars()
                        .set("x", rateBtn->x() + rateBtn->width() / 2)
                        .set("alpha", 0)
                        .delay(0.5)
                        .ease(Ease::sineOut));
}

void RateManager::rate() {
    closePanel();
    GAnalytics::trackEvent("RatePanel", "rate");
    RatingExtension* rating = services() ? services()->rating() : nullptr;
    if (rating) rating->openStore(services()->settings().rating.storeLink);
}

void RateManager::closePanel() {
    if (!_panel) return;
    Root::hideBlackScreen();
    Tween::killTweensOf(_panel);
    Root::deleteObject(_panel);
    _panel.reset();
}

void RateManager::reset() {
    closePanel();
    _active = false;
}

}  // namespace tivela
