#pragma once

#include <cstdint>
#include <vector>

#include "platform/Timers.hpp"
#include "platform/headless/VirtualClock.hpp"

namespace tivela {

// One-shot timers on the virtual clock. `advanceTo` moves the clock forward,
// stopping at each due timer (in due order, ties in scheduling order) so that
// a timer sees the clock at its own due time.
class VirtualTimers final : public Timers {
public:
    explicit VirtualTimers(VirtualClock& clock) : _clock(clock) {}

    Id schedule(std::int64_t delayMs, Callback callback) override;
    void cancel(Id id) override;
    void advanceTo(std::int64_t time);
    std::size_t pending() const { return _timers.size(); }

private:
    struct Timer {
        Id id;
        std::int64_t due;
        Callback callback;
    };
    VirtualClock& _clock;
    std::vector<Timer> _timers;
    Id _lastId = 0;
};

}  // namespace tivela
