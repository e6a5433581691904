#include "models/Player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "components/SaveNotice.hpp"
#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/NoomManager.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/MissionList.hpp"
#include "models/RunParam.hpp"
#include "models/ShopInfo.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordText.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {

namespace {

using Json = nlohmann::ordered_json;

// The hint whose showing marks the tutorial as understood.
constexpr std::string_view TRUST_HINT = "trust";
bool loaded = false;

// A stored whole number; one beyond int range is held at int's end
// (`clamped`). Anything else (text, flag, fraction) reads as absent.
std::optional<int> wholeNumber(const Json& value, bool& clamped) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    double n = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        clamped = u > static_cast<std::uint64_t>(MAX);
        return clamped ? MAX : static_cast<int>(u);
    }
    if (value.is_number_integer()) n = static_cast<double>(value.get<std::int64_t>());
    else if (value.is_number_float()) n = value.get<double>();
    else return std::nullopt;
    if (!std::isfinite(n) || std::trunc(n) != n) return std::nullopt;
    clamped = n > MAX || n < MIN;
    return static_cast<int>(std::clamp(n, static_cast<double>(MIN), static_cast<double>(MAX)));
}

// Reads a stored entry as the external input it is, and notes every repair.
// A missing key takes its default quietly (older versions wrote fewer); only a
// present value that cannot be used is damage. An entry of which no value at
// all can be used holds no profile.
class EntryReader {
public:
    explicit EntryReader(const Json& entry) : _entry(entry) {}

    // The value under `key`, or null when absent.
    const Json* find(const char* key) {
        const auto it = _entry.find(key);
        return it != _entry.end() ? &*it : nullptr;
    }
    // A sub-record for its owner to read: null when absent or not of its kind.
    const Json* sub(const char* key, Json::value_t kind) {
        const Json* value = find(key);
        if (!value) return nullptr;
        if (value->type() == kind) return used(value);
        _clean = false;
        return nullptr;
    }
    std::optional<int> number(const char* key) {
        const Json* value = find(key);
        if (!value) return std::nullopt;
        bool clamped = false;
        const std::optional<int> n = wholeNumber(*value, clamped);
        if (n) used(value);
        if (!n || clamped) _clean = false;
        return n;
    }
    // Clamped into [low, high]; a clamp is a repair.
    std::optional<int> number(const char* key, int low, int high) {
        std::optional<int> n = number(key);
        if (n && (*n < low || *n > high)) {
            _clean = false;
            n = std::clamp(*n, low, high);
        }
        return n;
    }
    // The stored amount added to a start value, kept within int range.
    int added(int start, const char* key) {
        const std::optional<int> n = number(key);
        if (!n) return start;
        const std::int64_t sum = static_cast<std::int64_t>(start) + *n;
        const auto clamped = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max());
        if (clamped != sum) _clean = false;
        return static_cast<int>(clamped);
    }
    void repair() { _clean = false; }
    // A sub-record its owner read: clean or not.
    void check(bool clean) { _clean = _clean && clean; }
    bool clean() const { return _clean; }
    // Nothing was stored (a new player's record), or something stored was usable.
    bool holdsProfile() const { return _entry.empty() || _usable > 0; }

private:
    const Json* used(const Json* value) {
        ++_usable;
        return value;
    }

    const Json& _entry;
    bool _clean = true;
    int _usable = 0;
};

}  // namespace

void Player::load() {
    Store& store = Platform::current().store();
    const std::optional<std::string> text = store.read(STORE_NAME);
    startValues();
    if (text && !DebugParam::noSave) loadText(store, *text);
    // Only now may a save write: never half a profile.
    loaded = true;
}

void Player::loadText(Store& store, std::string text) {
    for (;;) {
        bool repaired = false;
        const std::optional<Json> root = RecordText::parse(text, &repaired);
        const auto entry = root ? root->find(STORE_NAME) : Json::const_iterator();
        const bool isProfile = root && entry != root->end() && entry->is_object();
        Loaded outcome = Loaded::NO_PROFILE;
        try {
            if (isProfile) outcome = loadEntry(*entry);
        } catch (const nlohmann::json::exception&) {
            // A reader that stumbled: what was taken so far stands.
            outcome = Loaded::REPAIRED;
        }
        if (repaired && outcome == Loaded::CLEAN) outcome = Loaded::REPAIRED;
        // Either way the original stays on disk for whoever wants it back.
        if (outcome == Loaded::REPAIRED) store.keepAside(STORE_NAME);
        if (outcome != Loaded::NO_PROFILE) return;
        // A record with no profile in it is damage: the backup answers for it.
        startValues();
        std::optional<std::string> backup = store.refuse(STORE_NAME);
        if (!backup) return;
        text = std::move(*backup);
    }
}

void Player::startValues() {
    coins = DebugParam::cubes;
    seed = DebugParam::seeds;
    level = DebugParam::level;
    o2level = START_O2LEVEL;
    _difficulty = DebugParam::difficulty;
}

Player::Loaded Player::loadEntry(const Json& entry) {
    EntryReader reader(entry);
    LeaderboardModel::load(reader.sub("leaderboard", Json::value_t::array));
    coins = reader.added(coins, "coins");
    if (coins < 0) {
        coins = 0;
        reader.repair();
    }
    level = reader.number("level", 1, MAX_LEVEL).value_or(level);
    o2level = reader.number("o2level", START_O2LEVEL, std::numeric_limits<int>::max()).value_or(o2level);
    seed = reader.added(seed, "seed");
    if (seed < 0) {
        GAnalytics::trackEvent("seed", "lowerThanZero");
        seed = 0;
        reader.repair();
    }
    // Records from before the difficulty was saved keep the start value.
    _difficulty = reader.number("difficulty", 1, MAX_DIFFICULTY).value_or(_difficulty);

    reader.check(Ads::load(reader.sub("ads", Json::value_t::object)));
    reader.check(SoundManager::instance().load(reader.sub("sound", Json::value_t::object)));
    // 0 or none: Noom's default spread.
    NoomManager::load(reader.number("noom", 0, std::numeric_limits<int>::max()).value_or(0));
    MissionManager::instance().loadMission(reader.sub("missions", Json::value_t::array));
    // The emblems may pay a level-up (cubes, and the level once).
    if (const std::optional<int> emblems = reader.number("emblems"))
        MissionManager::instance().setEmblemNumber(*emblems);
    Upgrades::load(reader.sub("upgrades", Json::value_t::object));
    reader.sub("tutorial", Json::value_t::object);  // its owner reads it from the entry
    reader.check(Tutorial::load(entry));
    if (!reader.holdsProfile()) return Loaded::NO_PROFILE;
    return reader.clean() ? Loaded::CLEAN : Loaded::REPAIRED;
}

bool Player::save() {
    if (!loaded || DebugParam::noSave) return false;
    const Json root = {{STORE_NAME, record()}};
    // Text the player typed (a leaderboard name) must never stop a save.
    const std::string text = root.dump(1, '\t', false, Json::error_handler_t::replace);
    const bool ok = Platform::current().store().write(STORE_NAME, text);
    SaveNotice::saved(ok);
    return ok;
}

Json Player::record() {
    Json entry = Json::object();
    entry["leaderboard"] = LeaderboardModel::serialize();
    entry["coins"] = coins;
    entry["level"] = level;
    entry["o2level"] = o2level;
    entry["seed"] = seed;
    entry["difficulty"] = _difficulty;
    entry["missions"] = MissionList::serialize();
    entry["emblems"] = MissionManager::instance().emblemNumber();
    entry["upgrades"] = ShopInfo::serialize();
    entry["ads"] = Ads::serialize();
    entry["sound"] = SoundManager::instance().serialize();
    entry["version"] = VERSION;
    Tutorial::save(entry);
    NoomManager::save(entry);
    entry["zzz"] = {{"abc", "bug fix"}};
    return entry;
}

void Player::reset() {
    startValues();
    NoomManager::load(0);
    loaded = false;
    LeaderboardModel::reset();
    MissionList::reset();
    MissionManager::instance().reset();
    ShopInfo::reset();
    Upgrades::reset();
    Tutorial::load(Json::object());
}

void Player::setDifficulty(int value) { _difficulty = std::min(value, MAX_DIFFICULTY); }

void Player::adjustDifficulty() {
    const int d = RunParam::distance;
    // Each test reads `tutorial` afresh: a lowering can turn a run back into a tutorial run.
    if (d < 50) lowerDifficulty();
    if (d < 100) lowerDifficulty();
    if (d < 300 && tutorial()) lowerDifficulty();
    if (d > 200 && !tutorial()) increaseDifficulty();
    if (d > 500) increaseDifficulty();
    if (d > 1000) increaseDifficulty();
}

void Player::lowerDifficulty() {
    if (_difficulty > level) --_difficulty;
}

void Player::increaseDifficulty() {
    if (_difficulty < MAX_DIFFICULTY) ++_difficulty;
}

double Player::speed() {
    RunParam::speed = (7 + _difficulty / 2.5) * Root::SCALE;
    return RunParam::speed;
}

double Player::currentDifficulty() {
    const double d = RunParam::distance;
    // A tutorial run starts easier than the difficulty: negative in its first 250 m.
    const double current = tutorial() ? _difficulty + (d - 250) / 100 : _difficulty + d / 100;
    return std::min(current, static_cast<double>(MAX_DIFFICULTY));
}

double Player::rockRand() { return 90 - 5 * currentDifficulty(); }

double Player::rockMagnitude() { return currentDifficulty() / 10; }

int Player::startDistance() {
    if (!tutorial()) return 20;
    return Tutorial::isValid(TRUST_HINT) ? 76 : 45;
}

int Player::dangerousAdd() { return (MAX_DIFFICULTY - _difficulty) * 15000; }

bool Player::tutorial() {
    if (DebugParam::noTutorial) return false;
    if (_difficulty < 5 && level < 3) return true;
    return Tutorial::isValid(TRUST_HINT);
}

}  // namespace tivela
