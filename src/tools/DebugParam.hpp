#pragma once

#include <string>

namespace tivela {

// Build switches and the starting values of a new profile. `activated` is
// the development master switch: off in the shipped game, and every
// development switch depends on it.
struct DebugParam {
    static inline bool activated = false;
    static inline bool PROD = true;
    static inline const std::string version = TIVELA_VERSION;  // the build's project version

    static inline bool desktop = false;
    // The run's keyboard (space, control, arrows, "P"): this build runs on desktops.
    static inline bool keyboardControls = true;
    static inline bool ads = true;
    static inline bool analytics = true;
    static inline bool gamesServiceOff = false;
    static inline bool offerWall = false;
    static inline bool rewardsButton = false;
    static inline bool sound = true;
    static inline bool fps = false;
    static inline bool record = false;
    static inline bool debugWorld = false;
    static inline bool recorded = false;

    static inline bool surfMax = false;
    static inline bool magnetMax = false;
    static inline bool shieldMax = false;
    static inline bool allStartBoost = false;
    static inline bool noTutorial = false;
    static inline bool noHint = false;
    static inline bool noSave = false;

    // Starting values; the development ones until `init` sets the shipped ones.
    static inline int cubes = 30000;
    static inline int seeds = 500;
    static inline int level = 1;
    static inline int difficulty = 5;
    static inline double o2level = 0.6;
    static inline int jumpLevel = 2;
    static inline int tricksLevel = 5;
    static inline int easyMissions = 0;
    static inline std::string startMissionId;

    // Once at start-up, before any module reads a profile default.
    static void init();
};

}  // namespace tivela
