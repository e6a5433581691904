/*
 * Runs the ads between the game and the platform's networks. Interstitials follow a loop of cache,
 * wait and show, paced by a cached flag and a shared clock. A rewarded video goes through request,
 * which sets _waiting and starts a time-out tween; then the network's status or the time-out
 * reaches answer, which ends the wait and dispatches the result on the event bus. init has to come
 * before load, since it overwrites both values that load restores.
 */
#include "tools/ad_utils/Ads.hpp"

#include <memory>

#include "enums/EEvent.hpp"
#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"
#include "tools/ad_utils/OfferWall.hpp"

namespace tivela {

namespace {

using Json = nlohmann::ordered_json;
constexpr std::string_view CREDITED_KEY = "offerWallCredited";

// The wrapper, made at set-up.
std::unique_ptr<OfferWall> _offerWall;

Services* services() { return Platform::installed() ? Platform::current().services() : nullptr; }

InterstitialNetwork* interstitials() { return services() ? services()->interstitials() : nullptr; }

// The placement ids live in the settings for the program's life.
const ServiceSettings::Video* videoSettings() { return services() ? &services()->settings().video : nullptr; }

// A code "NAME|true" or "NAME|false": its name and flag.
bool codeIs(std::string_view code, std::string_view name, bool& success) {
    // The length check keeps code[name.size()] in range. For a four-letter name the bar is at
    // index 4 and the flag starts at 5; any flag but "true" reads as false.
    if (code.size() <= name.size() || code.substr(0, name.size()) != name || code[name.size()] != '|') return false;
    success = code.substr(name.size() + 1) == "true";
    return true;
}

}  // namespace

void Ads::init() {
    reset();
    _initialised = true;
    if (InterstitialNetwork* network = interstitials()) {
        network->start(services()->settings().interstitial.publisherKey, Callback::of<&Ads::onInterstitial>());
        network->cache();
    }
    _offerWall = std::make_unique<OfferWall>();
    VideoNetwork* videos = services() ? services()->videos() : nullptr;
    if (videos && videos->supported()) {
        const ServiceSettings::Video& v = *videoSettings();
        _videoNetwork = true;
        videos->configure(VIDEO_VERSION, v.applicationId, {v.continuePlacement, v.eggPlacement},
                          Callback::of<&Ads::onVideoStatus>());
    }
    activate = DebugParam::ads;
    _time = 0;
}

void Ads::reset() {
    Tween::killTweensOf(Callback::of<&Ads::timeOut>());
    _initialised = false;
    _fullscreenAvailable = false;
    _time = 0;
    _videoNetwork = false;
    _waiting = false;
    _offerWall.reset();
    OfferWall::gainSave = 0;
}

Json Ads::serialize() { return {{"activate", activate}, {CREDITED_KEY, OfferWall::gainSave}}; }

bool Ads::load(const Json* record) {
    if (!record) return true;
    bool clean = true;
    const auto saved = record->find("activate");
    // A missing switch keeps the build's; only one of the wrong kind is damage.
    if (saved != record->end()) {
        // A saved true can't turn ads on in a build whose switch is off.
        if (saved->is_boolean()) activate = saved->get<bool>() && DebugParam::ads;
        else clean = false;
    }
    // Profiles from before the wall's credit was kept have none: nothing credited yet.
    if (const auto credited = record->find(CREDITED_KEY); credited != record->end()) {
        if (credited->is_number_unsigned() && credited->get<unsigned long long>() <= OfferWall::MAX_POINTS)
            OfferWall::gainSave = credited->get<long long>();
        else clean = false;
    }
    return clean;
}

void Ads::show() {
    InterstitialNetwork* network = interstitials();
    if (!activate || !_initialised || !network) return;
    if (!_fullscreenAvailable) {
        network->cache();
        // The clock restarts with the cache request, so an ad that arrives quickly still waits out
        // the gap.
        _time = Root::TIME;
        return;
    }
    // Exactly 120000 ms is still too soon: with _time at 50000, the first show is possible at
    // 170001.
    if (Root::TIME - _time <= INTERSTITIAL_GAP_MS) return;
    if (network->ready()) network->show();
    _fullscreenAvailable = false;
    _time = Root::TIME;
}

void Ads::onInterstitial(std::string_view event) {
    if (event == InterstitialNetwork::CACHED) _fullscreenAvailable = true;
    else if (InterstitialNetwork* network = interstitials()) network->cache();
}

void Ads::showV4Life() {
    // Looked at again at the press: a video gone meanwhile is answered at once, so nobody waits in the dark.
    if (!videoActivated() || !services()->videos()->ready(videoSettings()->continuePlacement)) {
        EventManager::dispatch(EEvent::AD_FAILED);
        return;
    }
    // The wait is set up before show, so a status reported from inside that call isn't ignored.
    request();
    services()->videos()->show(false, videoSettings()->continuePlacement);
}

bool Ads::showV4VC() {
    if (!videoEggAvailable()) {
        EventManager::dispatch(EEvent::AD_FAILED);
        return false;
    }
    request();
    services()->videos()->show(false, videoSettings()->eggPlacement);
    return true;
}

bool Ads::videoAvailable() {
    // Also true with no active video network, unlike videoEggAvailable; showV4Life then answers
    // AD_FAILED.
    return !videoActivated() || services()->videos()->ready(videoSettings()->continuePlacement);
}

bool Ads::videoEggAvailable() { return videoActivated() && services()->videos()->ready(videoSettings()->eggPlacement); }

// Checked first by the callers, which then use services and videos without a null test of their
// own.
bool Ads::videoActivated() { return _videoNetwork && services() && services()->videos(); }

// A new request replaces one still waiting: that one is answered first.
void Ads::request() {
    if (_waiting) answer(EEvent::AD_FAILED);
    _waiting = true;
    // Tweens count in seconds: 1500 ms becomes 1.5.
    const double seconds = videoSettings()->timeoutMs / 1000.0;
    Tween::delayedCall(seconds, Callback::of<&Ads::timeOut>());
}

void Ads::timeOut() {
    if (_waiting) answer(EEvent::AD_FAILED);
}

void Ads::answer(std::string_view event) {
    // Both the flag and the timer are cleared before the dispatch: a listener may ask for the next
    // video right away, and clearing afterwards would cancel that new request's wait.
    _waiting = false;
    Tween::killTweensOf(Callback::of<&Ads::timeOut>());
    EventManager::dispatch(event);
}

void Ads::onVideoStatus(std::string_view tag, std::string_view code) {
    if (tag != VideoNetwork::TAG || !_waiting) return;
    bool success = false;
    if (codeIs(code, VideoNetwork::FINISHED, success)) {
        // A finished video is only half the way: the wait and its timer go on until the reward
        // code arrives or the time-out answers AD_FAILED.
        if (success) EventManager::dispatch(EEvent::AD_SUCCESS);
        else answer(EEvent::AD_FAILED);
    } else if (codeIs(code, VideoNetwork::REWARD, success)) {
        answer(success ? EEvent::V4VC_SUCCESS : EEvent::AD_FAILED);
    }
}

bool Ads::isOfferWallReady() { return _offerWall && _offerWall->connected(); }

void Ads::showOffers() {
    if (_offerWall) _offerWall->showOffers();
}

void Ads::checkConnection() {
    if (_offerWall && !_offerWall->connected()) _offerWall->connect();
}

}  // namespace tivela
