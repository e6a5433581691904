#pragma once

#include "platform/InterstitialNetwork.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/local/LocalAnswers.hpp"
#include "platform/local/ServiceJournal.hpp"
#include "platform/local/ServicePresenter.hpp"

namespace tivela {

// Interstitials without a network: an ad is cached a set delay after each
// request (or never); shown, it is the "Sample ad" panel over everything,
// whose close button comes after a set delay; closed, it reports "shown".
class LocalInterstitials final : public InterstitialNetwork {
public:
    LocalInterstitials(const ServiceSettings::Interstitial& settings, Timers& timers, ServicePresenter* presenter,
                       ServiceJournal& journal)
        : _settings(settings), _answers(timers), _presenter(presenter), _journal(journal) {}

    void start(std::string_view publisherKey, Callback onEvent) override;
    void cache() override;
    bool ready() const override { return _cached; }
    void show() override;

private:
    void cached();
    void closeShows();
    void closed();

    const ServiceSettings::Interstitial& _settings;
    LocalAnswers _answers;
    ServicePresenter* _presenter;
    ServiceJournal& _journal;
    Callback _onEvent;
    bool _cached = false;
    bool _caching = false;
    bool _showing = false;
};

}  // namespace tivela
