#include "platform/sdl/SdlTimers.hpp"

#include <algorithm>

namespace tivela {

SdlTimers::SdlTimers(const Clock& clock) : _clock(clock) { _queueClock.set(clock.milliseconds()); }

Timers::Id SdlTimers::schedule(std::int64_t delayMs, Callback callback) {
    // Counted from now, however long ago the loop last looked at the clock.
    _queueClock.set(std::max(_queueClock.milliseconds(), _clock.milliseconds()));
    return _queue.schedule(delayMs, callback);
}

void SdlTimers::cancel(Id id) { _queue.cancel(id); }

bool SdlTimers::fireDue() {
    const std::size_t before = _queue.pending();
    _queue.advanceTo(_clock.milliseconds());
    return _queue.pending() != before;
}

}  // namespace tivela
