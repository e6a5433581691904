#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tivela {

// Every call the game made to the local stand-ins and every answer they gave,
// in order, for tests and the headless report. Secrets never enter it.
class ServiceJournal {
public:
    struct Entry {
        std::string service;
        std::string what;
        std::string detail;
        bool operator==(const Entry&) const = default;
    };

    void add(std::string_view service, std::string_view what, std::string_view detail = {});
    const std::vector<Entry>& entries() const { return _entries; }
    // Entries of this service and kind (and detail, unless empty).
    long long count(std::string_view service, std::string_view what, std::string_view detail = {}) const;

private:
    std::vector<Entry> _entries;
};

}  // namespace tivela
