#pragma once

#include "base/Object.hpp"
#include "display/StageRenderer.hpp"

namespace tivela {

// The end of every display frame, after the game's tick: playing clips move
// on a frame, the display root's settings go to the platform, and the tree is
// drawn when the platform has a renderer.
class FrameDriver : public Object {
public:
    // Connects itself to the installed platform's frame end.
    FrameDriver();
    ~FrameDriver() override;
    void endFrame();

private:
    StageRenderer _stageRenderer;
};

}  // namespace tivela
