/*
 * Offers one more chance in a run, paid with a seed or by watching a video. show() opens the
 * panel, onButton() closes it and acts on the choice, and an answer leads to continueRun() or
 * endRun(), both of which call _onClose. A video puts a wait in between: listenVideo() raises
 * _waitingVideo and registers for the ad's two events, and the one that arrives decides the run.
 * dismiss(), also run by the destructor, withdraws the panel or the wait without calling _onClose.
 */
#include "components/ContinueComponent.hpp"

#include <memory>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/ModalPanel.hpp"
#include "display/MovieClip.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "models/Player.hpp"
#include "models/RunStats.hpp"
#include "models/ScreenLog.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration panelArt{"ContinuePanelAsset",
                                          {"closeBtn", "payBtn", "freeBtn"},
                                          {{"closeBtn", 3, {"up", "over", "down"}},
                                           {"payBtn", 3, {"up", "over", "down"}},
                                           {"freeBtn", 3, {"up", "over", "down"}}}};

constexpr std::string_view CLOSE_BUTTON = "closeBtn";
constexpr std::string_view CLOSE = "close";
constexpr std::string_view SEED = "seed";
constexpr std::string_view VIDEO = "video";

}  // namespace

// The ad listeners are bound to this object, so they have to be removed before it goes.
ContinueComponent::~ContinueComponent() { dismiss(); }

void ContinueComponent::show() {
    if (!_enable) {
        StatesManager::instance().setState(EStates::END);
        _onClose();
        return;
    }
    auto panel = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("ContinuePanelAsset"));
    if (panel) panel->setName(std::string(NAME));
    // Another panel open, or no art: the offer cannot be made, and the run must not wait for it.
    if (!ModalPanel::open(panel, CLOSE_BUTTON)) {
        _enable = false;
        StatesManager::instance().setState(EStates::END);
        _onClose();
        return;
    }
    // The offer counts as used once it is shown, not when it is answered: another show() without
    // enable() ends the run.
    _enable = false;
    const Callback onButton = Callback::of<&ContinueComponent::onButton>(this);
    if (const std::shared_ptr<Button>& close = ModalPanel::closeButton()) {
        close->setOnClick(onButton);
        // The parameter is the choice that onButton() receives; anything other than SEED or VIDEO
        // ends the run there.
        close->setParam(CLOSE);
    }
    std::shared_ptr<Button> pay = ModalPanel::button("payBtn", onButton);
    if (pay) pay->setParam(SEED);
    std::shared_ptr<Button> free = ModalPanel::button("freeBtn", onButton);
    double offset = 0;  // pay comes in from half of the video button's width, shown or not
    if (free) {
        free->setParam(VIDEO);
        // Measured before the clip may be deleted: a button 200 wide gives 100, which pay still
        // needs when the video button is gone.
        offset = free->clip()->width() / 2;
        if (!Ads::videoAvailable() || !Ads::videoActivated()) {
            Root::deleteObject(free->clip());
            free->reset();
            // Left null so that comeIn() skips it.
            free.reset();
        }
    }
    ModalPanel::enter();
    const auto comeIn = [offset](const std::shared_ptr<Button>& button, double delay) {
        if (!button) return;
        const auto& clip = button->clip();
        Tween::from(clip, BUTTON_IN,
                    TweenVars().set("x", clip->x() + offset).set("alpha", 0).delay(delay).ease(Ease::sineOut));
    };
    comeIn(free, FREE_DELAY);
    comeIn(pay, PAY_DELAY);
    ButtonFocus::setDefault(pay);
    ScreenLog::opened("continue");
}

void ContinueComponent::onButton(std::string_view choice) {
    SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3);
    ButtonFocus::setDefault(nullptr);
    ModalPanel::close();
    if (choice == SEED) {
        // Taken before continueRun(), so that the save made there includes the lower seed count.
        Player::seed -= PRICE;
        continueRun();
        GAnalytics::trackEvent("continue", "useSeed");
    } else if (choice == VIDEO) {
        GAnalytics::trackEvent("continue", "useVideo");
        Root::showBlackScreen();
        // Listening starts before the ad is asked for, so an outcome reported during that call is
        // still heard.
        listenVideo(true);
        Ads::showV4Life();
    } else {
        endRun();
    }
}

void ContinueComponent::onVideoWatched() {
    if (_waitingVideo) continueRun();
}

void ContinueComponent::onVideoFailed() {
    if (_waitingVideo) endRun();
}

void ContinueComponent::continueRun() {
    _onClose();
    Root::hideBlackScreen();
    Benny::instance().setFollow();
    Hero::instance().beginRescue();
    if (RunStats::open) RunStats::current.continued = 1;
    Player::save();
    listenVideo(false);
}

void ContinueComponent::endRun() {
    _onClose();
    Root::hideBlackScreen();
    // Stopped before the state changes, so that a dismiss() set off by the change finds no wait
    // left to undo.
    listenVideo(false);
    StatesManager::instance().setState(EStates::END);
}

void ContinueComponent::listenVideo(bool on) {
    _waitingVideo = on;
    const Callback watched = Callback::of<&ContinueComponent::onVideoWatched>(this);
    const Callback failed = Callback::of<&ContinueComponent::onVideoFailed>(this);
    if (on) {
        EventManager::addListener(EEvent::V4VC_SUCCESS, watched);
        EventManager::addListener(EEvent::AD_FAILED, failed);
    } else {
        EventManager::removeListener(EEvent::V4VC_SUCCESS, watched);
        EventManager::removeListener(EEvent::AD_FAILED, failed);
    }
}

void ContinueComponent::dismiss() {
    // ModalPanel is shared, so the name check keeps this from closing a panel that something else
    // opened.
    if (ModalPanel::isOpen() && ModalPanel::panel()->name() == NAME) {
        ButtonFocus::setDefault(nullptr);
        ModalPanel::close();
    }
    // Once VIDEO is chosen the panel is already closed, and what remains to undo is the black
    // screen and the listeners.
    if (_waitingVideo) {
        Root::hideBlackScreen();
        listenVideo(false);
    }
}

}  // namespace tivela
