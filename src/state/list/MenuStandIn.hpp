#pragma once

#include <memory>
#include <string_view>

#include "display/DisplayObject.hpp"
#include "display/TextField.hpp"
#include "state/IState.hpp"
#include "tools/Button.hpp"

namespace tivela {

// Stands in for the title screen ("menu") until it is built: the game's name,
// a line saying this is a stand-in and a play button, over the world that
// scrolls on behind. It does what a run needs of the menu: missions counting
// again, the terrain and camera reset, and on play the hero's entrance (he
// hops in, grips twice, jumps twice) that hands over to the run at the
// player's start speed. The button sits on the display root as "playButton",
// a button of the list "menu" and the screen's default for the Enter key.
class MenuStandIn final : public IState {
public:
    static constexpr std::string_view PLAY_BUTTON = "playButton";
    static constexpr double SCROLL = 10;           // the menu's scroll, design units per base step
    static constexpr double GRIP_RUN_SPEED = 13;   // design units per base step while the entrance grips
    static constexpr double ENTRANCE_START = 2.0 / 3;  // of the screen width scrolled before the hero comes

    void init() override;
    void update() override;
    void close() override;
    void activate(bool active) override;

    // A line of plain text, centred across the screen with its top at `top`
    // (a fraction of the screen height), on the display root. The stand-ins'
    // only way of showing things.
    static std::shared_ptr<TextField> showLine(std::string_view text, double size, double top);

private:
    void play();
    void beginEntrance();
    void entranceGrip();
    void entranceJump();
    void startRun();
    void removeScreen();

    std::shared_ptr<DisplayObject> _title;
    std::shared_ptr<DisplayObject> _note;
    std::shared_ptr<Button> _playBtn;
    int _cutScene = 0;  // 0 none, 1 waiting for the opening ground, 2 the scripted grips and jumps
    double _startCount = 0;  // pixels scrolled since play
    double _speed = 0;  // the scroll, pixels per base step
};

}  // namespace tivela
