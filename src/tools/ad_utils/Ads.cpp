#include "tools/ad_utils/Ads.hpp"

namespace tivela {

void Ads::showOffers() { _journal.emplace_back("showOffers"); }

void Ads::reset() {
    _offerWallReady = false;
    _journal.clear();
}

}  // namespace tivela
