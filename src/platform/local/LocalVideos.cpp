/*
 * Runs each placement through a loop: made ready after a delay, shown once, ended, then made ready
 * again. `configure` must come first, since it sets the callback and fills `_ready`. `_playing`
 * holds the placement on screen and is empty when none is, which is how late timers and panel
 * callbacks know whether they still matter. `end` is the one way out of a showing and turns the
 * configured outcome into status events.
 */
#include "platform/local/LocalVideos.hpp"

#include <algorithm>

namespace tivela {

namespace {
constexpr std::string_view NAME = "video";
using Panel = ServicePresenter::Panel;
}  // namespace

void LocalVideos::configure(std::string_view, std::string_view, Placements placements, Callback onStatus) {
    _onStatus = onStatus;
    _journal.add(NAME, "configure");
    for (std::string_view placement : {placements.continueVideo, placements.eggVideo}) {
        // `emplace` leaves an existing entry alone, so configuring again does not take back a
        // video that is already ready.
        _ready.emplace(std::string(placement), false);
        prepare(std::string(placement));
    }
}

void LocalVideos::prepare(const std::string& placement) {
    // The placement lives in the map for the program's life: its node's key is stable.
    const std::string* key = &_ready.find(placement)->first;
    _answers.after(_settings.readyDelayMs, Callback::lambda([this, key] { becomeReady(*key); }));
}

void LocalVideos::becomeReady(const std::string& placement) {
    _ready[placement] = true;
    _journal.add(NAME, "ready", placement);
    status(VideoNetwork::TAG, AVAILABILITY, true);
}

bool LocalVideos::ready(std::string_view placement) const {
    const auto found = _ready.find(placement);
    // A placement that was never configured is simply not ready; the lookup adds no entry.
    return found != _ready.end() && found->second;
}

void LocalVideos::show(bool, std::string_view placement) {
    _journal.add(NAME, "show", placement);
    const auto found = _ready.find(placement);
    // Refuses a second video while one plays, an unknown placement and one not ready yet.
    if (!_playing.empty() || found == _ready.end() || !found->second) {
        // Nothing to play: the network says the video did not finish.
        _journal.add(NAME, "outcome", "unavailable");
        status(VideoNetwork::TAG, FINISHED, false);
        return;
    }
    // Used up now; `end` starts preparing the next one.
    found->second = false;
    _playing = found->first;
    _startedAt = _clock.milliseconds();
    // The "silent" outcome holds back this event too, so the game hears nothing of the showing
    // until the placement is available again.
    if (_settings.outcome != "silent") status(VideoNetwork::TAG, STARTED, true);
    if (!_presenter) {
        // With no panel the video counts as watched to the end before `show` returns.
        end(true);
        return;
    }
    _presenter->open(Panel::VIDEO, Callback::of<&LocalVideos::closedEarly>(this));
    _presenter->showClose(Panel::VIDEO);
    _presenter->setProgress(Panel::VIDEO, 0);
    _answers.after(PROGRESS_STEP_MS, Callback::of<&LocalVideos::progress>(this));
}

void LocalVideos::progress() {
    // The step scheduled before an early close still arrives; it stops here and so ends the chain.
    if (_playing.empty()) return;
    // At least 1, so that the division below is never by zero.
    const auto length = std::max(_settings.lengthMs, 1);
    // Measured from the clock, not by counting steps, so late timers do not stretch the video:
    // 7500 ms into 30000 gives 0.25, and overshoot is held at 1.
    const double fraction = std::min(1.0, static_cast<double>(_clock.milliseconds() - _startedAt) / length);
    _presenter->setProgress(Panel::VIDEO, fraction);
    if (fraction >= 1) end(true);
    else _answers.after(PROGRESS_STEP_MS, Callback::of<&LocalVideos::progress>(this));
}

void LocalVideos::closedEarly() {
    // Closing the panel when nothing is playing must not report a second outcome.
    if (!_playing.empty()) end(false);
}

void LocalVideos::end(bool toTheEnd) {
    if (_presenter) _presenter->close(Panel::VIDEO);
    // Taken out and cleared before any status goes out, so `_playing` is already empty if a
    // handler calls `show`. The `clear` is needed because a moved-from string has no promised
    // content.
    const std::string placement = std::move(_playing);
    _playing.clear();
    const std::string& outcome = _settings.outcome;
    // Closing early is the player's answer whatever the settings fix.
    const std::string result = !toTheEnd ? "closed" : outcome == "player" ? "success" : outcome;
    _journal.add(NAME, "outcome", result);
    // "refuse" finishes the video but denies the reward, "foreign" sends a full success under
    // another tag, and "silent" matches no branch, so only the journal records it.
    if (result == "closed" || result == "fail") {
        status(VideoNetwork::TAG, FINISHED, false);
    } else if (result == "success" || result == "refuse") {
        status(VideoNetwork::TAG, FINISHED, true);
        status(VideoNetwork::TAG, REWARD, result == "success");
    } else if (result == "foreign") {
        status(FOREIGN_TAG, FINISHED, true);
        status(FOREIGN_TAG, REWARD, true);
    }
    // Last, so that even with a ready delay of 0 the availability event follows the outcome.
    prepare(placement);
}

void LocalVideos::status(std::string_view tag, std::string_view code, bool success) {
    // Only these two codes carry the flag, as a "|true" or "|false" suffix; for the others
    // `success` is dropped.
    const bool flagged = code == FINISHED || code == REWARD;
    const std::string full = flagged ? std::string(code) + (success ? "|true" : "|false") : std::string(code);
    _journal.add(NAME, "status", std::string(tag) + " " + full);
    _onStatus({Arg(tag), Arg(full)});
}

}  // namespace tivela
