/*
 * Holds the button's status and calls back when it changes: `missionCompleted` raises the
 * notification and `clicked` returns to the configured status. Both go through `change`.
 */
#include "platform/local/LocalRewards.hpp"

namespace tivela {

namespace {
constexpr std::string_view NAME = "rewards";
}

void LocalRewards::create(Callback onStatusChanged) {
    _onStatusChanged = onStatusChanged;
    _journal.add(NAME, "create", _status);
}

void LocalRewards::setActive(bool active) { _journal.add(NAME, active ? "resumed" : "paused"); }

void LocalRewards::clicked() {
    _journal.add(NAME, "clicked");
    change(_settled);
}

void LocalRewards::missionCompleted() {
    _journal.add(NAME, "missionCompleted");
    // A hidden button stays hidden.
    if (_settled != INVISIBLE) change(std::string(NOTIFICATION));
}

void LocalRewards::change(std::string status) {
    // A click with no notification waiting ends here, without a callback.
    if (status == _status) return;
    // `status` is moved from, so the lines below read `_status`; the callback comes last and finds
    // the new value in `status()`.
    _status = std::move(status);
    _journal.add(NAME, "status", _status);
    _onStatusChanged();
}

}  // namespace tivela
