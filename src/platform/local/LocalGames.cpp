/*
 * Plays the part of a games service from a few fields loaded once at construction and saved again
 * when a sign-in, score or achievement changes them. Sign-in is answered through `_answers` and
 * reported to the callback given to `create`, so `create` comes first. Without a folder the fields
 * last only as long as the object; without a presenter the leaderboard is journalled but not
 * shown.
 */
#include "platform/local/LocalGames.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/RecordText.hpp"

namespace tivela {

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view NAME = "games";
}  // namespace

// `read` needs `_settings` and `_store`, which the initialiser list has set by then. It fills
// `_remembered` only; `signedIn()` stays false until `create` or a successful answer.
LocalGames::LocalGames(const ServiceSettings::Games& settings, std::filesystem::path folder, Timers& timers,
                       ServicePresenter* presenter, ServiceJournal& journal)
    : _settings(settings), _store(std::move(folder)), _answers(timers), _presenter(presenter), _journal(journal) {
    if (!_store.folder().empty()) read();
}

void LocalGames::create(int, Callback onEvent) {
    _onEvent = onEvent;
    _journal.add(NAME, "create");
    // A player who signed in before is signed in again without a word.
    _signedIn = _remembered;
}

void LocalGames::signIn() {
    _journal.add(NAME, "signIn");
    // With a delay of 0 the callback runs inside this call; with a negative one it never runs.
    _answers.after(_settings.signInDelayMs, Callback::of<&LocalGames::answerSignIn>(this));
}

void LocalGames::answerSignIn() {
    const bool success = _settings.signInSucceeds;
    _journal.add(NAME, "signInAnswer", success ? "success" : "fail");
    // Only the first success changes the record, so later ones skip the write.
    if (success && !_remembered) {
        _remembered = true;
        write();
    }
    // A failed answer does not sign out a player who is already signed in.
    _signedIn = success || _signedIn;
    _onEvent({Arg(success ? SIGNED_IN : SIGN_IN_FAILED)});
}

void LocalGames::submit(std::string_view leaderboard, unsigned score) {
    _journal.add(NAME, "submit", std::to_string(score));
    // Only the configured leaderboard is kept, and only a strictly higher score: with a best of
    // 120, submitting 120 writes nothing. The journal has the attempt either way.
    if (leaderboard != _settings.leaderboardId || score <= _best) return;
    _best = score;
    write();
}

void LocalGames::showLeaderboard(std::string_view) {
    _journal.add(NAME, "showLeaderboard");
    if (!_presenter) return;
    using Panel = ServicePresenter::Panel;
    // The panel does not close by itself: its close button calls `closeLeaderboard`, which may use
    // `_presenter` unchecked because it is handed out only here, after the null check.
    _presenter->open(Panel::LEADERBOARD, Callback::of<&LocalGames::closeLeaderboard>(this));
    _presenter->setRows(Panel::LEADERBOARD,
                        {_best > 0 ? "1.  this device  " + std::to_string(_best) + " m" : "no distance yet"}, {});
    _presenter->showClose(Panel::LEADERBOARD);
}

void LocalGames::closeLeaderboard() { _presenter->close(ServicePresenter::Panel::LEADERBOARD); }

bool LocalGames::isUnlocked(std::string_view id) const {
    return std::find(_achievements.begin(), _achievements.end(), id) != _achievements.end();
}

void LocalGames::unlock(std::string_view id) {
    // Repeats and empty ids leave before the journal and the file, so each achievement is stored
    // once, in the order of unlocking.
    if (id.empty() || isUnlocked(id)) return;
    _journal.add(NAME, "unlock", id);
    _achievements.emplace_back(id);
    write();
}

// Whatever in the record is not what the stand-in wrote is ignored.
void LocalGames::read() {
    // A missing or unparsable record leaves the defaults: no achievements, not remembered, best 0.
    const std::optional<std::string> text = _store.read(STORE_NAME);
    const std::optional<Json> record = text ? RecordText::parse(*text) : std::nullopt;
    if (!record) return;
    if (const auto list = record->find("achievements"); list != record->end() && list->is_array()) {
        for (const Json& id : *list) {
            // The same rules as in `unlock`, so that an edited record cannot bring in empty or
            // repeated ids.
            if (id.is_string() && !id.get_ref<const std::string&>().empty() &&
                !isUnlocked(id.get_ref<const std::string&>()))
                _achievements.push_back(id.get<std::string>());
        }
    }
    if (const auto signedIn = record->find("signedIn"); signedIn != record->end() && signedIn->is_boolean())
        _remembered = signedIn->get<bool>();
    const auto scores = record->find("leaderboards");
    // Leaving here keeps the achievements and the sign-in already read above; only the best score
    // stays 0.
    if (scores == record->end() || !scores->is_object()) return;
    // Only an unsigned JSON number counts, so -5 or 12.5 is ignored. With a 32-bit `unsigned`,
    // 5000000000 becomes 4294967295.
    const auto score = scores->find(_settings.leaderboardId);
    // A distance past the counter's range is held at its end, not wrapped round.
    if (score != scores->end() && score->is_number_unsigned())
        _best = static_cast<unsigned>(std::min<std::uint64_t>(score->get<std::uint64_t>(), UINT_MAX));
}

void LocalGames::write() {
    if (_store.folder().empty()) return;
    // Built afresh from the fields, not merged into the old text, so scores under other
    // leaderboard ids are not carried over.
    Json record = Json::object();
    record["signedIn"] = _remembered;
    record["achievements"] = _achievements;
    // The nested braces make an object with the leaderboard id as its key, which is the shape
    // `read` looks for.
    record["leaderboards"] = {{_settings.leaderboardId, _best}};
    _store.write(STORE_NAME, record.dump(1, '\t'));
}

}  // namespace tivela
