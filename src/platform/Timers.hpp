#pragma once

#include <cstdint>

#include "base/Callback.hpp"

namespace tivela {

// One-shot platform timers (only the activation handling uses them; the game's
// own delays are tween delayed calls). Ids are never 0, so 0 means "none".
class Timers {
public:
    using Id = std::uint32_t;
    virtual ~Timers() = default;
    virtual Id schedule(std::int64_t delayMs, Callback callback) = 0;
    // Cancelling an id that fired or is unknown does nothing.
    virtual void cancel(Id id) = 0;
};

}  // namespace tivela
