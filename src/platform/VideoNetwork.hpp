#pragma once

#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

// A network of rewarded videos with named placements. It reports through
// status events carrying the network's tag and a code (`Ads` reads them).
class VideoNetwork {
public:
    // The stand-in's tag and codes; a finished or reward code carries "|true" or "|false".
    static constexpr std::string_view TAG = "localvideo";
    static constexpr std::string_view STARTED = "VIDEO_STARTED";
    static constexpr std::string_view FINISHED = "VIDEO_FINISHED";
    static constexpr std::string_view REWARD = "VIDEO_REWARD";
    static constexpr std::string_view AVAILABILITY = "AVAILABILITY_CHANGED";

    struct Placements {
        std::string_view continueVideo;
        std::string_view eggVideo;
    };

    virtual ~VideoNetwork() = default;
    virtual bool supported() const = 0;
    // `onStatus` is called with (tag, code).
    virtual void configure(std::string_view version, std::string_view applicationId, Placements placements,
                           Callback onStatus) = 0;
    virtual bool ready(std::string_view placement) const = 0;
    virtual void show(bool option, std::string_view placement) = 0;
};

}  // namespace tivela
