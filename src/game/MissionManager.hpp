#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/MissionList.hpp"

namespace tivela {

// Keeps the player's progress through the mission catalogue: the three active
// missions and the progress the game reports against them, the replacement of
// completed missions by the next ones of the catalogue, and the emblems they
// earn towards the next level, which a full set turns into a level-up. It also
// writes the mission texts the panels show. Reports count only between `start`
// (the menu) and `stop` (the end of a run).
class MissionManager {
public:
    using Mission = MissionList::Mission;

    // Emblems needed to leave each level (the entries past level 19 never count).
    static constexpr std::array<int, 24> LEVEL_TAB = {3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 4, 5,
                                                      5, 6, 6, 6, 7, 7, 7, 3, 4, 5, 6, 7};
    static constexpr int LEVEL_CASH = 50;
    static constexpr int SLOTS = 3;

    // What one `refreshList` awarded: the missions, in slot order, and the level
    // it raised the player to (0: none) with the cubes that level-up pays. The
    // end-of-run panel plays and pays every rise reported here, including those
    // that missions in hidden slots bring.
    struct Awards {
        std::vector<std::string> missions;
        int levelUp = 0;
        int cash = 0;
    };

    static MissionManager& instance();

    // Once at start-up, after the profile is read: the shop's reports reach the
    // missions, and the development start mission applies.
    static void init();

    // Copies the profile's stored progress into the catalogue, matched by `id`
    // (null: absent). The first record of an id wins; ids the catalogue lacks are
    // ignored; a count is capped at the mission's initial count.
    void loadMission(const nlohmann::ordered_json* missions);
    // With the development start mission set: every mission before it counts as
    // awarded, with its emblems and levels (no cubes, no difficulty change).
    void loadDebugMission();

    // Counting on, the active list filled up in catalogue order, and single-run
    // missions back to their full amount: each time the menu is entered.
    void start();
    // Counting off: the run has ended.
    void stop();

    // Progress on the active missions of a type: `add` moves the count by `value`
    // (negative values advance), otherwise the count becomes total − value.
    // Missions tied to a biome advance only in it.
    void update(int type, double value = -1, bool add = true);
    // The same by the type's pair of names; biomes are not consulted.
    void updateType(std::string_view type, std::string_view typeParam, double value = -1, bool add = true);
    // Unfinished active missions of a type start over.
    void reset(int type);
    void resetType(std::string_view type, std::string_view typeParam);
    // Every active mission of the type is done, whatever its count.
    void completeMission(int type);
    // Only those whose total `value` reaches: a level brought up (O2).
    void completeReached(int type, int value);

    // Awards emblems for the completed missions and refills their slots; stops at
    // the first level-up (the rest wait for the call after its display).
    Awards refreshList();

    // The slot's text; `base` shows the goal as set rather than what remains.
    std::string getMissionText(int index, bool base = false) const;
    // Count at or below 0 / complete; no for an empty slot or one hidden at level 19.
    bool isMissionOver(int index) const;
    bool isMissionComplete(int index) const;
    bool hasMission(int type) const;
    bool hasMissionWithId(std::string_view id) const;
    // Some mission of the type in the whole catalogue has been awarded.
    bool finished(int type) const;
    // An active mission of the type has a total at most `value`.
    bool isAboveTotal(int type, int value) const;
    // The first active slot with the type; 0 when none has it.
    int getMissionIndex(int type) const;
    // The active mission in a slot; null for an empty one.
    const Mission* mission(int index) const;
    // Active missions that are complete.
    int completedMission() const;

    int emblemNumber() const { return _emblemNumber; }
    // Written when the profile loads: a count that fills the level's need pays the
    // level-up and raises the level once.
    void setEmblemNumber(int count);
    // Emblems needed at the current level.
    int levelEmblems() const;
    // Emblems still needed for the next level.
    int neededEmblem() const { return levelEmblems() - _emblemNumber; }
    // The cubes a level-up pays at the current level.
    int cash() const;
    // Pixels per metre on this screen: the unit of progress of `div` missions.
    int div() const { return _div; }
    // What a mission starts from when offered: its total, in pixels for `div` types.
    double initialCount(const Mission& mission) const;

    // Back to a fresh start with the current screen's metrics (a new game in the
    // same process: tests, benchmarks).
    void reset();

private:
    MissionManager();

    // Still counting down: neither done nor given up.
    static bool running(const Mission& mission) { return !mission.complete && mission.count.value_or(0) > 0; }
    void progress(Mission& mission, double value, bool add);
    // The first mission of the catalogue that is not done and not active, ready to offer.
    Mission* nextMission();
    void offer(Mission& mission);
    bool active(const Mission& mission) const;
    // At level 19 only the slots that can still earn an emblem are in play.
    bool inPlay(int index) const;
    void unlockAchievements() const;
    // One emblem; true when it completed the level. An earned level-up also
    // raises the difficulty and is reported.
    bool addEmblem(bool earned);

    std::array<Mission*, SLOTS> _missionList{};
    int _emblemNumber = 0;
    int _div = 1;
    bool _enable = false;
};

}  // namespace tivela
