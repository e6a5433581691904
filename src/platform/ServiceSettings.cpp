/*
 * Builds the typed service settings from a complete JSON file of defaults and an optional file
 * laid over it. Each file is parsed to a JSON object, the second is merged into the first key by
 * key, and the result is converted field by field with its kinds and ranges checked. The helpers
 * report bad input by throwing `Problem`, which `load` turns into one line of error text, so a
 * caller gets either fully checked settings or none.
 */
#include "platform/ServiceSettings.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

namespace tivela {

namespace {

using Json = nlohmann::json;

constexpr std::array<const char*, 6> OUTCOMES{"player", "success", "fail", "refuse", "silent", "foreign"};
constexpr std::array<const char*, 2> SIGN_IN_ANSWERS{"success", "fail"};

// The one exception type `load` catches; anything else thrown on the way passes through to its
// caller.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Answers nothing only when an optional file is missing. A required file that is missing, or a
// file with the wrong content, throws instead.
std::optional<Json> readFile(const std::filesystem::path& file, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) throw Problem(file.string() + ": missing");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer iterators do not set the stream's end flag, so what shows here is a stream that
    // failed to open.
    if (!in.good() && !in.eof()) throw Problem(file.string() + ": cannot be read");
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // turns into a `Problem` naming the file.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw Problem(file.string() + ": not a JSON object");
    return json;
}

// The JSON library stores 500 as unsigned and -1 as signed, so comparing types alone would refuse
// -1 as a replacement for 500. A fraction such as 1.5 has a type of its own and does not match
// either.
bool sameKind(const Json& a, const Json& b) {
    if (a.is_number_integer() || a.is_number_unsigned()) return b.is_number_integer() || b.is_number_unsigned();
    return a.type() == b.type();
}

const char* kindName(const Json& value) {
    if (value.is_number()) return "a whole number";
    if (value.is_boolean()) return "true or false";
    if (value.is_string()) return "text";
    if (value.is_array()) return "a list";
    return "an object";
}

// Each key of `override` must be one of `base`'s, of the same kind; objects merge, other values replace.
void merge(Json& base, const Json& override, const std::string& where) {
    for (const auto& [key, value] : override.items()) {
        // The dotted path is for messages: `lengthMs` inside `video` is reported as
        // video.lengthMs.
        const std::string name = where.empty() ? key : where + "." + key;
        const auto found = base.find(key);
        if (found == base.end()) throw Problem("unknown key " + name);
        if (!sameKind(*found, value)) throw Problem(name + " must be " + kindName(*found));
        // Recursion leaves the siblings of an overridden key at their defaults. A list is no
        // object, so it replaces the default list whole instead of adding to it.
        if (value.is_object()) merge(*found, value, name);
        else *found = value;
    }
}

// The reference points into `json`, so it is good only while that object lives unchanged.
const Json& at(const Json& json, const std::string& section, const char* key) {
    const auto s = json.find(section);
    if (s == json.end() || !s->is_object()) throw Problem("missing " + section);
    const auto k = s->find(key);
    if (k == s->end()) throw Problem("missing " + section + "." + key);
    return *k;
}

std::string text(const Json& json, const std::string& section, const char* key) {
    const Json& value = at(json, section, key);
    if (!value.is_string()) throw Problem(section + "." + key + " must be text");
    return value.get<std::string>();
}

bool flag(const Json& json, const std::string& section, const char* key) {
    const Json& value = at(json, section, key);
    if (!value.is_boolean()) throw Problem(section + "." + key + " must be true or false");
    return value.get<bool>();
}

// Accepts -1 as well as real delays; callers that have no use for a negative value raise it to 0
// themselves. The upper bound is one day in milliseconds, well within an `int`, so the conversion
// after the check loses nothing.
int delay(const Json& json, const std::string& section, const char* key) {
    const Json& value = at(json, section, key);
    if (!value.is_number_integer() || value.get<long long>() < -1 || value.get<long long>() > 86'400'000)
        throw Problem(section + "." + key + " must be a whole number of milliseconds from -1 to 86400000");
    return value.get<int>();
}

// `N` is deduced from the array, so adding a word to the list extends both the check and the error
// message. The comparison is by content and case-sensitive.
template <std::size_t N>
std::string choice(const Json& json, const std::string& section, const char* key,
                   const std::array<const char*, N>& allowed) {
    std::string value = text(json, section, key);
    if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return value;
    std::ostringstream list;
    for (std::size_t i = 0; i < N; ++i) list << (i ? ", " : "") << '"' << allowed[i] << '"';
    throw Problem(section + "." + key + " must be one of " + list.str());
}

ServiceSettings read(const Json& json) {
    ServiceSettings s;
    s.interstitial.publisherKey = text(json, "interstitial", "publisherKey");
    s.interstitial.cacheDelayMs = delay(json, "interstitial", "cacheDelayMs");
    // A configured -1 becomes 0 here, whereas `cacheDelayMs` above keeps it.
    s.interstitial.closeAfterMs = std::max(0, delay(json, "interstitial", "closeAfterMs"));
    s.video.supported = flag(json, "video", "supported");
    s.video.applicationId = text(json, "video", "applicationId");
    s.video.continuePlacement = text(json, "video", "continuePlacement");
    s.video.eggPlacement = text(json, "video", "eggPlacement");
    s.video.readyDelayMs = delay(json, "video", "readyDelayMs");
    s.video.lengthMs = std::max(0, delay(json, "video", "lengthMs"));
    s.video.outcome = choice(json, "video", "outcome", OUTCOMES);
    s.video.timeoutMs = std::max(0, delay(json, "video", "timeoutMs"));
    s.offerWall.enabled = flag(json, "offerWall", "enabled");
    s.offerWall.applicationId = text(json, "offerWall", "applicationId");
    s.offerWall.secretKey = text(json, "offerWall", "secretKey");
    s.offerWall.connectDelayMs = delay(json, "offerWall", "connectDelayMs");
    s.offerWall.connects = flag(json, "offerWall", "connects");
    const Json& offers = at(json, "offerWall", "offers");
    for (const Json& points : offers) {
        // One bad entry, such as 0 or 2.5, fails the whole load instead of being skipped. An empty
        // list is accepted and leaves no offers.
        if (!points.is_number_integer() || points.get<long long>() <= 0 || points.get<long long>() > 1'000'000)
            throw Problem("offerWall.offers must list whole numbers of points from 1 to 1000000");
        s.offerWall.offers.push_back(points.get<int>());
    }
    s.games.supported = flag(json, "games", "supported");
    s.games.leaderboardId = text(json, "games", "leaderboardId");
    // The keys are derived from `MISSION_COUNTS`, so a count of 10 would need the key
    // MISSION_10_ID. The same index links a count to its id, so the order of the counts decides
    // where each id is stored.
    for (std::size_t i = 0; i < ServiceSettings::MISSION_COUNTS.size(); ++i) {
        const std::string key = "MISSION_" + std::to_string(ServiceSettings::MISSION_COUNTS[i]) + "_ID";
        s.games.missionIds[i] = text(json, "games", key.c_str());
    }
    s.games.signInDelayMs = delay(json, "games", "signInDelayMs");
    // An answer outside the two allowed words has already thrown, so false can only mean "fail".
    s.games.signInSucceeds = choice(json, "games", "signIn", SIGN_IN_ANSWERS) == "success";
    s.analytics.enabled = flag(json, "analytics", "enabled");
    s.analytics.propertyId = text(json, "analytics", "propertyId");
    s.rating.storeLink = text(json, "rating", "storeLink");
    s.rewardsButton.enabled = flag(json, "rewardsButton", "enabled");
    s.rewardsButton.status = text(json, "rewardsButton", "status");
    if (s.rewardsButton.status.empty()) throw Problem("rewardsButton.status must not be empty");
    s.recorder.host = text(json, "recorder", "host");
    return s;
}

}  // namespace

// `error` is written only on failure. The defaults must pass every check on their own before the
// override is looked at, so an override cannot make up for a gap in them.
std::optional<ServiceSettings> ServiceSettings::load(const std::filesystem::path& defaults,
                                                     const std::filesystem::path& override, std::string& error) {
    // The file to blame if something throws; it moves on to the override only once the defaults
    // have been checked.
    std::filesystem::path current = defaults;
    try {
        // Dereferencing is sound because a required file either gives a value or throws.
        Json json = *readFile(defaults, true);
        ServiceSettings checked = read(json);  // the game's own file is complete
        current = override;
        // An empty path means no override was asked for, and a missing file counts as none; both
        // keep the defaults.
        if (const std::optional<Json> own = override.empty() ? std::nullopt : readFile(override, false)) {
            merge(json, *own, "");
            // The merge compares only keys and kinds, so ranges and allowed words need this second
            // pass: a `readyDelayMs` of -5 merges as a whole number but is refused here.
            checked = read(json);
        }
        return checked;
    } catch (const Problem& problem) {
        const std::string line = problem.what();
        const std::string name = current.string();
        // Messages from `readFile` already begin with the path, the others do not. For a file
        // own.json, "own.json: not a JSON object" stays as it is, while "unknown key video.x"
        // becomes "own.json: unknown key video.x".
        error = line.rfind(name, 0) == 0 ? line : name + ": " + line;
    }
    return std::nullopt;
}

}  // namespace tivela
