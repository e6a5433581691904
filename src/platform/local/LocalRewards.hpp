#pragma once

#include <string>

#include "platform/RewardsService.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/local/ServiceJournal.hpp"

namespace tivela {

// The rewards service without a network: its button shows the set status;
// a completed mission turns it to "ButtonNotification" (a reward waits) and
// a click back to the set status.
class LocalRewards final : public RewardsService {
public:
    static constexpr std::string_view NOTIFICATION = "ButtonNotification";

    LocalRewards(const ServiceSettings::RewardsButton& settings, ServiceJournal& journal)
        : _status(settings.status), _settled(settings.status), _journal(journal) {}

    void create(Callback onStatusChanged) override;
    std::string status() const override { return _status; }
    void setActive(bool active) override;
    void clicked() override;
    void missionCompleted() override;

private:
    void change(std::string status);

    std::string _status;
    std::string _settled;
    ServiceJournal& _journal;
    Callback _onStatusChanged;
};

}  // namespace tivela
