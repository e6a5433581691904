#include "app/RunReport.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "enums/EEvent.hpp"
#include "game/Benny.hpp"
#include "models/ScreenLog.hpp"

namespace tivela {

namespace {

// Benny's forms as the report names them, indexed by his bits.
static_assert(RunRecord::FORMS == Benny::FORM_COUNT && Benny::MAGNET_BIT == 1 && Benny::SHIELD_BIT == 2 &&
              Benny::SURF_BIT == 4);
constexpr std::array<std::string_view, RunRecord::FORMS> FORM_NAMES{
    "", "magnet", "shield", "magnetShield", "surf", "magnetSurf", "shieldSurf", "ultimate"};

nlohmann::ordered_json formsOf(const RunRecord& run) {
    nlohmann::ordered_json forms = nlohmann::ordered_json::object();
    for (std::size_t bits = 1; bits < FORM_NAMES.size(); ++bits) forms[FORM_NAMES[bits]] = run.forms[bits];
    return forms;
}

// The value below which the given share of the samples lie (nearest rank).
double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

// Entries of one service and kind, counted by their detail.
nlohmann::ordered_json countsBy(const ServiceJournal& journal, std::string_view service, std::string_view what) {
    std::map<std::string, long long> counts;
    for (const ServiceJournal::Entry& e : journal.entries()) {
        if (e.service == service && e.what == what) ++counts[e.detail];
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [detail, count] : counts) json[detail] = count;
    return json;
}

}  // namespace

void RunReport::setServices(const ServiceJournal& journal) {
    _services = {
        {"interstitialsShown", journal.count("interstitial", "opened")},
        {"videos", countsBy(journal, "video", "outcome")},
        {"signIns", countsBy(journal, "games", "signInAnswer")},
        {"submits", journal.count("games", "submit")},
        {"achievementsUnlocked", journal.count("games", "unlock")},
        {"analytics", {{"views", countsBy(journal, "analytics", "view")},
                       {"events", countsBy(journal, "analytics", "event")}}},
    };
}

void RunReport::onDispatch(std::string_view name, const Args& args) {
    auto it = _events.find(name);
    if (it == _events.end()) it = _events.emplace(std::string(name), 0).first;
    ++it->second;
    if (name == EEvent::STATE_CHANGED) _stateChanges.emplace_back(_tick, std::string(args[0].text()));
}

void RunReport::takeScreens() {
    for (const std::string& screen : ScreenLog::screens) _screens.push_back({_tick, screen, {}});
    for (const ScreenLog::Visit& visit : ScreenLog::visits) _visits.push_back({_tick, visit.section, visit.hint});
    ScreenLog::clear();
}

nlohmann::ordered_json RunReport::toJson() const {
    nlohmann::ordered_json report;
    report["ticks"] = _ticks;
    report["stateChanges"] = nlohmann::ordered_json::array();
    for (const auto& [tick, state] : _stateChanges) report["stateChanges"].push_back({{"tick", tick}, {"state", state}});
    report["events"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : _events) report["events"][name] = count;
    report["sounds"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : _sounds) report["sounds"][name] = count;
    report["rocks"] = {{"placed", _rocks.placed}, {"retired", _rocks.retired}, {"free", _rocks.free}};
    report["runs"] = nlohmann::ordered_json::array();
    for (const RunStats::Run& run : _runs) {
        report["runs"].push_back({{"distance", run.distance},
                                  {"cause", run.cause},
                                  {"jumps", run.jumps},
                                  {"grips", run.grips},
                                  {"flips", run.flips},
                                  {"ticks", run.ticks},
                                  {"cubes", run.cubes},
                                  {"seeds", run.seeds},
                                  {"merkabas", run.merkabas},
                                  {"eggs", run.eggs},
                                  {"bennyCaught", run.bennyCaught},
                                  {"forms", formsOf(run)},
                                  {"clouds", run.clouds},
                                  {"skyTemples", run.skyTemples},
                                  {"bees", {{"shown", run.beesShown}, {"caught", run.beesCaught}}},
                                                                    {"missionsCompleted", run.missionsCompleted},
                                  {"hints", run.hints},
                                  {"noomGift", run.noomGift}});
    }
    report["services"] = _services;
    report["screens"] = nlohmann::ordered_json::array();
    for (const Stamped& s : _screens) report["screens"].push_back({{"tick", s.tick}, {"screen", s.screen}});
    report["visits"] = nlohmann::ordered_json::array();
    for (const Stamped& v : _visits)
        report["visits"].push_back({{"tick", v.tick}, {"section", v.screen}, {"hint", v.hint}});
    report["timing"] = {
        {"startupMillis", _startupMillis},
        {"menuReadyMillis", _menuReadyMillis ? nlohmann::ordered_json(*_menuReadyMillis) : nullptr},
        {"tickMicros", {{"median", percentile(_tickMicros, 0.5)}, {"p99", percentile(_tickMicros, 0.99)}}},
    };
    return report;
}

}  // namespace tivela
