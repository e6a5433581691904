#pragma once

#include "display/DisplayObjectContainer.hpp"
#include "display/Graphics.hpp"

namespace tivela {

// A container with a drawing of its own, under its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

    bool hitsContent(Point local, bool) const override { return _graphics.hits(local); }
    Rectangle contentBounds(const Matrix& toSpace) const override {
        return toSpace.transformRect(_graphics.bounds());
    }

private:
    Graphics _graphics;
};

}  // namespace tivela
