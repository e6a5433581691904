/*
 * Simulates an offer wall around one saved total of points. `connect` must succeed before `show`
 * opens the panel; picking a row raises the total and saves it, and closing the panel reports that
 * it is closing. The new total reaches the game only when it calls `requestPoints`, not from the
 * pick itself. Events go through `report`, which journals them before calling back.
 */
#include "platform/local/LocalOfferWall.hpp"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/RecordText.hpp"

namespace tivela {

namespace {
using Json = nlohmann::ordered_json;
using Panel = ServicePresenter::Panel;
constexpr std::string_view NAME = "offerWall";
// Upper end for both the loaded total and the sum in `pick`.
constexpr long long MAX_POINTS = 1'000'000'000;
}  // namespace

LocalOfferWall::LocalOfferWall(const ServiceSettings::OfferWall& settings, std::filesystem::path folder,
                               Timers& timers, ServicePresenter* presenter, ServiceJournal& journal)
    : _settings(settings), _store(std::move(folder)), _answers(timers), _presenter(presenter), _journal(journal) {
    // Without a folder, or with no usable record, the total starts at 0.
    if (_store.folder().empty()) return;
    const std::optional<std::string> text = _store.read(STORE_NAME);
    const std::optional<Json> record = text ? RecordText::parse(*text) : std::nullopt;
    if (!record) return;
    const auto points = record->find("points");
    // The type check comes before `get`, and a total above the limit is dropped to 0 rather than
    // cut to the limit.
    if (points != record->end() && points->is_number_unsigned() && points->get<unsigned long long>() <= MAX_POINTS)
        _points = points->get<long long>();
}

// The secret goes to the network alone: the journal and the file never see it.
void LocalOfferWall::connect(std::string_view, std::string_view, bool, Callback onEvent) {
    // Replaced even when a connection exists or is under way, so the newest callback gets the
    // events; such a repeated call brings no answer of its own.
    _onEvent = onEvent;
    _journal.add(NAME, "connect");
    if (_connected || _connecting) return;
    _connecting = true;
    _answers.after(_settings.connectDelayMs, Callback::of<&LocalOfferWall::answerConnect>(this));
}

void LocalOfferWall::answerConnect() {
    // Cleared whatever the answer, so that a failed connection can be tried again.
    _connecting = false;
    _connected = _settings.connects;
    report(_connected ? CONNECTED : CONNECT_FAILED);
}

void LocalOfferWall::show() {
    _journal.add(NAME, "show");
    if (!_connected || !_presenter) {
        report(SHOW_FAILED);
        return;
    }
    std::vector<std::string> rows;
    for (const int offer : _settings.offers) rows.push_back("Sample offer: " + std::to_string(offer) + " points");
    _presenter->open(Panel::OFFERS, Callback::of<&LocalOfferWall::closed>(this));
    // Rows stand in the order of `_settings.offers`, so the row index that comes back in `pick` is
    // also the offer index.
    _presenter->setRows(Panel::OFFERS, rows, Callback::of<&LocalOfferWall::pick>(this));
    _presenter->showClose(Panel::OFFERS);
}

void LocalOfferWall::pick(int index) {
    // The index comes from the presenter, so it is checked before it is used on the offers.
    if (index < 0 || index >= static_cast<int>(_settings.offers.size())) return;
    // The sum stops at the limit: 999,999,900 plus an offer of 250 gives 1,000,000,000.
    _points = std::min(MAX_POINTS, _points + _settings.offers[static_cast<std::size_t>(index)]);
    _journal.add(NAME, "offer", std::to_string(_settings.offers[static_cast<std::size_t>(index)]));
    // Saved at each pick, without waiting for the panel to close. The nested braces make an
    // object, such as {"points": 250}.
    if (!_store.folder().empty()) _store.write(STORE_NAME, Json{{"points", _points}}.dump(1, '\t'));
}

void LocalOfferWall::closed() {
    // Only `show` hands out this callback, after its presenter check, so the pointer is not null
    // here.
    _presenter->close(Panel::OFFERS);
    report(CLOSING);
}

void LocalOfferWall::requestPoints() {
    _journal.add(NAME, "requestPoints");
    // Uses the connection delay as its own; a negative one leaves the request unanswered.
    _answers.after(_settings.connectDelayMs, Callback::of<&LocalOfferWall::answerPoints>(this));
}

void LocalOfferWall::answerPoints() {
    // Looks at the connection and the total when the answer falls due, not when it was asked for,
    // so a pick made in between is counted.
    if (_connected) report(POINTS, _points);
    else report(POINTS_FAILED);
}

void LocalOfferWall::report(std::string_view what, long long value) {
    // The value goes to the callback with every event, 0 where it has no meaning, but is
    // journalled for the points answer alone.
    _journal.add(NAME, what, what == POINTS ? std::to_string(value) : std::string());
    _onEvent({Arg(what), Arg(value)});
}

}  // namespace tivela
