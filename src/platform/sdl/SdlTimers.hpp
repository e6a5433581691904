#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Clock.hpp"
#include "platform/Timers.hpp"
#include "platform/headless/VirtualClock.hpp"
#include "platform/headless/VirtualTimers.hpp"

namespace tivela {

// One-shot timers on the real clock, fired by the platform's loop on its own
// thread (no timer thread ever calls into the game). The queue is the
// headless one, run on a clock that follows the real one: it is brought up
// to the real time whenever a timer is scheduled or the loop fires the due ones.
class SdlTimers final : public Timers {
public:
    explicit SdlTimers(const Clock& clock);

    Id schedule(std::int64_t delayMs, Callback callback) override;
    void cancel(Id id) override;
    // Fires every timer due by now, in due order; true if any fired or went.
    bool fireDue();
    std::size_t pending() const { return _queue.pending(); }

private:
    const Clock& _clock;
    VirtualClock _queueClock;
    VirtualTimers _queue{_queueClock};
};

}  // namespace tivela
