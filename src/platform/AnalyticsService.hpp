#pragma once

#include <string_view>

namespace tivela {

// Screen views and events for one analytics property.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void open(std::string_view propertyId, std::string_view version) = 0;
    virtual void view(std::string_view name) = 0;
    // An empty label is no label.
    virtual void event(std::string_view category, std::string_view action, std::string_view label) = 0;
    // Sends what is still waiting.
    virtual void flush() = 0;
    virtual void close() = 0;
};

}  // namespace tivela
