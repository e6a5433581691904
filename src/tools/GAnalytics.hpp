#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tivela {

// Screen views and events for the analytics service, also kept in a journal
// for tests. Every call does nothing while the `analytics` switch is off.
class GAnalytics {
public:
    struct Message {
        std::string kind;  // "view" or "event"
        std::string category;
        std::string action;
        std::string label;
        bool operator==(const Message&) const = default;
    };

    // At start-up: the tracker of the analytics property, with the game's version, and the view "Launch".
    static void init();
    // When the program exits: what waits is sent and the tracker closed.
    static void close();
    static void trackView(std::string_view name);
    static void trackEvent(std::string_view category, std::string_view action);
    static void trackEventWithLabel(std::string_view category, std::string_view action, std::string_view label);
    static void trackEventWithValue(std::string_view category, std::string_view action, long long value);

    static const std::vector<Message>& journal();
    static void clearJournal();
};

}  // namespace tivela
