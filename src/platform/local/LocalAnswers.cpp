/*
 * Turns a delay into an immediate call, a timer or silence, and notes the timer ids so that
 * callbacks can be cancelled before the object they point to goes.
 */
#include "platform/local/LocalAnswers.hpp"

namespace tivela {

void LocalAnswers::after(int delayMs, Callback answer) {
    if (delayMs < 0) return;
    if (delayMs == 0) {
        // Runs before `after` returns, so callers must have set their own state first.
        answer();
        return;
    }
    _pending.push_back(_timers.schedule(delayMs, answer));
}

void LocalAnswers::cancelAll() {
    for (Timers::Id id : _pending) _timers.cancel(id);
    _pending.clear();
}

}  // namespace tivela
