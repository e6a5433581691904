#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tivela {

// The mission catalogue: the numbered mission types with the text of each, and
// the ordered list of missions the player works through three at a time. The
// list is live: progress is written into its records in place, and the whole
// list is what the profile keeps under `missions`.
class MissionList {
public:
    // What a mission type means: the pair by which some reporters name it
    // without its number (empty for the later types), the text the panels
    // show, and whether it is measured in metres held as screen pixels.
    struct MissionInfo {
        std::string_view type;
        std::string_view typeParam;
        std::string_view info;
        bool div = false;
    };

    // One mission of the list: the catalogue's fields, then its progress.
    struct Mission {
        std::string id;
        int type = 0;
        int total = 0;
        bool singleRun = false;
        bool singleTime = false;
        bool showTotal = false;
        std::string biom{};  // empty: advances in every biome
        std::optional<double> count{};  // what remains; absent until first offered
        bool complete = false;
        bool deleted = false;

        bool operator==(const Mission&) const = default;
    };

    static constexpr int C_COIN = 0;
    static constexpr int C_OBSTACLE = 1;
    static constexpr int C_BENNY = 2;
    static constexpr int C_ROCK = 3;
    static constexpr int C_JUMP = 4;
    static constexpr int R_NULL = 5;
    static constexpr int R_BENNY = 6;
    static constexpr int R_NO_OBSTACLE = 7;
    static constexpr int R_NO_BENNY = 8;
    static constexpr int R_NO_GRIP = 9;
    static constexpr int R_JUMP = 10;
    static constexpr int R_TUMBLE = 11;
    static constexpr int R_AIR = 12;
    static constexpr int R_UNDERGROUND = 13;
    static constexpr int R_SURF = 14;
    static constexpr int C_BENNY_WALKING = 15;
    static constexpr int R_FALL = 16;
    static constexpr int C_COIN_MAGNET = 17;
    static constexpr int C_OBSTACLE_SHIELD = 18;
    static constexpr int C_COIN_MAGNET_SURF = 19;
    static constexpr int C_OBSTACLE_SHIELD_SURF = 20;
    static constexpr int C_SMS = 21;
    static constexpr int R_SWING = 22;
    static constexpr int C_R_CHEST = 23;
    static constexpr int B_UPGRADE = 24;
    static constexpr int B_PLANT = 25;
    static constexpr int B_UPGRADE_PLUS = 26;
    static constexpr int B_COSTUME = 27;
    static constexpr int B_O2 = 28;
    static constexpr int C_CLOUD = 29;
    static constexpr int C_TEMPLE = 30;
    static constexpr int R_BEE = 31;
    static constexpr int R_SPACE = 32;
    static constexpr int U_PLANT = 33;
    static constexpr int C_L_CHEST = 34;
    static constexpr int C_CHEST = 35;
    static constexpr int R_NO_CUBES = 36;
    static constexpr int C_SEED = 37;
    static constexpr int R_PLATFORM = 38;
    static constexpr int END_AT = 39;
    static constexpr int TRANSFORM = 40;
    static constexpr int END_AT_PLUS = 41;
    static constexpr int T_SHIELD_SURF = 42;
    static constexpr int T_MAGNET_SURF = 43;
    static constexpr int T_SMS = 44;
    static constexpr int BACK_FLIP = 45;
    static constexpr int BACK_AND_FRONT_FLIP = 46;
    static constexpr int B_TRICK = 47;
    static constexpr int C_U_CHEST = 48;
    static constexpr int T_MAGNET = 49;
    static constexpr int R_NO_GRIP_NO_SURF = 50;
    static constexpr int C_GREEN_MERKABA = 51;
    static constexpr int C_RED_MERKABA = 52;
    static constexpr int T_SURF = 53;

    static constexpr int TYPE_COUNT = 54;
    static constexpr int COUNT = 108;

    // Metres between which a run must end for `END_AT` and `END_AT_PLUS` (bounds excluded).
    static constexpr int END_DIST0 = 900;
    static constexpr int END_DIST1 = 950;
    static constexpr int END_DIST2 = 4000;
    static constexpr int END_DIST3 = 4050;

    // Indexed by mission type.
    static const std::array<MissionInfo, TYPE_COUNT> INFO;
    // The live list, in the order missions are offered.
    static std::array<Mission, COUNT> DATA;

    // The list as shipped, with no progress.
    static const std::array<Mission, COUNT>& catalogue();
    // The profile's `missions` entry: every record of `DATA` with its progress.
    static nlohmann::ordered_json serialize();
    // Back to the shipped list (a new game in the same process: tests, benchmarks).
    static void reset();
};

}  // namespace tivela
