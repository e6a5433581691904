/*
 * Asks the player for a rating with a panel over the dark cover from Root. update marks a prompt
 * as due, show spends that mark and builds the panel, and both buttons end in closePanel, which
 * takes down what show put up. The mark and the panel are static, so one prompt and one panel
 * exist at a time, and a prompt that cannot be shown yet stays due.
 */
#include "tools/RateManager.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/MovieClip.hpp"
#include "enums/ESound.hpp"
#include "models/Player.hpp"
#include "models/ScreenLog.hpp"
#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "tools/Button.hpp"
#include "tools/Ease.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration panelArt{"RatesPanelAsset", {"closeBtn", "rateBtn", "plusBtn"}};

constexpr int BUTTON_CHANNEL = 5;
constexpr double BUTTON_VOLUME = 1.3;

Services* services() { return Platform::installed() ? Platform::current().services() : nullptr; }

// Null for a null panel or one that cannot hold children, so the lookups in show need no checks of
// their own.
std::shared_ptr<DisplayObject> child(const std::shared_ptr<DisplayObject>& panel, std::string_view name) {
    DisplayObjectContainer* container = panel ? panel->asContainer() : nullptr;
    return container ? container->getChildByName(name) : nullptr;
}

}  // namespace

void RateManager::init() {}

void RateManager::update() {
    // Levels 5, 10 and 15 set the mark; level 7 leaves it as it is, so a prompt not yet shown is
    // still due later. Level 0 counts as a multiple too.
    if (Player::level % EVERY_LEVELS == 0) _active = true;
}

void RateManager::show() {
    RatingExtension* rating = services() ? services()->rating() : nullptr;
    // Without a rating service the version test is skipped and the prompt can still appear.
    if ((rating && rating->ratedThisVersion()) || !_active || _panel) return;
    // Cleared before the panel is built, so a panel that cannot be created uses up the prompt as
    // well.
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
    ScreenLog::opened("rate");
    const auto closeBtn = std::dynamic_pointer_cast<MovieClip>(child(_panel, "closeBtn"));
    const auto rateBtn = std::dynamic_pointer_cast<MovieClip>(child(_panel, "rateBtn"));
    if (closeBtn) {
        Button::create(closeBtn, {.listName = std::string(LIST), .onClick = Callback::of<&RateManager::closeClicked>()});
        closeBtn->setVisible(false);
    }
    if (rateBtn) Button::create(rateBtn, {.listName = std::string(LIST), .onClick = Callback::of<&RateManager::rate>()});
    Root::scaleH(*_panel, HEIGHT);
    // Removed before the centring, which places the panel by its width and height.
    if (const auto plusBtn = child(_panel, "plusBtn")) Root::deleteObject(plusBtn);
    Root::centerOnXY(*_panel);
    if (closeBtn) closeBtn->setVisible(true);

    // These tweens start at the given values and end at the present ones, so size and position
    // must be final by now.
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

void RateManager::closeClicked() {
    SoundManager::instance().playFX(ESound::BUTTON, BUTTON_CHANNEL, false, BUTTON_VOLUME);
    closePanel();
}

void RateManager::rate() {
    SoundManager::instance().playFX(ESound::BUTTON, BUTTON_CHANNEL, false, BUTTON_VOLUME);
    closePanel();
    GAnalytics::trackEvent("RatePanel", "rate");
    RatingExtension* rating = services() ? services()->rating() : nullptr;
    if (rating) rating->openStore(services()->settings().rating.storeLink);
}

// Without a panel it does nothing, so reset can call it at any time. Dropping the pointer at the
// end is what lets show build the next panel.
void RateManager::closePanel() {
    if (!_panel) return;
    Root::hideBlackScreen();
    Button::killList(LIST);
    Tween::killTweensOf(_panel);
    Root::deleteObject(_panel);
    _panel.reset();
}

void RateManager::reset() {
    closePanel();
    _active = false;
}

}  // namespace tivela
