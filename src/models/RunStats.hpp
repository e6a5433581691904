#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tivela {

// One run: how far, why it ended, and what the player did in it.
struct RunRecord {
    // Benny's forms, indexed by his bits (magnet 1, shield 2, surf 4); 0 is no form.
    static constexpr int FORMS = 8;

    int distance = 0;  // whole metres
    std::string cause;
    int continued = 0;  // 1 when a continue brought the hero back
    int jumps = 0;  // jumps started (a press that lifts the hero)
    int grips = 0;  // anchors caught
    int flips = 0;  // flips completed
    long long ticks = 0;
    int cubes = 0;     // plain cubes picked up
    int seeds = 0;     // seeds picked up
    int merkabas = 0;  // green and red merkabas picked up
    int eggs = 0;      // eggs caught
    int bennyCaught = 0;  // times the hero caught Benny
    std::array<int, FORMS> forms{};  // times Benny took each form
    int clouds = 0;      // chain clouds hit
    int skyTemples = 0;  // sky temples opened by the chain
    int beesShown = 0;   // buzzoids that showed up
    int beesCaught = 0;  // and that the hero caught
    std::vector<std::string> hints;  // hint ids shown, in order
    bool noomGift = false;           // Noom gave his seed
    std::vector<std::string> missionsCompleted;  // mission ids, in the order completed
    int startDistance = 0;   // metres bought on the start-boost panel
    double timeBonus = 0;    // seconds the start boost adds to each of Benny's forms
    // After the run, on the end screens:
    int bonusCubes = 0;         // cubes the distance gauge's milestones paid
    int eggsPaid = 0;           // its eggs paid, opened by hand or on closing the egg opener
    bool videoEgg = false;      // the egg opener's video egg watched and paid
    std::vector<int> levelUps;  // each level reached, played and paid
};

// What each run of this session came to, for the run report and the bot:
// the run state opens a record when a run starts and closes it with the
// reason the run ended; the hero, the tricks and the missions add to the
// open one.
struct RunStats {
    // Why a run ended.
    static constexpr std::string_view LOST = "lost";          // fell past the lower border: no seed, or the offer used
    static constexpr std::string_view DECLINED = "declined";  // the offer closed, or its video failed
    static constexpr std::string_view QUIT = "quit";          // back to the menu from the pause screen

    using Run = RunRecord;

    static inline Run current;
    static inline bool open = false;
    static inline std::vector<Run> finished;

    static void begin() {
        current = Run{};
        open = true;
    }
    static void end(std::string_view cause, int distance) {
        if (!open) return;
        current.cause = std::string(cause);
        current.distance = distance;
        finished.push_back(std::move(current));
        current = Run{};
        open = false;
    }
    // A mission completed while a run is open.
    static void missionCompleted(std::string_view id) {
        if (open) current.missionsCompleted.emplace_back(id);
    }
    static void clear() {
        current = Run{};
        open = false;
        finished.clear();
    }
};

}  // namespace tivela
