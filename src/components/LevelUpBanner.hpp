#pragma once

#include <memory>

#include "base/Callback.hpp"
#include "base/Object.hpp"

namespace tivela {

class Bitmap;
class DisplayObject;
class MovieClip;

// The level-up display over the darkened screen: the band opens, the banner
// slides in and plays, both rise, the reward pops up and is paid, and all
// of it leaves again. Timed from `show`, as the rank panel is.
class LevelUpBanner : public Object {
public:
    static constexpr double LENGTH = 4.6;        // seconds from the start to the release
    static constexpr double PAY_AT = 2.7;
    static constexpr double BANNER_WIDTH = 0.7;  // of the screen width
    static constexpr int BANNER_FRAMES = 40;

    // Plays the display of a rise paying `cash`; `onPaid` is called with the
    // cash at the moment it is paid, `onEnd` when everything has gone.
    void show(int cash, Callback onPaid, Callback onEnd);
    // Everything let go of at once, whatever is still to come.
    void release();
    bool shown() const { return _banner != nullptr; }

    const std::shared_ptr<MovieClip>& banner() const { return _banner; }
    const std::shared_ptr<DisplayObject>& band() const { return _band; }
    const std::shared_ptr<Bitmap>& reward() const { return _reward; }

private:
    void playCoin();
    void pay();
    void end();

    std::shared_ptr<MovieClip> _banner;
    std::shared_ptr<DisplayObject> _band;
    std::shared_ptr<Bitmap> _reward;
    int _cash = 0;
    Callback _onPaid;
    Callback _onEnd;
};

}  // namespace tivela
