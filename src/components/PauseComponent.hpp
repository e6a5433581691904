#pragma once

#include <memory>
#include <string_view>

#include "components/SoundOptionComponent.hpp"

namespace tivela {

class Button;
class MovieClip;

// The pause screen of a run: every sound frozen, a wash over the run with
// "resume" and "menu", the sound switches and the unfolded mission panel.
// Opening tells the bus "pause"; resuming tells it "unpause", which the run
// answers by going on. Back to the menu leaves the run without "unpause".
class PauseComponent {
public:
    static constexpr std::string_view NAME = "pauseScreen";
    static constexpr std::string_view LIST = "pause";
    static constexpr double BUTTON_WIDTH = 0.4;  // of the screen width
    static constexpr double RESUME_Y = 0.4;      // of the screen height
    static constexpr double MENU_Y = 0.6;

    PauseComponent() = default;
    ~PauseComponent();
    PauseComponent(const PauseComponent&) = delete;
    PauseComponent& operator=(const PauseComponent&) = delete;

    // Opens it on top of everything; nothing when it is open.
    void show();
    // Closes it and resumes; nothing when it is not open (a hint's or the
    // continue offer's stillness is not the pause screen's to end).
    void unPause();
    // Closes it without a word to the sounds or the bus: the run is left by other means.
    void dismiss();
    bool shown() const { return static_cast<bool>(_screen); }

private:
    void onResume();
    void onMenu();
    void close();

    std::shared_ptr<MovieClip> _screen;
    std::shared_ptr<Button> _resumeBtn;
    std::shared_ptr<Button> _menuBtn;
    SoundOptionComponent _soundOption;
};

}  // namespace tivela
