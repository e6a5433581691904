/*
 * Turns the offer wall's point total into coins. The network reports a running total, kept in
 * _gain, and credit pays only what exceeds gainSave, the total already paid, and only while the
 * menu is the state or on entering it. Points that arrive elsewhere wait in _gain until the state
 * changes to the menu.
 */
#include "tools/ad_utils/OfferWall.hpp"

#include <algorithm>
#include <climits>

#include "enums/EEvent.hpp"
#include "game/Tutorial.hpp"
#include "models/Player.hpp"
#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

constexpr std::string_view TROUBLE_HINT = "noPurchase";

OfferWallNetwork* network() {
    Services* services = Platform::installed() ? Platform::current().services() : nullptr;
    return services ? services->offerWall() : nullptr;
}

}  // namespace

OfferWall::OfferWall() {
    if (DebugParam::offerWall) connect();
}

OfferWall::~OfferWall() {
    // Both callbacks are bound to this object, so the bus must let go of them before it is gone.
    EventManager::removeListener(EEvent::STATE_CHANGED, Callback::of<&OfferWall::onStateChanged>(this));
    EventManager::removeListener(EEvent::TUTORIAL_HIDE, Callback::of<&OfferWall::earnedClosed>(this));
}

void OfferWall::connect() {
    OfferWallNetwork* wall = network();
    if (!DebugParam::offerWall || !wall) return;
    const ServiceSettings::OfferWall& s = Platform::current().services()->settings().offerWall;
    // connect can run again after a failed try; removing first keeps one registration, so a state
    // change is not handled twice.
    EventManager::removeListener(EEvent::STATE_CHANGED, Callback::of<&OfferWall::onStateChanged>(this));
    EventManager::addListener(EEvent::STATE_CHANGED, Callback::of<&OfferWall::onStateChanged>(this));
    wall->connect(s.applicationId, s.secretKey, true, Callback::of<&OfferWall::onNetwork>(this));
}

void OfferWall::showOffers() {
    OfferWallNetwork* wall = network();
    if (!_connected || !wall) {
        Tutorial::showHint(TROUBLE_HINT, true);
        connect();
        return;
    }
    GAnalytics::trackEvent("showOffers", "open");
    // The black screen stays up until the network reports a failed show, a point total or a failed
    // point request; closing alone only asks for the points.
    Root::showBlackScreen(true);
    wall->show();
}

void OfferWall::onNetwork(std::string_view event, long long value) {
    OfferWallNetwork* wall = network();
    if (!wall) return;
    if (event == OfferWallNetwork::CONNECTED) {
        _connected = true;
        wall->requestPoints();
    } else if (event == OfferWallNetwork::SHOW_FAILED) {
        Tutorial::showHint(TROUBLE_HINT, true);
        Root::hideBlackScreen();
    } else if (event == OfferWallNetwork::CLOSING) {
        wall->requestPoints();
    } else if (event == OfferWallNetwork::POINTS_FAILED) {
        Root::hideBlackScreen();
    } else if (event == OfferWallNetwork::POINTS) {
        Root::hideBlackScreen();
        _gain = std::clamp(value, 0LL, MAX_POINTS);
        if (StatesManager::instance().state() == EStates::MENU) credit();
    }
}

void OfferWall::onStateChanged(std::string_view state) {
    if (state == EStates::MENU) credit();
}

// The credited total is set here, not when the notice closes: a second total
// arriving before that would pay the same points twice.
void OfferWall::credit() {
    // With 100 already paid, a total of 120 gives 20 and moves gainSave to 120; the same total
    // again gives 0, and a lower one pays nothing and leaves gainSave alone.
    const long long difference = _gain - gainSave;
    if (difference <= 0) return;
    gainSave = _gain;
    // Added as long long and capped, so a large credit can't wrap the int.
    Player::coins = static_cast<int>(std::min<long long>(INT_MAX, Player::coins + difference));
    Player::save();
    Tutorial::showEarned(static_cast<int>(difference), 0);
    if (Tutorial::hintDisplayed()) {
        EventManager::addListener(EEvent::TUTORIAL_HIDE, Callback::of<&OfferWall::earnedClosed>(this), true);
        return;
    }
    // No notice to wait for: the screens hear of the cubes at once.
    EventManager::dispatch(EEvent::CUBES_CHANGED);
}

void OfferWall::earnedClosed() { EventManager::dispatch(EEvent::CUBES_CHANGED); }

}  // namespace tivela
