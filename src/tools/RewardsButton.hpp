#pragma once

#include <memory>
#include <string_view>

#include "display/MovieClip.hpp"

namespace tivela {

// The button of the outside rewards service in the menu, behind the
// `rewardsButton` switch (every call does nothing while it is off). It shows
// the service's status (one frame a status, hidden on "ButtonInvisible") and
// reports one achievement: a first run of 300 m or more.
class RewardsButton {
public:
    static constexpr double HEIGHT = 0.15;  // of the screen
    static constexpr double MARGIN = 5;     // design units from the right and top edges
    static constexpr int REPORT_DISTANCE = 300;
    static constexpr std::string_view BLIP = "blip";
    static constexpr std::string_view NAME = "rewardsButton";

    static void init();
    static void showButton();
    static void hideButton();

    static const std::shared_ptr<MovieClip>& button() { return _button; }
    // The button released (the end of a game).
    static void reset();

private:
    static void refresh();
    static void clicked();
    static void paused();
    static void resumed();
    static void stateChanged(std::string_view state);
    static void release(std::shared_ptr<MovieClip> button);

    static inline std::shared_ptr<MovieClip> _button;
    static inline int _bestBefore = 0;  // the best distance when the run began
};

}  // namespace tivela
