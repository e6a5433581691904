/*
 * Puts the rewards button on the display and keeps its frame in step with the status of the
 * rewards service. init hands refresh to the service as its callback and listens for pause, resume
 * and state changes, which switch the service on and off. showButton builds the clip, and
 * hideButton fades it and leaves its removal to release. A null _button means that there is
 * nothing to refresh.
 */
#include "tools/RewardsButton.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/PointerEvent.hpp"
#include "enums/EEvent.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "state/EStates.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration buttonArt{
    "RewardsButtonAsset", {}, {{"", 2, {"ButtonNormal", "ButtonNotification"}}}};

constexpr int BLIP_CHANNEL = 5;
constexpr double HIDE_SECONDS = 0.3;

// Looked up anew at each call, so the switch and the platform may change between calls. Callers
// need just the one null check.
RewardsService* service() {
    if (!DebugParam::rewardsButton || !Platform::installed() || !Platform::current().services()) return nullptr;
    return Platform::current().services()->rewards();
}

}  // namespace

void RewardsButton::init() {
    _button.reset();
    RewardsService* rewards = service();
    if (!rewards) return;
    rewards->create(Callback::of<&RewardsButton::refresh>());
    rewards->setActive(true);
    EventManager::addListener(EEvent::SYSTEM_PAUSE, Callback::of<&RewardsButton::paused>());
    EventManager::addListener(EEvent::SYSTEM_RESUME, Callback::of<&RewardsButton::resumed>());
    EventManager::addListener(EEvent::STATE_CHANGED, Callback::of<&RewardsButton::stateChanged>());
    SoundManager::instance().addSound(BLIP, Sound::fromBank("BlipSnd"));
}

void RewardsButton::paused() {
    if (RewardsService* rewards = service()) rewards->setActive(false);
}

void RewardsButton::resumed() {
    if (RewardsService* rewards = service()) rewards->setActive(true);
}

// The service is inactive during a run. The best score is taken at the start, because one read at
// the end could already include this run. With a best of 250, a run of 320 is reported and one of
// 299 is not; with a best of 300 or more nothing is.
void RewardsButton::stateChanged(std::string_view state) {
    RewardsService* rewards = service();
    if (!rewards) return;
    if (state == EStates::INGAME) {
        _bestBefore = LeaderboardModel::highscore();
        rewards->setActive(false);
    } else if (state == EStates::END) {
        rewards->setActive(true);
        if (RunParam::distance >= REPORT_DISTANCE && _bestBefore < REPORT_DISTANCE) rewards->missionCompleted();
    }
}

void RewardsButton::showButton() {
    if (!service()) return;
    // A second call replaces the button instead of stacking another on top.
    if (_button) release(_button);
    _button = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("RewardsButtonAsset"));
    if (!_button) return;
    _button->setName(std::string(NAME));
    Root::scaleH(*_button, HEIGHT);
    // After the scaling, since the margin is worked out from the scaled width.
    Root::margin(*_button, MARGIN, MARGIN, true, false);
    _button->gotoAndStop(1);
    refresh();
    _button->addEventListener(PointerEvent::CLICK, Callback::of<&RewardsButton::clicked>());
    Root::addChild(_button);
}

void RewardsButton::refresh() {
    RewardsService* rewards = service();
    if (!rewards || !_button) return;
    const std::string status = rewards->status();
    if (status == RewardsService::INVISIBLE) {
        _button->setVisible(false);
        return;
    }
    _button->setVisible(true);
    // The status text itself is the frame label, so it has to match a label of the art.
    _button->gotoAndStop(status);
}

void RewardsButton::clicked() {
    SoundManager::instance().playFX(BLIP, BLIP_CHANNEL);
    if (RewardsService* rewards = service()) rewards->clicked();
}

void RewardsButton::hideButton() {
    if (!service() || !_button) return;
    // _button is emptied at once, so refresh leaves the fading clip alone and showButton can make
    // a new one during the fade. The tween's argument hands the old clip on to release.
    std::shared_ptr<MovieClip> button = std::move(_button);
    _button.reset();
    button->removeEventListener(PointerEvent::CLICK, Callback::of<&RewardsButton::clicked>());
    Tween::to(button, HIDE_SECONDS,
              TweenVars().set("alpha", 0).ease(Ease::linear).onComplete(Callback::of<&RewardsButton::release>(),
                                                                        {Arg(std::shared_ptr<MovieClip>(button))}));
}

void RewardsButton::release(std::shared_ptr<MovieClip> button) { Root::deleteObject(button); }

// Without a fade and without asking for the service, so the button goes even when the switch has
// been turned off.
void RewardsButton::reset() {
    if (_button) release(std::move(_button));
    _button.reset();
}

}  // namespace tivela
