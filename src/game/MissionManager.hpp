#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "models/MissionList.hpp"

namespace tivela {

// Keeps the player's progress through the mission catalogue: the stored progress
// of each mission, and the emblems earned towards the next level, which a full
// set turns into a level-up with its cubes.
class MissionManager {
public:
    // Emblems needed to leave each level (the entries past level 19 never count).
    static constexpr std::array<int, 24> LEVEL_TAB = {3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 4, 5,
                                                      5, 6, 6, 6, 7, 7, 7, 3, 4, 5, 6, 7};
    static constexpr int LEVEL_CASH = 50;

    static MissionManager& instance();

    // Copies the profile's stored progress into the catalogue, matched by `id`
    // (null: absent). The first record of an id wins; ids the catalogue lacks are
    // ignored; a count is capped at the mission's initial count.
    void loadMission(const nlohmann::ordered_json* missions);

    int emblemNumber() const { return _emblemNumber; }
    // Written when the profile loads: a count that fills the level's need pays the
    // level-up and raises the level once.
    void setEmblemNumber(int count);
    // Emblems needed at the current level.
    int levelEmblems() const;
    // The cubes a level-up pays at the current level.
    int cash() const;
    // Pixels per metre on this screen: the unit of progress of `div` missions.
    int div() const { return _div; }
    // What a mission starts from when offered: its total, in pixels for `div` types.
    double initialCount(const MissionList::Mission& mission) const;

    // Back to a fresh start with the current screen's metrics (a new game in the
    // same process: tests, benchmarks).
    void reset();

private:
    MissionManager();

    int _emblemNumber = 0;
    int _div = 1;
};

}  // namespace tivela
