#include "tools/GamesService.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "enums/EEvent.hpp"
#include "platform/FileStore.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordText.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"

namespace tivela {

namespace {

using Json = nlohmann::ordered_json;

// The local stand-in for the online service: the player is known on this
// device alone, and what the service would keep is kept in one record.
class LocalService {
public:
    explicit LocalService(std::filesystem::path folder) : _store(std::move(folder)) { read(); }

    bool signedIn = false;
    std::vector<std::string> achievements;
    unsigned best = 0;

    bool unlocked(std::string_view id) const {
        return std::find(achievements.begin(), achievements.end(), id) != achievements.end();
    }
    void unlock(std::string_view id) {
        if (unlocked(id)) return;
        achievements.emplace_back(id);
        write();
    }
    void submit(unsigned distance) {
        if (distance <= best) return;
        best = distance;
        write();
    }

private:
    // Whatever in the record is not what the stand-in wrote is ignored.
    void read() {
        const std::optional<std::string> text = _store.read(GamesService::STORE_NAME);
        const std::optional<Json> record = text ? RecordText::parse(*text) : std::nullopt;
        if (!record) return;
        if (const auto list = record->find("achievements"); list != record->end() && list->is_array()) {
            for (const Json& id : *list) {
                if (id.is_string() && !unlocked(id.get_ref<const std::string&>()))
                    achievements.push_back(id.get<std::string>());
            }
        }
        const auto scores = record->find("leaderboards");
        if (scores == record->end() || !scores->is_object()) return;
        const auto score = scores->find(GamesService::LEADERBOARD_ID);
        if (score != scores->end() && score->is_number_unsigned()) best = score->get<unsigned>();
    }
    void write() {
        Json record = Json::object();
        record["achievements"] = achievements;
        record["leaderboards"] = {{GamesService::LEADERBOARD_ID, best}};
        _store.write(GamesService::STORE_NAME, record.dump(1, '\t'));
    }

    FileStore _store;
};

std::unique_ptr<LocalService> service;

// The service handle while the service is on and present.
LocalService* handle() { return DebugParam::gamesServiceOff ? nullptr : service.get(); }

}  // namespace

void GamesService::init() {
    if (DebugParam::gamesServiceOff) return;
    // Without a profile folder there is nowhere to keep anything: no service.
    std::filesystem::path folder = Platform::current().store().folder();
    if (folder.empty()) return;
    service = std::make_unique<LocalService>(std::move(folder));
}

bool GamesService::isSignedIn() { return handle() && handle()->signedIn; }

void GamesService::signIn() {
    LocalService* local = handle();
    if (!local) {
        EventManager::dispatch(EEvent::SIGN_IN_FAILED);
        return;
    }
    // The device's own player is always accepted.
    local->signedIn = true;
    EventManager::dispatch(EEvent::SIGN_IN_SUCCESS);
}

void GamesService::submit(unsigned distance) {
    if (handle() && distance > 0) handle()->submit(distance);
}

void GamesService::showLeaderboard() {}

void GamesService::unlockAchievement(std::string_view id) {
    if (handle() && !id.empty()) handle()->unlock(id);
}

std::string_view GamesService::missionAchievement(int completed) {
    for (const Achievement& achievement : MISSION_ACHIEVEMENTS) {
        if (achievement.missions == completed) return achievement.id;
    }
    return {};
}

std::vector<std::string> GamesService::unlocked() {
    return service ? service->achievements : std::vector<std::string>{};
}

unsigned GamesService::best() { return service ? service->best : 0; }

void GamesService::reset() { service.reset(); }

}  // namespace tivela
