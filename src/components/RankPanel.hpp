#pragma once

#include <memory>

#include "base/Object.hpp"

namespace tivela {

class Bitmap;
class MovieClip;

// The rank panel of a level-up, on the menu's upper screen: it shows the old
// level and its rank while the view pans up, then turns into the new level
// with two bursts of smoke. Timed from the start of the level-up display.
class RankPanel : public Object {
public:
    static constexpr double GO_UP_AT = 3.9;
    static constexpr double FADE_AT = 4.0;
    static constexpr double CHANGE_AT = 6.0;
    static constexpr double WIDTH = 0.7;         // of the screen width
    static constexpr double ICON_HEIGHT = 78;    // design units
    static constexpr double ICON_TOP = 48;
    static constexpr double LAST_BG_HEIGHT = 181;

    // The panel of `newLevel` − 1, changing to `newLevel` at its time.
    void show(int newLevel);
    void release();
    // The level and rank shown.
    int shownLevel() const { return _level; }
    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }
    // The drawing the bitmap is made of, with the icon in it.
    const std::shared_ptr<MovieClip>& panel() const { return _panel; }
    const std::shared_ptr<MovieClip>& icon() const { return _icon; }

private:
    void fill(int level);
    void placeIcon();
    void goUp();
    void fadeIn();
    void change();

    std::shared_ptr<MovieClip> _panel;
    std::shared_ptr<MovieClip> _icon;
    std::shared_ptr<Bitmap> _bitmap;
    int _level = 0;
    int _newLevel = 0;
};

}  // namespace tivela
