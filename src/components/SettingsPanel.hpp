#pragma once

#include <memory>
#include <string_view>

namespace tivela {

class Button;
class LeaderboardComponent;
class LevelComponent;
class MovieClip;

// The drawer at the bottom of the menu's main screen: folded, only its
// handle shows; unfolded, the music and effects switches and the ways to the
// leaderboard and to the level and missions view. Made (and shown) as the
// menu opens, hidden as play is pressed.
class SettingsPanel {
public:
    static constexpr std::string_view LIST = "setting";
    static constexpr std::string_view NAME = "settingsPanel";  // on the menu layer
    static constexpr double WIDTH = 0.5;          // of the screen width
    static constexpr double MOVE_SECONDS = 0.3;
    static constexpr double REST = 0.9;           // of the handle's height above the bottom edge, at first
    static constexpr double UNFOLDED = 0.9;       // of the panel's height, unfolded
    static constexpr double FOLDED = 0.8;         // of the handle's height, folded again

    SettingsPanel();
    ~SettingsPanel();
    SettingsPanel(const SettingsPanel&) = delete;
    SettingsPanel& operator=(const SettingsPanel&) = delete;

    // The buttons go; the panel fades out and is released.
    void hide();

    const std::shared_ptr<MovieClip>& clip() const { return _panel; }
    // The handle's height on screen.
    double handleHeight() const;

private:
    void unfold();
    void fold();
    void toggleMusic();
    void toggleFX();
    void showLeaderboard();
    void showLevel();

    std::shared_ptr<MovieClip> _panel;
    std::shared_ptr<Button> _upBtn;
    std::shared_ptr<Button> _musicBtn;
    std::shared_ptr<Button> _soundBtn;
    std::shared_ptr<Button> _leaderboardBtn;
    std::shared_ptr<Button> _missionBtn;
    std::unique_ptr<LeaderboardComponent> _leaderboard;
    std::unique_ptr<LevelComponent> _level;
    bool _hidden = false;
};

}  // namespace tivela
