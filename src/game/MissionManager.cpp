#include "game/MissionManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "models/Player.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

using Mission = MissionList::Mission;

std::optional<bool> flagOf(const nlohmann::ordered_json& record, const char* key) {
    const auto value = record.find(key);
    if (value == record.end() || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<double> countOf(const nlohmann::ordered_json& record) {
    const auto value = record.find("count");
    if (value == record.end() || !value->is_number()) return std::nullopt;
    const auto count = value->get<double>();
    if (!std::isfinite(count)) return std::nullopt;
    return count;
}

}  // namespace

MissionManager& MissionManager::instance() {
    static MissionManager manager;
    return manager;
}

MissionManager::MissionManager() { reset(); }

void MissionManager::reset() {
    _emblemNumber = 0;
    // Never below one pixel a metre: progress is divided by it for display.
    _div = std::max(1, static_cast<int>(100 * Root::SCALE));
}

double MissionManager::initialCount(const Mission& mission) const {
    return MissionList::INFO[mission.type].div ? static_cast<double>(mission.total) * _div : mission.total;
}

void MissionManager::loadMission(const nlohmann::ordered_json* missions) {
    if (!missions || !missions->is_array()) return;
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

        mission.deleted = flagOf(stored, "deleted").value_or(mission.deleted);
        // An awarded mission was complete, and must never be offered again.
        mission.complete = flagOf(stored, "complete").value_or(mission.complete) || mission.deleted;
        // A count at or below zero on an unfinished mission could never complete it.
        const std::optional<double> count = countOf(stored);
        if (count && (*count > 0 || mission.complete)) mission.count = std::min(*count, initialCount(mission));
    }
}

int MissionManager::levelEmblems() const {
    return LEVEL_TAB[std::clamp(Player::level, 1, Player::MAX_LEVEL) - 1];
}

int MissionManager::cash() const { return LEVEL_CASH * Player::level; }

void MissionManager::setEmblemNumber(int count) {
    _emblemNumber = count;
    if (_emblemNumber >= levelEmblems() && Player::level < Player::MAX_LEVEL) {
        const int pay = cash();
        Player::coins = Player::coins > std::numeric_limits<int>::max() - pay ? std::numeric_limits<int>::max()
                                                                               : Player::coins + pay;
        ++Player::level;
        _emblemNumber -= levelEmblems();
    }
    // A stored count is never below none, and stays short of the need so that the
    // next emblem can still complete the level.
    _emblemNumber = std::clamp(_emblemNumber, 0, levelEmblems() - 1);
}

}  // namespace tivela
