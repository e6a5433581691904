/*
 * Builds the local services around one shared settings object and one shared journal, on the
 * platform's clock, timers and store folder.
 */
#include "platform/local/LocalServices.hpp"

namespace tivela {

// Members are built in the order the header declares them. `_settings` and `_journal` must stay
// first there, because the services take references to them, and being first also makes them the
// last destroyed. The platform must outlive this object, since the destructors still cancel timers
// on it.
LocalServices::LocalServices(ServiceSettings settings, Platform& platform, ServicePresenter* presenter,
                             std::string version)
    : _settings(std::move(settings)),
      _interstitials(_settings.interstitial, platform.timers(), presenter, _journal),
      _videos(_settings.video, platform.clock(), platform.timers(), presenter, _journal),
      _offerWall(_settings.offerWall, platform.store().folder(), platform.timers(), presenter, _journal),
      _games(_settings.games, platform.store().folder(), platform.timers(), presenter, _journal),
      _analytics(platform.store().folder(), platform.clock(), platform.timers(), _journal),
      _rating(platform.store().folder(), std::move(version), _journal),
      _rewards(_settings.rewardsButton, _journal),
      _web(platform.store().folder(), _journal) {}

}  // namespace tivela
