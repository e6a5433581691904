#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Histogram.hpp"
#include "models/RunStats.hpp"
#include "platform/FrameLog.hpp"
#include "platform/local/ServiceJournal.hpp"
#include "tools/EventManager.hpp"

namespace tivela {

class LocalServices;

// What a run of the game did, for `--report`: ticks, state changes and bus
// events (identical for the same arguments in a headless run) and, under
// "timing" only, the wall-clock figures, the frame log among them. The keys
// are documented in docs/report.md.
class RunReport final : public EventManager::Observer {
public:
    // From now on the bus, the runs and the screens are recorded, and wall
    // times count from here.
    void startRecording();
    // After each frame: the screens it opened, whether the menu takes play yet.
    void frameEnded();
    // What the game's end shows: the terrain, the runs, the services, the sounds;
    // the bus is no longer recorded.
    void stopRecording(const LocalServices& services, const FrameLog& frames, long long screenPixels);
    bool write(const std::filesystem::path& file) const;
    double millisSinceStart() const;

    void setTick(long long tick) { _tick = tick; }
    void tickRan() { ++_ticks; }
    void addTickMicros(double micros) { _tickNanos.add(static_cast<std::uint64_t>(micros * 1000)); }
    void setStartupMillis(double millis) { _startupMillis = millis; }
    // The terrain at the end of the run: rocks put in the world and taken out
    // since start-up, and the rocks free in the normal lists.
    void setRocks(long long placed, long long retired, int free) { _rocks = {placed, retired, free}; }
    // What the outside services were asked and answered, counted.
    void setServices(const ServiceJournal& journal);
    // The runs finished, in order.
    void setRuns(std::vector<RunStats::Run> runs) { _runs = std::move(runs); }
    // After each frame: the screens opened and the shop visits made during it.
    void takeScreens();
    // The first tick's time from placing `Main` at which the menu's play takes input.
    void setMenuReadyMillis(double millis) { _menuReadyMillis = millis; }
    bool menuReady() const { return _menuReadyMillis.has_value(); }

    // How many times each sound started, by name.
    void setSounds(const std::map<std::string, int, std::less<>>& plays) { _sounds = plays; }

    void onDispatch(std::string_view name, const Args& args) override;

    nlohmann::ordered_json toJson() const;

private:
    long long _tick = 0;
    long long _ticks = 0;
    std::vector<std::pair<long long, std::string>> _stateChanges;
    std::map<std::string, long long, std::less<>> _events;
    struct Rocks {
        long long placed = 0;
        long long retired = 0;
        int free = 0;
    } _rocks;
    std::vector<RunStats::Run> _runs;
    nlohmann::ordered_json _services = nlohmann::ordered_json::object();
    std::map<std::string, int, std::less<>> _sounds;
    struct Stamped {
        long long tick = 0;
        std::string screen;  // or the visit's section
        std::string hint;
    };
    std::vector<Stamped> _screens;
    std::vector<Stamped> _visits;
    std::vector<nlohmann::ordered_json> _purchases;
    std::optional<double> _menuReadyMillis;
    Histogram _tickNanos;  // fixed size: long runs keep their memory
    FrameLog _frames;
    long long _screenPixels = 0;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    double _startupMillis = 0;
};

}  // namespace tivela
