#pragma once

#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

// A wall of offers through which the player earns points. It reports through
// one listener, called with the name of what happened (and the point total
// for POINTS).
class OfferWallNetwork {
public:
    static constexpr std::string_view CONNECTED = "connected";
    static constexpr std::string_view CONNECT_FAILED = "connectFailed";
    static constexpr std::string_view SHOW_FAILED = "showFailed";
    static constexpr std::string_view CLOSING = "closing";
    static constexpr std::string_view POINTS = "points";
    static constexpr std::string_view POINTS_FAILED = "pointsFailed";

    virtual ~OfferWallNetwork() = default;
    virtual void connect(std::string_view applicationId, std::string_view secretKey, bool enableLogging,
                         Callback onEvent) = 0;
    virtual bool connected() const = 0;
    virtual void show() = 0;
    virtual void requestPoints() = 0;
};

}  // namespace tivela
