#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/AnalyticsService.hpp"
#include "platform/Clock.hpp"
#include "platform/Timers.hpp"
#include "platform/local/ServiceJournal.hpp"

namespace tivela {

// Analytics kept on this device: `analytics.jsonl` in the profile folder, one
// JSON object a message ({"t", "kind", "name" or "category", "action",
// "label"}). Messages wait in a buffer written at least once a second and when
// the tracker closes; past 1 MiB the file becomes `analytics.jsonl.1` (one
// older file kept) and a new one begins.
class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr std::uintmax_t ROTATE_BYTES = 1024 * 1024;
    static constexpr int FLUSH_MS = 1000;

    LocalAnalytics(std::filesystem::path folder, const Clock& clock, Timers& timers, ServiceJournal& journal)
        : _folder(std::move(folder)), _clock(clock), _timers(timers), _journal(journal) {}
    ~LocalAnalytics() override { close(); }

    void open(std::string_view propertyId, std::string_view version) override;
    void view(std::string_view name) override;
    void event(std::string_view category, std::string_view action, std::string_view label) override;
    void flush() override;
    void close() override;

    std::filesystem::path file() const { return _folder / FILE_NAME; }

private:
    void add(std::string line);
    void timedFlush();

    std::filesystem::path _folder;
    const Clock& _clock;
    Timers& _timers;
    ServiceJournal& _journal;
    bool _open = false;
    std::string _buffer;
    Timers::Id _flushTimer = 0;
};

}  // namespace tivela
