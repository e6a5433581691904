#pragma once

#include "base/Object.hpp"
#include "display/StageRenderer.hpp"

namespace tivela {

class PointerDispatcher;

// The end of every display frame, after the game's tick: playing clips move
// on a frame, the display root's settings go to the platform, and the tree is
// drawn when the platform has a renderer; the mouse pointer takes the look the
// stage's pointer input asks for.
class FrameDriver : public Object {
public:
    // Connects itself to the installed platform's frame end.
    explicit FrameDriver(const PointerDispatcher& pointers);
    ~FrameDriver() override;
    void endFrame();

private:
    const PointerDispatcher& _pointers;
    StageRenderer _stageRenderer;
};

}  // namespace tivela
