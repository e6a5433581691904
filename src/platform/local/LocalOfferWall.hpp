#pragma once

#include <filesystem>

#include "platform/FileStore.hpp"
#include "platform/OfferWallNetwork.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/local/LocalAnswers.hpp"
#include "platform/local/ServiceJournal.hpp"
#include "platform/local/ServicePresenter.hpp"

namespace tivela {

// The offer wall without a network: it connects a set delay later (or fails
// to, as set); the wall is the "Sample offers" panel, each of whose offers
// adds its points to a total kept in `offerwall.json` in the profile folder.
// The total is answered a set delay after each request.
class LocalOfferWall final : public OfferWallNetwork {
public:
    static constexpr std::string_view STORE_NAME = "offerwall";

    LocalOfferWall(const ServiceSettings::OfferWall& settings, std::filesystem::path folder, Timers& timers,
                   ServicePresenter* presenter, ServiceJournal& journal);

    void connect(std::string_view applicationId, std::string_view secretKey, bool enableLogging,
                 Callback onEvent) override;
    bool connected() const override { return _connected; }
    void show() override;
    void requestPoints() override;

    long long points() const { return _points; }

private:
    void answerConnect();
    void answerPoints();
    void pick(int index);
    void closed();
    void report(std::string_view what, long long value = 0);

    const ServiceSettings::OfferWall& _settings;
    FileStore _store;
    LocalAnswers _answers;
    ServicePresenter* _presenter;
    ServiceJournal& _journal;
    Callback _onEvent;
    bool _connected = false;
    bool _connecting = false;
    long long _points = 0;
};

}  // namespace tivela
