#pragma once

#include <memory>
#include <string_view>

namespace tivela {

class Bitmap;
class Button;
class MovieClip;

// The level screen on the menu's upper screen, opened by the drawer's mission
// button: the player's level and rank with its icon, the medals earned towards
// the next level and the three current missions, drawn once into a still
// picture, with a home button (or Escape) back down.
class LevelComponent {
public:
    static constexpr std::string_view ART = "LevelPanelAsset";
    static constexpr std::string_view ICONS_ART = "RankIconsAsset";
    static constexpr std::string_view HOME_ART = "HomeButtonAsset";
    static constexpr int MEDALS = 7;
    static constexpr int ROWS = 3;
    static constexpr double PANEL_HEIGHT = 0.7;  // of the screen height
    static constexpr double ICON_HEIGHT = 78, ICON_TOP = 48;  // the panel's units
    static constexpr double LAST_LEVEL_BG = 181;              // the panel's units
    static constexpr double HOME_WIDTH = 0.15;                // of the screen width
    static constexpr double HOME_MARGIN = 5;                  // design units from the right and bottom edges

    LevelComponent() = default;
    ~LevelComponent();
    LevelComponent(const LevelComponent&) = delete;
    LevelComponent& operator=(const LevelComponent&) = delete;

    void show();

    // The panel as laid out before it was drawn, its picture and the home button, for tests.
    const std::shared_ptr<MovieClip>& panel() const { return _panel; }
    const std::shared_ptr<Bitmap>& picture() const { return _bitmap; }
    const std::shared_ptr<Button>& homeButton() const { return _homeBtn; }

private:
    void fillMedals();
    void centreMedals(int shown);
    void fillTexts();
    void addIcon();
    void fillRows();
    void showHome();
    void home();

    std::shared_ptr<MovieClip> _panel;
    std::shared_ptr<Bitmap> _bitmap;
    std::shared_ptr<Button> _homeBtn;
    bool _leaving = false;
};

}  // namespace tivela
