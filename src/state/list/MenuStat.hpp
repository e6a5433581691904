#pragma once

#include <memory>
#include <string_view>

#include "base/Object.hpp"
#include "state/IState.hpp"
#include "state/list/ShopGuide.hpp"

namespace tivela {

class Bitmap;
class Button;
class SettingsPanel;

// The title screen ("menu"): the game's name over the living world, where the
// hero runs on behind, with play, the shop and the settings drawer. Back from
// a run it completes the missions nothing can advance any more and may guide
// the player into the shop. Play starts the run through the hero's entrance
// (he runs in, grips and jumps by script), or at a bought distance with his
// rescue drop. The play button is named "playButton" on the menu layer.
class MenuStat final : public IState {
public:
    static constexpr std::string_view PLAY_BUTTON = "playButton";
    static constexpr std::string_view SHOP_BUTTON = "shopButton";
    static constexpr double SCROLL = 10;               // design units per base step
    static constexpr double GRIP_RUN_SPEED = 13;       // design units per base step while the entrance grips
    static constexpr double ENTRANCE_START = 2.0 / 3;  // of the screen width scrolled before the hero comes
    static constexpr double RESCUE_AFTER = 0.5;        // seconds from a bought start to the hero's drop

    // Makes the shop screen on the upper screen; tests put a shop of their own here.
    static std::shared_ptr<Object> (*makeShop)();

    MenuStat();
    ~MenuStat() override;

    void init() override;
    void update() override;
    void close() override;
    void activate(bool active) override;

    // The menu's play button is on screen and would take a press now.
    static bool playTakesInput();

    // 0 no entrance, 1 waiting for the opening ground, 2 the scripted grips and jumps.
    int cutScene() const { return _cutScene; }
    const ShopGuide& guide() const { return _guide; }

private:
    void showTitle();
    void makeButtons();
    void resetWorld();
    void play();
    void launchGame(double distance);
    void startRun(double distance);
    void rescueStart();
    void openShop();
    void beginEntrance();
    void entranceGrip();
    void entranceJump();
    void endEntrance();
    void dropScreen();

    std::shared_ptr<Bitmap> _title;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<Button> _shopBtn;
    std::shared_ptr<Object> _shop;
    std::unique_ptr<SettingsPanel> _settingsPanel;
    ShopGuide _guide{Callback::of<&MenuStat::openShop>(this)};
    int _cutScene = 0;
    double _startCount = 0;  // pixels scrolled since the entrance began
    bool _firstArrive = true;
    double _speed = 0;  // the scroll, pixels per base step
};

}  // namespace tivela
