#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tivela {

// The player's own best distances, best first: what the leaderboard screen lists
// and what unlocks the start boosts. Kept whole in the profile as `leaderboard`.
class LeaderboardModel {
public:
    struct Entry {
        int score = 0;  // metres
        std::string name;
        bool operator==(const Entry&) const = default;
    };

    static constexpr std::size_t TOP_LENGTH = 40;

    static const std::vector<Entry>& localList();
    // The local list for "local"; the world list lives on the games service, so any
    // other type is empty here.
    static const std::vector<Entry>& getLeaderboard(std::string_view type);
    // Enters a result unless the list is full and the score is below its last one.
    static void addScore(int score, std::string_view name);
    // The best distance ever; 0 for a new player.
    static int highscore();

    static nlohmann::ordered_json serialize();
    // Replaces the list with the stored one (null: absent, the list stays). Only
    // well-formed entries are taken, best first, at most `TOP_LENGTH` of them.
    static void load(const nlohmann::ordered_json* leaderboard);
    // Back to an empty list (a new game in the same process: tests, benchmarks).
    static void reset();
};

}  // namespace tivela
