#pragma once

#include <cstdint>
#include <string>

#include "display/DisplayObjectContainer.hpp"

namespace tivela {

// The root of the shown tree. Its settings are plain values that the game
// writes and the platform reads every frame. The whole stage area takes the
// pointer: a touch that meets nothing else lands on the stage.
class Stage : public DisplayObjectContainer {
public:
    int stageWidth = 1280;
    int stageHeight = 720;
    std::uint32_t color = 0xFFFFFF;  // background, RGB
    std::string quality = "high";    // "low", "medium" or "high"
    double frameRate = 60;
    std::string scaleMode = "noScale";
    std::string align = "TL";
    // Off: no touch reaches the game (the screen lock); keys still do.
    bool pointerInputEnabled = true;

    bool hitsContent(Point, bool) const override { return true; }
    Stage* asStage() override { return this; }
};

}  // namespace tivela
