#pragma once

#include <string>

#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "platform/local/LocalAnalytics.hpp"
#include "platform/local/LocalGames.hpp"
#include "platform/local/LocalInterstitials.hpp"
#include "platform/local/LocalOfferWall.hpp"
#include "platform/local/LocalRating.hpp"
#include "platform/local/LocalRewards.hpp"
#include "platform/local/LocalVideos.hpp"
#include "platform/local/LocalWeb.hpp"
#include "platform/local/ServiceJournal.hpp"

namespace tivela {

// Every outside service as a local stand-in, the same on the desktop and
// headless: nothing opens a socket or starts a program. They answer late on
// the platform's timers, fail or stay silent as the settings say, keep what a
// service would keep in the profile folder, and journal every call. What
// they show goes through `presenter` (none: nothing is shown, a panel ends
// at once).
class LocalServices final : public Services {
public:
    LocalServices(ServiceSettings settings, Platform& platform, ServicePresenter* presenter, std::string version);

    const ServiceSettings& settings() const override { return _settings; }
    InterstitialNetwork* interstitials() override { return &_interstitials; }
    VideoNetwork* videos() override { return &_videos; }
    OfferWallNetwork* offerWall() override { return &_offerWall; }
    GamesNetwork* games() override { return &_games; }
    AnalyticsService* analytics() override { return &_analytics; }
    RatingExtension* rating() override { return &_rating; }
    RewardsService* rewards() override { return &_rewards; }
    WebRequests* web() override { return &_web; }

    const ServiceJournal& journal() const { return _journal; }
    LocalGames& localGames() { return _games; }
    LocalOfferWall& localOfferWall() { return _offerWall; }
    LocalAnalytics& localAnalytics() { return _analytics; }

private:
    ServiceSettings _settings;
    ServiceJournal _journal;
    LocalInterstitials _interstitials;
    LocalVideos _videos;
    LocalOfferWall _offerWall;
    LocalGames _games;
    LocalAnalytics _analytics;
    LocalRating _rating;
    LocalRewards _rewards;
    LocalWeb _web;
};

}  // namespace tivela
