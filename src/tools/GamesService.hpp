#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tivela {

// The front to the games service: signing the player in, the best distances on
// one leaderboard, and six achievements for completed missions. This build has
// no online service: set-up finds a local stand-in that keeps the unlocked
// achievements and the best distance in `games.json` in the profile folder.
// Every call does nothing while the service is switched off or absent, except
// `signIn`, which then fails at once. Class-wide: there is one service.
class GamesService {
public:
    static constexpr std::string_view LEADERBOARD_ID = "tivela.distance";
    static constexpr std::string_view MISSION_10_ID = "tivela.missions10";
    static constexpr std::string_view MISSION_20_ID = "tivela.missions20";
    static constexpr std::string_view MISSION_30_ID = "tivela.missions30";
    static constexpr std::string_view MISSION_50_ID = "tivela.missions50";
    static constexpr std::string_view MISSION_70_ID = "tivela.missions70";
    static constexpr std::string_view MISSION_100_ID = "tivela.missions100";
    // The stand-in's record in the profile folder.
    static constexpr std::string_view STORE_NAME = "games";

    struct Achievement {
        int missions;  // completed missions of the whole catalogue
        std::string_view id;
    };
    static constexpr std::array<Achievement, 6> MISSION_ACHIEVEMENTS{{{10, MISSION_10_ID},
                                                                      {20, MISSION_20_ID},
                                                                      {30, MISSION_30_ID},
                                                                      {50, MISSION_50_ID},
                                                                      {70, MISSION_70_ID},
                                                                      {100, MISSION_100_ID}}};

    // Once at start-up, with the platform installed: finds the service.
    static void init();
    static bool isSignedIn();
    // The answer comes on the bus: sign-in succeeded or failed.
    static void signIn();
    // A run's distance in whole metres; 0 is never submitted.
    static void submit(unsigned distance);
    // The service's own leaderboard screen; the stand-in has none.
    static void showLeaderboard();
    static void unlockAchievement(std::string_view id);

    // The achievement that exactly this many completed missions earn; empty for any other count.
    static std::string_view missionAchievement(int completed);
    // What the stand-in keeps: unlocked achievements in the order they came, and the best distance.
    static std::vector<std::string> unlocked();
    static unsigned best();

    // No service until the next `init` (a new game in the same process: tests).
    static void reset();
};

}  // namespace tivela
