/*
 * Passes sign-in, distances, leaderboard and achievement calls on to the platform's games network,
 * and turns the network's text reports into events on the bus. init comes first: it creates the
 * network and sets the flag that handle() checks. The calls that need the network ask handle()
 * afresh each time, so after a set-up that stopped early they find nothing to call.
 */
#include "tools/GamesService.hpp"

#include <string>

#include "enums/EEvent.hpp"
#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"

namespace tivela {

namespace {

bool created = false;
std::string leaderboardId;  // empty until set-up succeeds

Services* services() { return Platform::installed() ? Platform::current().services() : nullptr; }

// The service handle while the service is on and present.
GamesNetwork* handle() {
    if (DebugParam::gamesServiceOff || !created || !services()) return nullptr;
    return services()->games();
}

// Handed to the network in init. A report equal to neither constant dispatches nothing.
void onReport(std::string_view report) {
    if (report == GamesNetwork::SIGNED_IN) EventManager::dispatch(EEvent::SIGN_IN_SUCCESS);
    else if (report == GamesNetwork::SIGN_IN_FAILED) EventManager::dispatch(EEvent::SIGN_IN_FAILED);
}

}  // namespace

void GamesService::init() {
    // Cleared first, so that a second init stopping at an early return below leaves no flag or id
    // from the one before.
    reset();
    if (DebugParam::gamesServiceOff || !services()) return;
    GamesNetwork* network = services()->games();
    if (!network || !network->supported()) return;
    network->create(SERVICE_OPTION, Callback::of<&onReport>());
    created = true;
    leaderboardId = services()->settings().games.leaderboardId;
}

bool GamesService::isSignedIn() { return handle() && handle()->signedIn(); }

void GamesService::signIn() {
    if (GamesNetwork* network = handle()) network->signIn();
    else EventManager::dispatch(EEvent::SIGN_IN_FAILED);
}

void GamesService::submit(unsigned distance) {
    if (handle() && distance > 0) handle()->submit(leaderboardId, distance);
}

void GamesService::showLeaderboard() {
    if (handle()) handle()->showLeaderboard(leaderboardId);
}

void GamesService::unlockAchievement(std::string_view id) {
    if (handle() && !id.empty()) handle()->unlock(id);
}

// Asks the settings only, not the network, so ids come back even while the service is switched
// off. The count at index i belongs to the id at index i: both lists must keep the same order.
std::string_view GamesService::missionAchievement(int completed) {
    if (!services()) return {};
    const auto& ids = services()->settings().games.missionIds;
    for (std::size_t i = 0; i < ServiceSettings::MISSION_COUNTS.size(); ++i) {
        if (ServiceSettings::MISSION_COUNTS[i] == completed) return ids[i];
    }
    return {};
}

void GamesService::reset() {
    created = false;
    leaderboardId.clear();
}

}  // namespace tivela
