#include "tools/GAnalytics.hpp"

#include "tools/DebugParam.hpp"

namespace tivela {

namespace {
std::vector<GAnalytics::Message> messages;

void send(GAnalytics::Message message) {
    if (DebugParam::analytics) messages.push_back(std::move(message));
}
}  // namespace

void GAnalytics::init() { trackView("Launch"); }

void GAnalytics::trackView(std::string_view name) { send({"view", std::string(name), "", ""}); }

void GAnalytics::trackEvent(std::string_view category, std::string_view action) {
    send({"event", std::string(category), std::string(action), ""});
}

void GAnalytics::trackEventWithLabel(std::string_view category, std::string_view action, std::string_view label) {
    send({"event", std::string(category), std::string(action), std::string(label)});
}

void GAnalytics::trackEventWithValue(std::string_view category, std::string_view action, long long value) {
    trackEventWithLabel(category, action, std::to_string(value));
}

const std::vector<GAnalytics::Message>& GAnalytics::journal() { return messages; }

void GAnalytics::clearJournal() { messages.clear(); }

}  // namespace tivela
