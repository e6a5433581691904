/*
 * Holds one process-wide list of results that is read, extended and stored through static methods.
 * New scores and stored records both pass through the same sort and trim, so the list stays in
 * descending order and within its length limit. Stored JSON is checked record by record, and an
 * unusable record is dropped without rejecting the rest.
 */
#include "models/LeaderboardModel.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace tivela {

namespace {

std::vector<LeaderboardModel::Entry> localEntries;
// Has static lifetime because getLeaderboard returns a reference to it.
const std::vector<LeaderboardModel::Entry> noEntries;

// Best first; equal scores keep the order they came in.
void sortAndTrim(std::vector<LeaderboardModel::Entry>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    if (list.size() > LeaderboardModel::TOP_LENGTH) list.resize(LeaderboardModel::TOP_LENGTH);
}

// A distance in whole metres: a non-negative integer that fits the score.
std::optional<int> scoreOf(const nlohmann::ordered_json& value) {
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    // Tested first because is_number_integer is also true for unsigned values. A fraction, even
    // 12.0, matches neither branch and gives no score.
    if (value.is_number_unsigned()) {
        const auto score = value.get<std::uint64_t>();
        if (score <= most) return static_cast<int>(score);
    } else if (value.is_number_integer()) {
        const auto score = value.get<std::int64_t>();
        if (score >= 0 && static_cast<std::uint64_t>(score) <= most) return static_cast<int>(score);
    }
    return std::nullopt;
}

std::optional<LeaderboardModel::Entry> entryOf(const nlohmann::ordered_json& record) {
    if (!record.is_object()) return std::nullopt;
    const auto score = record.find("score");
    const auto name = record.find("name");
    if (score == record.end() || name == record.end() || !name->is_string()) return std::nullopt;
    const std::optional<int> metres = scoreOf(*score);
    if (!metres) return std::nullopt;
    return LeaderboardModel::Entry{*metres, name->get<std::string>()};
}

}  // namespace

const std::vector<LeaderboardModel::Entry>& LeaderboardModel::localList() { return localEntries; }

const std::vector<LeaderboardModel::Entry>& LeaderboardModel::getLeaderboard(std::string_view type) {
    return type == "local" ? localEntries : noEntries;
}

void LeaderboardModel::addScore(int score, std::string_view name) {
    // Relies on the descending order: back() is the lowest score. A tie passes this test, but on a
    // full list ending in 120 a new 120 sorts behind the old one as entry 41 and is trimmed off
    // again.
    if (localEntries.size() >= TOP_LENGTH && score < localEntries.back().score) return;
    localEntries.push_back({score, std::string(name)});
    sortAndTrim(localEntries);
}

int LeaderboardModel::highscore() { return localEntries.empty() ? 0 : localEntries.front().score; }

nlohmann::ordered_json LeaderboardModel::serialize() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& entry : localEntries) {
        list.push_back(nlohmann::ordered_json{{"score", entry.score}, {"name", entry.name}});
    }
    return list;
}

void LeaderboardModel::load(const nlohmann::ordered_json* leaderboard) {
    if (!leaderboard || !leaderboard->is_array()) return;
    // Built aside, so localEntries is replaced only once every record has been read. An empty
    // array therefore empties the list, unlike null.
    std::vector<Entry> list;
    for (const auto& record : *leaderboard) {
        if (std::optional<Entry> entry = entryOf(record)) list.push_back(std::move(*entry));
    }
    sortAndTrim(list);
    localEntries = std::move(list);
}

void LeaderboardModel::reset() { localEntries.clear(); }

}  // namespace tivela
