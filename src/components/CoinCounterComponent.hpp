#pragma once

#include <memory>
#include <string_view>

#include "base/Object.hpp"

namespace tivela {

class BitmapText;
class Sprite;

// The player's cubes and seeds, top left on every screen. Updated once a
// frame from the profile's figures; a gain of more than 20 cubes at once makes
// the cube counter swell and count up, so that payouts are felt. Nothing
// writes to it but the profile. One instance, set up once at start-up.
class CoinCounterComponent : public Object {
public:
    static constexpr int BOUNCE_GAIN = 20;  // a gain above this bounces
    static constexpr double MARGIN = 5;     // design units from the screen's corner
    static constexpr double FADE_SECONDS = 0.4;
    static constexpr double MOVE_SECONDS = 0.4;
    static constexpr double BOUNCE_SCALE = 1.7;
    static constexpr double GROW_SECONDS = 0.2;
    static constexpr double SHRINK_SECONDS = 0.3;
    static constexpr double SHRINK_DELAY = 0.3;
    static constexpr double COUNT_SECONDS = 0.7;
    static constexpr std::string_view DIGITS = "0123456789";
    static constexpr std::string_view COIN_NAME = "coinCounter";
    static constexpr std::string_view SEED_NAME = "seedCounter";

    static CoinCounterComponent& instance();

    // Builds both counters and puts them on the stage; the first update draws.
    void init();
    // Once a frame: both counters brought up to the profile's figures.
    void update();
    void show();
    void hide();
    // With the menu's main screen when the menu layer goes up, and back.
    void goUp();
    void goDown();

    const std::shared_ptr<Sprite>& coinCounter() const { return _coinCounter; }
    const std::shared_ptr<Sprite>& seedCounter() const { return _seedCounter; }
    const std::shared_ptr<BitmapText>& coinText() const { return _coinText; }
    const std::shared_ptr<BitmapText>& seedText() const { return _seedText; }

private:
    void bounce();
    void fade(double alpha);
    void move(std::string_view change);

    int _coin = -1;
    int _seed = -1;
    std::shared_ptr<BitmapText> _coinText;
    std::shared_ptr<BitmapText> _seedText;
    std::shared_ptr<Sprite> _coinCounter;
    std::shared_ptr<Sprite> _seedCounter;
};

}  // namespace tivela
