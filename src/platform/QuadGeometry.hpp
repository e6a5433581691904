#pragma once

#include <algorithm>

#include "platform/Renderer.hpp"

namespace tivela {

// An axis-aligned box of screen pixels (right and bottom excluded).
struct ScreenBox {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    double area() const { return empty() ? 0 : (right - left) * (bottom - top); }
    ScreenBox intersection(const ScreenBox& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    bool contains(const ScreenBox& o) const {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
};

// Where a quad of a `width` x `height` texture lands on screen.
class QuadGeometry {
public:
    QuadGeometry(const Quad& quad, int width, int height);

    // The box around the quad's four corners.
    const ScreenBox& bounds() const { return _bounds; }
    // Not turned or sheared: the quad is its bounds.
    bool upright() const { return _upright; }
    // Drawn at its own size with every texel on one whole screen pixel:
    // sampling cannot change a texel there.
    bool onWholePixels() const { return _whole; }
    // The screen pixels the quad covers inside `view` (and its clip, if any):
    // exact for upright quads, the turned quad's share of its bounds' visible part otherwise.
    double coveredPixels(const ScreenBox& view) const;
    // The part of `view` the quad is drawn in: within its clip, if it has one.
    ScreenBox drawnIn(const ScreenBox& view) const;

private:
    const Quad& _quad;
    ScreenBox _bounds;
    double _area;  // of the whole quad
    bool _upright;
    bool _whole;
};

}  // namespace tivela
