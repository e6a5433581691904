/*
 * Passes views and events through one `send`, which forwards them to the tracker, if there is one,
 * and appends them to the journal. `init` must run first for anything to reach the service;
 * without a tracker messages are still journalled.
 */
#include "tools/GAnalytics.hpp"

#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "tools/DebugParam.hpp"

namespace tivela {

namespace {
std::vector<GAnalytics::Message> messages;
AnalyticsService* tracker = nullptr;

void send(GAnalytics::Message message) {
    if (!DebugParam::analytics) return;
    // A view carries its name in `category`; its other fields are empty.
    if (tracker && message.kind == "view") tracker->view(message.category);
    else if (tracker) tracker->event(message.category, message.action, message.label);
    messages.push_back(std::move(message));
}
}  // namespace

void GAnalytics::init() {
    // Cleared before the switch is tested, so a disabled start keeps no earlier tracker.
    tracker = nullptr;
    if (!DebugParam::analytics) return;
    Services* services = Platform::installed() ? Platform::current().services() : nullptr;
    tracker = services ? services->analytics() : nullptr;
    if (tracker) tracker->open(services->settings().analytics.propertyId, DebugParam::version);
    // Comes after `open`, as it already goes through the tracker.
    trackView("Launch");
}

void GAnalytics::close() {
    if (tracker) tracker->close();
    // Later messages reach only the journal.
    tracker = nullptr;
}

void GAnalytics::trackView(std::string_view name) { send({"view", std::string(name), "", ""}); }

void GAnalytics::trackEvent(std::string_view category, std::string_view action) {
    send({"event", std::string(category), std::string(action), ""});
}

void GAnalytics::trackEventWithLabel(std::string_view category, std::string_view action, std::string_view label) {
    send({"event", std::string(category), std::string(action), std::string(label)});
}

// The number travels as the label: 42 becomes "42".
void GAnalytics::trackEventWithValue(std::string_view category, std::string_view action, long long value) {
    trackEventWithLabel(category, action, std::to_string(value));
}

const std::vector<GAnalytics::Message>& GAnalytics::journal() { return messages; }

void GAnalytics::clearJournal() { messages.clear(); }

}  // namespace tivela
