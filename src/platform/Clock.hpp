#pragma once

#include <cstdint>

namespace tivela {

// The millisecond clock of the game. Nothing else in the game reads time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t milliseconds() const = 0;
};

}  // namespace tivela
