/*
 * Fills the rank table with 20 names in order of player level, to be read by position.
 */
#include "models/RankNameList.hpp"

namespace tivela {

// Level 1 reads index 0 and level 20 index 19; a level of 0 or 21 would fall outside the array.
const std::array<std::string_view, RankNameList::COUNT> RankNameList::DATA = {
    "novice",             // 1
    "apprentice",         // 2
    "lab assistant",      // 3
    "investigator",       // 4
    "experimenter",       // 5
    "life seeker",        // 6
    "life prober",        // 7
    "life pioneer",       // 8
    "space chemist",      // 9
    "space researcher",   // 10
    "space analyst",      // 11
    "space savant",       // 12
    "celestial engineer", // 13
    "galactic expert",    // 14
    "galactic master",    // 15
    "planet healer",      // 16
    "planet architect",   // 17
    "life wizard",        // 18
    "biosphere maven",    // 19
    "god apprentice",     // 20
};

}  // namespace tivela
