#include "models/MissionList.hpp"

namespace tivela {

std::array<MissionList::Mission, MissionList::COUNT> MissionList::DATA = MissionList::catalogue();

namespace {

// Flags the catalogue leaves unset are left out of the record, as are progress
// fields a mission does not have yet.
nlohmann::ordered_json record(const MissionList::Mission& mission) {
    nlohmann::ordered_json out;
    out["id"] = mission.id;
    out["type"] = mission.type;
    out["total"] = mission.total;
    if (mission.singleRun) out["singleRun"] = true;
    if (mission.singleTime) out["singleTime"] = true;
    if (mission.showTotal) out["showTotal"] = true;
    if (!mission.biom.empty()) out["biom"] = mission.biom;
    if (mission.count) out["count"] = *mission.count;
    out["complete"] = mission.complete;
    out["deleted"] = mission.deleted;
    return out;
}

}  // namespace

nlohmann::ordered_json MissionList::serialize() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Mission& mission : DATA) list.push_back(record(mission));
    return list;
}

void MissionList::reset() { DATA = catalogue(); }

}  // namespace tivela
