#pragma once

#include <memory>
#include <string>

#include "app/FrameDriver.hpp"
#include "app/Main.hpp"
#include "display/Stage.hpp"

namespace tivela {

// One game on the installed platform: the display root, the frame's end and
// `Main` placed on the root (which is the game's tick 0). Every front end
// (the window, the headless runner, tests, benchmarks) starts the game this way.
class GameSession {
public:
    GameSession(int width, int height, std::string startState = "menu");
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Stage& stage() { return *_stage; }
    Main& main() { return *_main; }
    // The end of tick 0, which the platform's own frames do not cover.
    void endFirstFrame() { _frameDriver.endFrame(); }

private:
    std::shared_ptr<Stage> _stage;
    FrameDriver _frameDriver;
    std::shared_ptr<Main> _main;
};

}  // namespace tivela
