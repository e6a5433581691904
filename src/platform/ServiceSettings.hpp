#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tivela {

// The outside services' identifiers and the local stand-ins' behaviour, read
// from the game's `data/services.json`; a `services.json` in the profile
// folder overrides any of its keys. Every key is listed in docs/services.md.
// A delay in milliseconds of -1 means never, 0 at once.
struct ServiceSettings {
    struct Interstitial {
        std::string publisherKey;
        int cacheDelayMs = 0;
        int closeAfterMs = 0;
    } interstitial;
    struct Video {
        bool supported = true;
        std::string applicationId;
        std::string continuePlacement;
        std::string eggPlacement;
        int readyDelayMs = 0;
        int lengthMs = 0;
        // "player", or a fixed outcome: "success", "fail", "refuse", "silent", "foreign".
        std::string outcome;
        int timeoutMs = 0;
    } video;
    struct OfferWall {
        bool enabled = false;
        std::string applicationId;
        std::string secretKey;  // never written anywhere but to the network
        int connectDelayMs = 0;
        bool connects = true;
        std::vector<int> offers;  // the points each offer of the wall gives
    } offerWall;
    struct Games {
        bool supported = true;
        std::string leaderboardId;
        // MISSION_10_ID ... MISSION_100_ID, in the order of MISSION_COUNTS.
        std::array<std::string, 6> missionIds;
        int signInDelayMs = 0;
        bool signInSucceeds = true;
    } games;
    struct Analytics {
        bool enabled = true;
        std::string propertyId;
    } analytics;
    struct Rating {
        std::string storeLink;
    } rating;
    struct RewardsButton {
        bool enabled = false;
        std::string status;
    } rewardsButton;
    struct Recorder {
        std::string host;
    } recorder;

    static constexpr std::array<int, 6> MISSION_COUNTS{10, 20, 30, 50, 70, 100};
    static constexpr const char* FILE_NAME = "services.json";

    // `defaults` must hold every key; `override` (absent or not) any of them.
    // None when either is bad, with `error` set to one line naming the file
    // and the key, never a value.
    static std::optional<ServiceSettings> load(const std::filesystem::path& defaults,
                                               const std::filesystem::path& override, std::string& error);
};

}  // namespace tivela
