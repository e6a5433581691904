#pragma once

#include <cstdint>

#include "platform/Clock.hpp"

namespace tivela {

// A clock that moves only when the headless runner (or a test) moves it.
class VirtualClock final : public Clock {
public:
    std::int64_t milliseconds() const override { return _now; }
    void set(std::int64_t now) { _now = now; }

private:
    std::int64_t _now = 0;
};

}  // namespace tivela
