#pragma once

#include <string_view>

namespace tivela {

// The front to the games service: signing the player in, the best distances on
// one leaderboard, and six achievements for completed missions. Its ids are
// settings (`games` in services.json). Every call does nothing while the
// service is switched off or the device has none, except `signIn`, which then
// fails at once. Class-wide: there is one service.
class GamesService {
public:
    // The option the service is created with.
    static constexpr int SERVICE_OPTION = 1;

    // Once at start-up (the preloader), with the platform installed: sets the service up.
    static void init();
    static bool isSignedIn();
    // The answer comes on the bus: sign-in succeeded or failed.
    static void signIn();
    // A run's distance in whole metres; 0 is never submitted.
    static void submit(unsigned distance);
    // The service's own leaderboard screen.
    static void showLeaderboard();
    static void unlockAchievement(std::string_view id);

    // The achievement that exactly this many completed missions earn
    // (MISSION_10_ID ... MISSION_100_ID); empty for any other count.
    static std::string_view missionAchievement(int completed);

    // No service until the next `init` (a new game in the same process: tests).
    static void reset();
};

}  // namespace tivela
