#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tivela {

// The front to the ad services: interstitials between runs, rewarded videos
// for the continue and the video egg, and the offer wall. Every rewarded
// video asked for gets exactly one final answer on the bus, "v4vCsuccess" or
// "adfailed": a network that stays silent is answered "adfailed" after the
// time-out, and what it says later is ignored. Set up only with the `ads`
// switch; otherwise every query answers as with no network.
class Ads {
public:
    static constexpr std::int64_t INTERSTITIAL_GAP_MS = 120000;
    static constexpr std::string_view VIDEO_VERSION = "1.0";

    // Interstitials may be shown; saved. The switch's value until `init`.
    static inline bool activate = true;

    static void init();
    static nlohmann::ordered_json serialize();
    // The profile's `ads` (none: nothing changes); false when it had to be repaired.
    static bool load(const nlohmann::ordered_json* record);

    // At each close of the run state: maybe an interstitial.
    static void show();
    // The continue video; "adfailed" at once when none can be shown now.
    static void showV4Life();
    // The egg video if one is ready; otherwise "adfailed" and false.
    static bool showV4VC();
    static bool videoAvailable();
    static bool videoEggAvailable();
    static bool videoActivated();
    static bool isOfferWallReady();
    static void showOffers();
    static void checkConnection();

    // Nothing set up until the next `init` (a new game in the same process: tests).
    static void reset();

private:
    static void onInterstitial(std::string_view event);
    static void onVideoStatus(std::string_view tag, std::string_view code);
    static void request();
    static void answer(std::string_view event);
    static void timeOut();

    static inline bool _initialised = false;
    static inline bool _fullscreenAvailable = false;
    static inline std::int64_t _time = 0;
    static inline bool _videoNetwork = false;
    static inline bool _waiting = false;  // a rewarded video asked for and not yet answered
};

}  // namespace tivela
