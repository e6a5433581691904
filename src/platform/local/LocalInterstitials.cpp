/*
 * Moves one ad at a time from request to cached to shown, journalling each step and reporting it
 * through the callback given to `start`. `cache` fills the single slot after a delay, `show`
 * empties it, and `closed` ends the showing. `show` without a cached ad, or during another
 * showing, reports failure at once.
 */
#include "platform/local/LocalInterstitials.hpp"

namespace tivela {

namespace {
constexpr std::string_view NAME = "interstitial";
}

void LocalInterstitials::start(std::string_view, Callback onEvent) {
    _onEvent = onEvent;
    _journal.add(NAME, "start");
}

void LocalInterstitials::cache() {
    _journal.add(NAME, "cache");
    // One request at a time: if the delay is set to never answer, `_caching` stays true and later
    // requests only reach the journal.
    if (_cached || _caching) return;
    _caching = true;
    _answers.after(_settings.cacheDelayMs, Callback::of<&LocalInterstitials::cached>(this));
}

void LocalInterstitials::cached() {
    _caching = false;
    _cached = true;
    _journal.add(NAME, CACHED);
    _onEvent({Arg(CACHED)});
}

void LocalInterstitials::show() {
    _journal.add(NAME, "show");
    if (!_cached || _showing) {
        _journal.add(NAME, FAILED);
        _onEvent({Arg(FAILED)});
        return;
    }
    // Used up on opening, so another ad may be cached while this one is on screen.
    _cached = false;
    _journal.add(NAME, "opened");
    // With no panel to close, the ad counts as shown before `show` returns.
    if (!_presenter) {
        closed();
        return;
    }
    _showing = true;
    _presenter->open(ServicePresenter::Panel::AD, Callback::of<&LocalInterstitials::closed>(this));
    _answers.after(_settings.closeAfterMs, Callback::of<&LocalInterstitials::closeShows>(this));
}

void LocalInterstitials::closeShows() {
    // The ad may have gone before the delay ran out. `_showing` is set only when there is a
    // presenter, so the pointer needs no check.
    if (_showing) _presenter->showClose(ServicePresenter::Panel::AD);
}

void LocalInterstitials::closed() {
    if (_presenter) _presenter->close(ServicePresenter::Panel::AD);
    // Cleared before the event goes out, so a handler may show the next cached ad straight away.
    _showing = false;
    _journal.add(NAME, SHOWN);
    _onEvent({Arg(SHOWN)});
}

}  // namespace tivela
