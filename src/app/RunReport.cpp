/*
 * Gathers what happened during a run and turns it into one JSON report. Between startRecording()
 * and stopRecording() the object observes the event bus, while frameEnded() moves screens, visits
 * and purchases out of the static logs and stamps them with the current tick. stopRecording() adds
 * the totals that are read once at the end, and toJson() then builds the report that write()
 * saves. The caller keeps the tick stamp current with setTick(), which is separate from the count
 * of ticks run.
 */
#include "app/RunReport.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "enums/EEvent.hpp"
#include "game/Benny.hpp"
#include "game/managers/RockManager.hpp"
#include "models/PurchaseLog.hpp"
#include "models/ScreenLog.hpp"
#include "platform/local/LocalServices.hpp"
#include "state/list/MenuStat.hpp"
#include "tools/DebugParam.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

// Benny's forms as the report names them, indexed by his bits.
static_assert(RunRecord::FORMS == Benny::FORM_COUNT && Benny::MAGNET_BIT == 1 && Benny::SHIELD_BIT == 2 &&
              Benny::SURF_BIT == 4);
// The index is the sum of the form bits: 3 is 1 + 2, magnet with shield, and 7 is all three, the
// ultimate form. Reordering the names would credit one form's count to another.
constexpr std::array<std::string_view, RunRecord::FORMS> FORM_NAMES{
    "", "magnet", "shield", "magnetShield", "surf", "magnetSurf", "shieldSurf", "ultimate"};

nlohmann::ordered_json formsOf(const RunRecord& run) {
    nlohmann::ordered_json forms = nlohmann::ordered_json::object();
    // Starts at 1 because index 0 means no form and has an empty name.
    for (std::size_t bits = 1; bits < FORM_NAMES.size(); ++bits) forms[FORM_NAMES[bits]] = run.forms[bits];
    return forms;
}

// Figures rounded to a tenth: the histogram holds them to about 1 %.
double tenths(double value) { return std::round(value * 10) / 10; }

// Divides each percentile by the unit before rounding: a median of 1234567 ns with a unit of 1000
// is reported as 1234.6. The p95 key is left out unless asked for, and sits between the other two
// because ordered_json keeps insertion order.
nlohmann::ordered_json spread(const Histogram& h, double unit, bool p95 = false) {
    nlohmann::ordered_json json{{"median", tenths(h.percentile(0.5) / unit)}};
    if (p95) json["p95"] = tenths(h.percentile(0.95) / unit);
    json["p99"] = tenths(h.percentile(0.99) / unit);
    return json;
}

constexpr double NANOS_PER_MICRO = 1000;

// Entries of one service and kind, counted by their detail.
nlohmann::ordered_json countsBy(const ServiceJournal& journal, std::string_view service, std::string_view what) {
    // The map sorts the details, so the keys come out in the same order whatever order the entries
    // were made in.
    std::map<std::string, long long> counts;
    for (const ServiceJournal::Entry& e : journal.entries()) {
        if (e.service == service && e.what == what) ++counts[e.detail];
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [detail, count] : counts) json[detail] = count;
    return json;
}

}  // namespace

// The static logs are emptied before recording starts, so entries left from earlier do not count.
// The report's own members are not reset here.
void RunReport::startRecording() {
    RunStats::clear();
    ScreenLog::clear();
    PurchaseLog::clear();
    // The bus is given a plain pointer to this report, so the report must outlive the recording;
    // stopRecording() takes the pointer back.
    EventManager::setObserver(this);
    _start = std::chrono::steady_clock::now();
}

// The steady clock is not moved by changes to the system time.
double RunReport::millisSinceStart() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
}

void RunReport::frameEnded() {
    takeScreens();
    // Only the first frame on which play takes input sets the time; after that menuReady() keeps
    // the check from running again.
    if (!menuReady() && MenuStat::playTakesInput()) setMenuReadyMillis(millisSinceStart());
    tickRan();
}

// Screens, visits and purchases are not collected here: they come through takeScreens(), so the
// last frame needs its frameEnded() before this call.
void RunReport::stopRecording(const LocalServices& services, const FrameLog& frames, long long screenPixels) {
    EventManager::setObserver(nullptr);
    const RockManager& rocks = RockManager::instance();
    setRocks(rocks.placedCount(), rocks.retiredCount(), rocks.freeCount());
    // The setter takes its argument by value, so the finished runs are copied and RunStats keeps
    // its own list.
    setRuns(RunStats::finished);
    setServices(services.journal());
    setSounds(SoundManager::instance().plays());
    _frames = frames;
    _screenPixels = screenPixels;
}

bool RunReport::write(const std::filesystem::path& file) const {
    std::ofstream out(file);
    out << toJson().dump(2) << '\n';
    // Closing flushes the stream, so a failure to open, write or flush shows in the state returned
    // below.
    out.close();
    return static_cast<bool>(out);
}

void RunReport::setServices(const ServiceJournal& journal) {
    // A braced list whose items are all pairs starting with a string becomes a JSON object, which
    // is how the nested groups here are formed.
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
    // The map's transparent comparator lets a string_view be looked up without building a string;
    // one is allocated only the first time a name is seen.
    auto it = _events.find(name);
    if (it == _events.end()) it = _events.emplace(std::string(name), 0).first;
    ++it->second;
    // The first argument of this event is read as the state's name, so whoever dispatches it must
    // pass one.
    if (name == EEvent::STATE_CHANGED) _stateChanges.emplace_back(_tick, std::string(args[0].text()));
}

// Every entry taken gets the same tick, the value last given to setTick(). The logs are cleared
// after reading so that the next frame does not report the same entries again.
void RunReport::takeScreens() {
    for (const std::string& screen : ScreenLog::screens) _screens.push_back({_tick, screen, {}});
    // A visit's section is kept in the field that holds the screen's name for the other list.
    for (const ScreenLog::Visit& visit : ScreenLog::visits) _visits.push_back({_tick, visit.section, visit.hint});
    ScreenLog::clear();
    for (const PurchaseLog::Purchase& p : PurchaseLog::purchases)
        _purchases.push_back({{"tick", _tick}, {"key", p.key}, {"kind", p.kind}, {"level", p.level},
                              {"cubes", p.cubes}, {"seeds", p.seeds}});
    PurchaseLog::clear();
}

// Keys appear in the order they are assigned here. The event and sound names come from sorted
// maps, so their order does not depend on which came first.
nlohmann::ordered_json RunReport::toJson() const {
    nlohmann::ordered_json report;
    report["version"] = DebugParam::version;
    report["ticks"] = _ticks;
    // Created explicitly so that a run without state changes gives an empty array instead of null;
    // the other lists do the same.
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
                                  {"continued", run.continued},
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
                                  {"noomGift", run.noomGift},
                                  {"startDistance", run.startDistance},
                                  {"timeBonus", run.timeBonus},
                                  {"bonusCubes", run.bonusCubes},
                                  {"eggsPaid", run.eggsPaid},
                                  {"videoEgg", run.videoEgg},
                                  {"levelUps", run.levelUps}});
    }
    report["services"] = _services;
    report["screens"] = nlohmann::ordered_json::array();
    for (const Stamped& s : _screens) report["screens"].push_back({{"tick", s.tick}, {"screen", s.screen}});
    report["purchases"] = nlohmann::ordered_json::array();
    for (const auto& p : _purchases) report["purchases"].push_back(p);
    report["visits"] = nlohmann::ordered_json::array();
    for (const Stamped& v : _visits)
        report["visits"].push_back({{"tick", v.tick}, {"section", v.screen}, {"hint", v.hint}});
    // The menu time is null when play never took input. Times are held in nanoseconds and reported
    // in microseconds. The slow frame share is rounded to four decimals, so 0.01234 becomes
    // 0.0123. Filled pixels are divided by the screen's pixels: 3000000 filled on a screen of
    // 2000000 gives 1.5 screens. The divisor is at least 1, which avoids dividing by zero when no
    // screen size was given.
    report["timing"] = {
        {"startupMillis", _startupMillis},
        {"menuReadyMillis", _menuReadyMillis ? nlohmann::ordered_json(*_menuReadyMillis) : nullptr},
        {"tickMicros", spread(_tickNanos, NANOS_PER_MICRO)},
        {"framesLogged", _frames.frames()},
        {"frameMicros", {{"frame", spread(_frames.frame(), NANOS_PER_MICRO, true)},
                         {"events", spread(_frames.phase(FrameLog::Phase::EVENTS), NANOS_PER_MICRO, true)},
                         {"tick", spread(_frames.phase(FrameLog::Phase::TICK), NANOS_PER_MICRO, true)},
                         {"draw", spread(_frames.phase(FrameLog::Phase::DRAW), NANOS_PER_MICRO, true)},
                         {"present", spread(_frames.phase(FrameLog::Phase::PRESENT), NANOS_PER_MICRO, true)}}},
        {"slowFrameShare", std::round(_frames.frame().shareAbove(FrameLog::SLOW_FRAME_NANOS) * 10000) / 10000},
        {"framesDrawn", _frames.quads().count()},
        {"quads", spread(_frames.quads(), 1)},
        {"screensFilled",
         spread(_frames.filledPixels(), static_cast<double>(std::max<long long>(_screenPixels, 1)))},
        {"uploadBytes", spread(_frames.uploadedBytes(), 1)},
    };
    return report;
}

}  // namespace tivela
