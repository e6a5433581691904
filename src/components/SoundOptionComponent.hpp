#pragma once

#include <memory>
#include <string_view>

namespace tivela {

class Button;
class MovieClip;

// The two sound switches alone at the top right: on the stage during a run
// (the pause screen), on the menu layer elsewhere.
class SoundOptionComponent {
public:
    static constexpr std::string_view LIST = "sound";

    ~SoundOptionComponent();

    void show();
    void hide();

private:
    void toggleMusic();
    void toggleFX();

    std::shared_ptr<MovieClip> _panel;
    std::shared_ptr<Button> _music;
    std::shared_ptr<Button> _fx;
};

}  // namespace tivela
