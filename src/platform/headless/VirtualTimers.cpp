/*
 * Keeps pending timers in an unsorted list and searches it for the earliest at each step, moving
 * the shared clock as it fires them.
 */
#include "platform/headless/VirtualTimers.hpp"

#include <algorithm>

namespace tivela {

Timers::Id VirtualTimers::schedule(std::int64_t delayMs, Callback callback) {
    // Skips 0 if the counter wraps, so that 0 can mean "no timer" to a caller.
    if (++_lastId == 0) ++_lastId;
    _timers.push_back({_lastId, _clock.milliseconds() + std::max<std::int64_t>(delayMs, 0), callback});
    return _lastId;
}

void VirtualTimers::cancel(Id id) {
    std::erase_if(_timers, [id](const Timer& t) { return t.id == id; });
}

void VirtualTimers::advanceTo(std::int64_t time) {
    for (;;) {
        auto next = std::min_element(_timers.begin(), _timers.end(), [](const Timer& a, const Timer& b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (next == _timers.end() || next->due > time) break;
        // Copied and erased before the call, because the callback may schedule or cancel and so
        // invalidate `next`. A timer it adds still fires in this call if due: at 100, a new delay
        // of 50 fires at 150 when advancing to 200.
        Timer fired = *next;
        _timers.erase(next);
        _clock.set(std::max(_clock.milliseconds(), fired.due));
        fired.callback();
    }
    _clock.set(std::max(_clock.milliseconds(), time));
}

}  // namespace tivela
