#pragma once

#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

// The second chance after a fall below the world, once a run: continue for
// a seed or, where a rewarded video can be shown, for watching one; or close
// and end the run. A continue drops the hero back in from above with Benny.
// It tells its listener "close" when the offer is over, either way: the run
// then goes on, or has already been replaced by the end.
class ContinueComponent {
public:
    static constexpr std::string_view NAME = "continuePanel";
    static constexpr int PRICE = 1;  // seeds
    static constexpr double BUTTON_IN = 0.3;
    static constexpr double FREE_DELAY = 0.4;
    static constexpr double PAY_DELAY = 0.5;

    ContinueComponent() = default;
    ~ContinueComponent();
    ContinueComponent(const ContinueComponent&) = delete;
    ContinueComponent& operator=(const ContinueComponent&) = delete;

    // One offer allowed (each run's start).
    void enable() { _enable = true; }
    bool enabled() const { return _enable; }
    // Makes the offer; with the offer already used, ends the run at once.
    void show();
    // Who hears "close".
    void setOnClose(const Callback& listener) { _onClose = listener; }
    // Takes the offer away without an answer: the run is left by other means.
    void dismiss();

private:
    void onButton(std::string_view choice);
    void onVideoWatched();
    void onVideoFailed();
    void continueRun();
    void endRun();
    void listenVideo(bool on);

    bool _enable = false;
    bool _waitingVideo = false;
    Callback _onClose;
};

}  // namespace tivela
