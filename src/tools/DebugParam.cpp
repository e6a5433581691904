#include "tools/DebugParam.hpp"

#include "platform/Platform.hpp"
#include "platform/Services.hpp"

namespace tivela {

void DebugParam::init() {
    // Development switches follow the master switch; the desktop switch only
    // turns the outside services off.
    const bool dev = activated;
    desktop = dev && desktop;
    ads = !desktop;
    analytics = !desktop;
    gamesServiceOff = desktop;
    // The services' settings turn analytics off and the offer wall and the rewards button on.
    const Services* services = Platform::installed() ? Platform::current().services() : nullptr;
    if (services) {
        const ServiceSettings& settings = services->settings();
        analytics = analytics && settings.analytics.enabled;
        offerWall = settings.offerWall.enabled;
        rewardsButton = settings.rewardsButton.enabled;
    }
    fps = dev && fps;
    record = dev && record;
    debugWorld = dev && debugWorld;
    recorded = dev && recorded;
    surfMax = dev && surfMax;
    magnetMax = dev && magnetMax;
    shieldMax = dev && shieldMax;
    allStartBoost = dev && allStartBoost;
    noTutorial = dev && noTutorial;
    noHint = dev && noHint;
    noSave = dev && noSave;
    if (dev) return;
    cubes = 0;
    seeds = 0;
    level = 1;
    difficulty = 4;
    o2level = 0;
    jumpLevel = 0;
    tricksLevel = 0;
    easyMissions = 0;
    startMissionId.clear();
}

}  // namespace tivela
