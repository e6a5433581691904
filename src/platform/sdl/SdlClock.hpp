#pragma once

#include "platform/Clock.hpp"

namespace tivela {

// The desktop's millisecond clock: SDL's ticks since start-up.
class SdlClock final : public Clock {
public:
    std::int64_t milliseconds() const override;
};

}  // namespace tivela
