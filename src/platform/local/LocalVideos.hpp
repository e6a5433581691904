#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/Clock.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/VideoNetwork.hpp"
#include "platform/local/LocalAnswers.hpp"
#include "platform/local/ServiceJournal.hpp"
#include "platform/local/ServicePresenter.hpp"

namespace tivela {

// Rewarded videos without a network: each placement is ready a set delay
// after set-up and after each of its videos. A video is the "Sample video"
// panel with a progress bar and a close button. Its outcome is the player's
// (to the end: finished and rewarded; closed early: not finished) unless the
// settings fix it: "success", "fail", "refuse" (finished, no reward),
// "silent" (no code at all) or "foreign" (codes under another network's tag).
class LocalVideos final : public VideoNetwork {
public:
    static constexpr std::string_view FOREIGN_TAG = "othervideo";
    static constexpr int PROGRESS_STEP_MS = 100;

    LocalVideos(const ServiceSettings::Video& settings, const Clock& clock, Timers& timers,
                ServicePresenter* presenter, ServiceJournal& journal)
        : _settings(settings), _clock(clock), _answers(timers), _presenter(presenter), _journal(journal) {}

    bool supported() const override { return _settings.supported; }
    void configure(std::string_view version, std::string_view applicationId, Placements placements,
                   Callback onStatus) override;
    bool ready(std::string_view placement) const override;
    void show(bool option, std::string_view placement) override;

private:
    void prepare(const std::string& placement);
    void becomeReady(const std::string& placement);
    void progress();
    void closedEarly();
    // The video is over, to its end or not.
    void end(bool toTheEnd);
    void status(std::string_view tag, std::string_view code, bool success);

    const ServiceSettings::Video& _settings;
    const Clock& _clock;
    LocalAnswers _answers;
    ServicePresenter* _presenter;
    ServiceJournal& _journal;
    Callback _onStatus;
    std::map<std::string, bool, std::less<>> _ready;  // placement -> a video is ready
    std::string _playing;  // the placement of the video on screen, empty when none
    std::int64_t _startedAt = 0;
};

}  // namespace tivela
