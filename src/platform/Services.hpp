#pragma once

#include "platform/AnalyticsService.hpp"
#include "platform/GamesNetwork.hpp"
#include "platform/InterstitialNetwork.hpp"
#include "platform/OfferWallNetwork.hpp"
#include "platform/RatingExtension.hpp"
#include "platform/RewardsService.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/VideoNetwork.hpp"
#include "platform/WebRequests.hpp"

namespace tivela {

// The outside services the platform offers, with their settings. A service
// the device lacks answers null.
class Services {
public:
    virtual ~Services() = default;
    virtual const ServiceSettings& settings() const = 0;
    virtual InterstitialNetwork* interstitials() = 0;
    virtual VideoNetwork* videos() = 0;
    virtual OfferWallNetwork* offerWall() = 0;
    virtual GamesNetwork* games() = 0;
    virtual AnalyticsService* analytics() = 0;
    virtual RatingExtension* rating() = 0;
    virtual RewardsService* rewards() = 0;
    virtual WebRequests* web() = 0;
};

}  // namespace tivela
