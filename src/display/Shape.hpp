#pragma once

#include "display/DisplayObject.hpp"
#include "display/Graphics.hpp"

namespace tivela {

// A vector drawing with no children; hit by the box of its drawing.
class Shape : public DisplayObject {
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
