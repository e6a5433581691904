/*
 * Runs the player's missions: a few slots point into the `MissionList::DATA` catalogue, and each
 * mission's count holds what is left until zero. `start` fills the slots and opens the gate for
 * reports, which change counts until `stop`. `refreshList` then awards completed missions, refills
 * their slots and adds emblems, which raise the level. Two flags carry a mission through this:
 * `complete` means the goal is met, `deleted` that it has also been awarded. Stored progress has
 * to be loaded before `start`, which picks missions by those flags.
 */
#include "game/MissionManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "game/Upgrades.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "models/RunStats.hpp"
#include "models/Texts.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/GamesService.hpp"
#include "tools/RateManager.hpp"
#include "tools/Root.hpp"
#include "tools/TextUtils.hpp"

namespace tivela {

namespace {

using Mission = MissionList::Mission;

// A missing key or a value of another kind gives no result, so `loadMission` keeps what the
// catalogue already holds.
std::optional<bool> flagOf(const nlohmann::ordered_json& record, const char* key) {
    const auto value = record.find(key);
    if (value == record.end() || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<double> countOf(const nlohmann::ordered_json& record) {
    const auto value = record.find("count");
    if (value == record.end() || !value->is_number()) return std::nullopt;
    const auto count = value->get<double>();
    // A count that is not a number would fail the test against zero and could not complete its
    // mission.
    if (!std::isfinite(count)) return std::nullopt;
    return count;
}

// The later types have no pair of names: no pair reaches them.
bool named(const Mission& mission, std::string_view type, std::string_view typeParam) {
    const MissionList::MissionInfo& info = MissionList::INFO[mission.type];
    return !info.type.empty() && info.type == type && info.typeParam == typeParam;
}

// What the shop reports.
bool shopAboveTotal(int type, int value) { return MissionManager::instance().isAboveTotal(type, value); }
// The shop completes a level it has just brought up (O2): only the goals that level reaches are done.
void shopComplete(int type) { MissionManager::instance().completeReached(type, Player::o2level); }
void shopUpdate(int type, double value) { MissionManager::instance().update(type, value); }

}  // namespace

MissionManager& MissionManager::instance() {
    static MissionManager manager;
    return manager;
}

MissionManager::MissionManager() { reset(); }

// Connects the shop's reports to this manager. The debug jump skips missions the profile has
// awarded, so it counts on the profile being loaded by then.
void MissionManager::init() {
    Upgrades::hooks.isAboveTotal = &shopAboveTotal;
    Upgrades::hooks.completeMission = &shopComplete;
    Upgrades::hooks.updateMission = &shopUpdate;
    instance().loadDebugMission();
}

// Clears the manager's own state; the counts and flags in the catalogue stay, as does the player's
// level.
void MissionManager::reset() {
    _missionList = {};
    _enable = false;
    _emblemNumber = 0;
    // Never below one pixel a metre: progress is divided by it for display.
    _div = std::max(1, static_cast<int>(100 * Root::SCALE));
}

// Distance goals are counted in pixels: a total of 500 with `_div` at 50 starts at 25000. Other
// types start at the total itself.
double MissionManager::initialCount(const Mission& mission) const {
    return MissionList::INFO[mission.type].div ? static_cast<double>(mission.total) * _div : mission.total;
}

void MissionManager::loadMission(const nlohmann::ordered_json* missions) {
    if (!missions || !missions->is_array()) return;
    // Each catalogue entry leaves the map once a record has claimed it, so a repeated id is
    // ignored after its first valid record. The keys are views of the catalogue's own ids.
    std::unordered_map<std::string_view, Mission*> unused;
    for (Mission& mission : MissionList::DATA) unused.emplace(mission.id, &mission);
    for (const auto& stored : *missions) {
        if (!stored.is_object()) continue;
        const auto id = stored.find("id");
        if (id == stored.end() || !id->is_string()) continue;
        const auto found = unused.find(id->get_ref<const std::string&>());
        if (found == unused.end()) continue;
        Mission& mission = *found->second;
        unused.erase(found);

        // Read before `complete`, which depends on it.
        mission.deleted = flagOf(stored, "deleted").value_or(mission.deleted);
        // An awarded mission was complete, and must never be offered again.
        mission.complete = flagOf(stored, "complete").value_or(mission.complete) || mission.deleted;
        // A count at or below zero on an unfinished mission could never complete it.
        const std::optional<double> count = countOf(stored);
        // Capped at the full count: 80 stored for a plain goal of 50 loads as 50.
        if (count && (*count > 0 || mission.complete)) mission.count = std::min(*count, initialCount(mission));
    }
}

// Treats the missions before the given id as awarded: naming the fourth entry marks the first
// three and adds an emblem for each not yet counted. An unknown id changes nothing.
void MissionManager::loadDebugMission() {
    if (DebugParam::startMissionId.empty()) return;
    const auto until = std::find_if(MissionList::DATA.begin(), MissionList::DATA.end(),
                                    [](const Mission& m) { return m.id == DebugParam::startMissionId; });
    if (until == MissionList::DATA.end()) return;
    for (auto mission = MissionList::DATA.begin(); mission != until; ++mission) {
        if (mission->deleted) continue;  // already counted by the profile
        mission->complete = true;
        mission->deleted = true;
        addEmblem(false);
    }
}

// The level is clamped so that a damaged one still indexes the table: level 0 reads the first
// entry, one past the last level reads the last.
int MissionManager::levelEmblems() const {
    return LEVEL_TAB[std::clamp(Player::level, 1, Player::MAX_LEVEL) - 1];
}

int MissionManager::cash() const { return LEVEL_CASH * Player::level; }

void MissionManager::setEmblemNumber(int count) {
    _emblemNumber = count;
    if (_emblemNumber >= levelEmblems() && Player::level < Player::MAX_LEVEL) {
        const int pay = cash();
        // Compared before adding, because the sum itself could overflow; the coins stop at the
        // largest int.
        Player::coins = Player::coins > std::numeric_limits<int>::max() - pay ? std::numeric_limits<int>::max()
                                                                               : Player::coins + pay;
        ++Player::level;
        _emblemNumber -= levelEmblems();
    }
    // A stored count is never below none, and stays short of the need so that the
    // next emblem can still complete the level.
    _emblemNumber = std::clamp(_emblemNumber, 0, levelEmblems() - 1);
}

// Compared by address, which works because slots point at catalogue entries and do not copy them.
bool MissionManager::active(const Mission& mission) const {
    return std::find(_missionList.begin(), _missionList.end(), &mission) != _missionList.end();
}

void MissionManager::offer(Mission& mission) {
    // `!mission.count` asks whether there is a count, not whether it is zero. A mission that spans
    // several runs thus keeps its stored progress.
    if (mission.singleRun || !mission.count) mission.count = initialCount(mission);
}

// Skips completed missions even when they are not awarded yet, and returns null when the catalogue
// is used up, which leaves the slot empty.
MissionManager::Mission* MissionManager::nextMission() {
    for (Mission& mission : MissionList::DATA) {
        if (!mission.complete && !active(mission)) return &mission;
    }
    return nullptr;
}

void MissionManager::start() {
    _enable = true;
    // Empty slots take the first missions not yet awarded: all three on the first start after launch.
    for (Mission*& slot : _missionList) {
        if (slot) continue;
        // Tests `deleted` rather than `complete`: a mission stored as complete but not awarded
        // gets a slot, so that `refreshList` can still award it.
        const auto next = std::find_if(MissionList::DATA.begin(), MissionList::DATA.end(),
                                       [this](const Mission& m) { return !m.deleted && !active(m); });
        // Any later empty slot would search the same catalogue and find nothing either.
        if (next == MissionList::DATA.end()) break;
        slot = &*next;
        offer(*slot);
    }
    // Single-run progress starts over before every run; a completion stands.
    for (Mission* mission : _missionList) {
        if (mission && mission->singleRun) mission->count = initialCount(*mission);
    }
}

void MissionManager::stop() { _enable = false; }

// Reads the count without a check. That holds for missions in a slot, since `offer` gives each one
// a count.
void MissionManager::progress(Mission& mission, double value, bool add) {
    mission.count = add ? *mission.count + value : mission.total - value;
    // A count may end below zero, so readers test for zero or less.
    if (*mission.count <= 0) {
        mission.complete = true;
        RunStats::missionCompleted(mission.id);
    }
}

void MissionManager::update(int type, double value, bool add) {
    if (!_enable) return;
    const std::string& biom = RockManager::instance().biom();
    for (Mission* mission : _missionList) {
        if (!mission || mission->type != type || !running(*mission)) continue;
        // A mission without a biom counts everywhere; one with a biom counts only while the
        // terrain is in it.
        if (mission->biom.empty() || mission->biom == biom) progress(*mission, value, add);
    }
}

void MissionManager::updateType(std::string_view type, std::string_view typeParam, double value, bool add) {
    if (!_enable) return;
    for (Mission* mission : _missionList) {
        if (mission && named(*mission, type, typeParam) && running(*mission)) progress(*mission, value, add);
    }
}

// Puts lost progress back: with 5 of 20 left, the count returns to 20. Missions that are not
// running keep theirs.
void MissionManager::reset(int type) {
    if (!_enable) return;
    for (Mission* mission : _missionList) {
        if (mission && mission->type == type && running(*mission)) mission->count = initialCount(*mission);
    }
}

void MissionManager::resetType(std::string_view type, std::string_view typeParam) {
    if (!_enable) return;
    for (Mission* mission : _missionList) {
        if (mission && named(*mission, type, typeParam) && running(*mission))
            mission->count = initialCount(*mission);
    }
}

// The largest int as the value reached, so that no goal is too high to be completed.
void MissionManager::completeMission(int type) { completeReached(type, std::numeric_limits<int>::max()); }

void MissionManager::completeReached(int type, int value) {
    if (!_enable) return;
    for (Mission* mission : _missionList) {
        // With a value of 3, goals of 2 and 3 are completed and a goal of 5 stays open.
        if (mission && mission->type == type && mission->total <= value) {
            // Asked before the flag is set, so a mission that was already complete is not reported
            // again.
            if (!mission->complete) RunStats::missionCompleted(mission->id);
            mission->complete = true;
            mission->count = 0;
        }
    }
}

// Returns true when this emblem raises the level. With a need of 4, the emblem that takes the
// count from 3 to 4 does so and the count restarts at 0. `earned` is false for the debug jump,
// which skips the difficulty, rating and analytics steps.
bool MissionManager::addEmblem(bool earned) {
    ++_emblemNumber;
    if (Player::level >= Player::MAX_LEVEL) {
        // No level after the last: the count stays short of its need, as a load keeps it.
        _emblemNumber = std::min(_emblemNumber, levelEmblems() - 1);
        return false;
    }
    // Reached, not only equalled: a damaged profile may hold more than the need.
    if (_emblemNumber < levelEmblems()) return false;
    ++Player::level;
    _emblemNumber = 0;
    if (earned) {
        Player::increaseDifficulty();
        RateManager::update();
        GAnalytics::trackEventWithValue("mission", "levelUp", Player::level);
    }
    return true;
}

void MissionManager::unlockAchievements() const {
    // Counts `complete`, so missions still waiting in other slots for their award are included.
    const auto completed = std::count_if(MissionList::DATA.begin(), MissionList::DATA.end(),
                                         [](const Mission& mission) { return mission.complete; });
    // Exact counts only: missions awarded together are all counted at the first check.
    const std::string_view id = GamesService::missionAchievement(static_cast<int>(completed));
    if (!id.empty()) GamesService::unlockAchievement(id);
}

MissionManager::Awards MissionManager::refreshList() {
    Awards awards;
    for (Mission*& slot : _missionList) {
        if (!slot || !slot->complete) continue;
        // Held by reference because the slot is about to point at another mission. The finished
        // one cannot come straight back, as `nextMission` passes over completed missions.
        Mission& done = *slot;
        GAnalytics::trackEventWithLabel("mission", "complete", done.id);
        done.deleted = true;
        slot = nextMission();
        if (slot) offer(*slot);
        unlockAchievements();
        awards.missions.push_back(done.id);
        // One level per call: the remaining completed slots stay as they are, and a further call
        // awards them.
        if (addEmblem(true)) {
            awards.levelUp = Player::level;
            awards.cash = cash();
            return awards;
        }
    }
    // Near the last level only the first slots are in play: the earliest missions go there.
    if (Player::level == Player::MAX_LEVEL - 1 && neededEmblem() < SLOTS) {
        std::sort(_missionList.begin(), _missionList.end(), [](const Mission* a, const Mission* b) {
            if (!a || !b) return a && !b;  // empty slots last
            return a < b;                  // all point into the one catalogue: its order
        });
    }
    return awards;
}

// Text for an empty slot or an index out of range is empty.
std::string MissionManager::getMissionText(int index, bool base) const {
    const Mission* m = mission(index);
    if (!m) return {};
    const MissionList::MissionInfo& info = MissionList::INFO[m->type];
    const bool goal = m->complete || m->showTotal || (base && (m->singleRun || m->singleTime));
    // A goal is already in display units, but what is left may be in pixels: 12340 left with
    // `_div` at 50 gives 246.8, shown as 246.
    const double shown = goal ? m->total : m->count.value_or(initialCount(*m)) / (info.div ? _div : 1);
    const auto count = static_cast<long long>(shown);  // whole units, the fraction dropped
    std::string text = TextUtils::format(info.info, {{"count", std::to_string(count)}});
    if (m->singleRun) text += " in a single run";
    if (!m->biom.empty()) text += Texts::getText(m->biom + "_mission");
    return text;
}

// Gives null for a bad index as well as for an empty slot, so callers need one check for both.
const MissionManager::Mission* MissionManager::mission(int index) const {
    return index >= 0 && index < SLOTS ? _missionList[index] : nullptr;
}

// On the last level but one, only as many slots count as emblems are still needed: with 2 needed,
// slots 0 and 1 are in play and slot 2 is not.
bool MissionManager::inPlay(int index) const {
    return Player::level != Player::MAX_LEVEL - 1 || index < neededEmblem();
}

// Judged by the count, and a missing count passes as zero. `start` refills single-run counts even
// after completion, so the answer can differ from `isMissionComplete`.
bool MissionManager::isMissionOver(int index) const {
    const Mission* m = mission(index);
    return m && inPlay(index) && m->count.value_or(0) <= 0;
}

bool MissionManager::isMissionComplete(int index) const {
    const Mission* m = mission(index);
    return m && inPlay(index) && m->complete;
}

bool MissionManager::hasMission(int type) const {
    return std::any_of(_missionList.begin(), _missionList.end(),
                       [type](const Mission* m) { return m && m->type == type; });
}

bool MissionManager::hasMissionWithId(std::string_view id) const {
    return std::any_of(_missionList.begin(), _missionList.end(),
                       [id](const Mission* m) { return m && m->id == id; });
}

// Searches the whole catalogue for an awarded mission, not just the slots.
bool MissionManager::finished(int type) const {
    return std::any_of(MissionList::DATA.begin(), MissionList::DATA.end(),
                       [type](const Mission& m) { return m.type == type && m.deleted; });
}

// Equal is enough: a goal of 3 is met by a value of 3.
bool MissionManager::isAboveTotal(int type, int value) const {
    return std::any_of(_missionList.begin(), _missionList.end(),
                       [type, value](const Mission* m) { return m && m->type == type && m->total <= value; });
}

// Also 0 when no slot has the type; `hasMission` tells the two cases apart.
int MissionManager::getMissionIndex(int type) const {
    for (int i = 0; i < SLOTS; ++i) {
        if (_missionList[i] && _missionList[i]->type == type) return i;
    }
    return 0;
}

// Counts completed missions still in their slots, waiting for `refreshList`, and not those of the
// whole catalogue.
int MissionManager::completedMission() const {
    return static_cast<int>(std::count_if(_missionList.begin(), _missionList.end(),
                                          [](const Mission* m) { return m && m->complete; }));
}

}  // namespace tivela
