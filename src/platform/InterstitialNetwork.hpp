#pragma once

#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

// A network of full-screen ads shown between runs. It reports through one
// listener, called with the name of what happened.
class InterstitialNetwork {
public:
    static constexpr std::string_view CACHED = "cached";
    static constexpr std::string_view SHOWN = "shown";
    static constexpr std::string_view FAILED = "failed";

    virtual ~InterstitialNetwork() = default;
    virtual void start(std::string_view publisherKey, Callback onEvent) = 0;
    // Asks for an ad to be fetched and kept ready.
    virtual void cache() = 0;
    virtual bool ready() const = 0;
    virtual void show() = 0;
};

}  // namespace tivela
