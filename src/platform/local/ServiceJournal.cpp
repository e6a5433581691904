/*
 * Keeps calls in an in-memory list and counts them by scanning all of it.
 */
#include "platform/local/ServiceJournal.hpp"

#include <algorithm>

namespace tivela {

void ServiceJournal::add(std::string_view service, std::string_view what, std::string_view detail) {
    _entries.push_back({std::string(service), std::string(what), std::string(detail)});
}

// An empty detail matches every entry of the service and kind, so entries without a detail cannot
// be counted alone.
long long ServiceJournal::count(std::string_view service, std::string_view what, std::string_view detail) const {
    return std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.service == service && e.what == what && (detail.empty() || e.detail == detail);
    });
}

}  // namespace tivela
