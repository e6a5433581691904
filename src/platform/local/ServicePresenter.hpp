#pragma once

#include <string>
#include <vector>

#include "base/Callback.hpp"

namespace tivela {

// What the local stand-ins show on screen, drawn by the game in its own look:
// each panel is plainly labelled as a sample. The stand-in decides when a
// panel opens, what it shows and when it goes; the panel reports presses.
class ServicePresenter {
public:
    enum class Panel { AD, VIDEO, OFFERS, LEADERBOARD };

    virtual ~ServicePresenter() = default;
    // `onClose` runs when the player presses the panel's close button.
    virtual void open(Panel panel, Callback onClose) = 0;
    virtual void showClose(Panel panel) = 0;
    // The video's progress bar, from 0 to 1.
    virtual void setProgress(Panel panel, double fraction) = 0;
    // Lines of text; `onPick`, when set, runs with the index of a pressed line.
    virtual void setRows(Panel panel, const std::vector<std::string>& rows, Callback onPick) = 0;
    virtual void close(Panel panel) = 0;
};

}  // namespace tivela
