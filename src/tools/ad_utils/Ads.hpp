#pragma once

#include <string>
#include <vector>

namespace tivela {

// The front to the ad networks. This build has none: the offer wall is never
// connected, so every screen that offers it hides it, and opening it does
// nothing but note the call in the journal (for tests).
class Ads {
public:
    // The offer wall is connected.
    static bool isOfferWallReady() { return _offerWallReady; }
    // Opens the offer wall.
    static void showOffers();

    static const std::vector<std::string>& journal() { return _journal; }
    // The wall's connection as a network would report it, and back to a fresh
    // start (tests, a new game in the same process).
    static void setOfferWallReady(bool ready) { _offerWallReady = ready; }
    static void reset();

private:
    static inline bool _offerWallReady = false;
    static inline std::vector<std::string> _journal;
};

}  // namespace tivela
