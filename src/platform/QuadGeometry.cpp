/*
 * Works out once where a transformed texture lands on screen, then answers coverage and clipping
 * queries from that. The quad is held by reference, and its clip is read at query time, so it must
 * outlive this object.
 */
#include "platform/QuadGeometry.hpp"

#include <cmath>

namespace tivela {

namespace {
constexpr double EPSILON = 1e-6;

bool near(double v, double target) { return std::abs(v - target) < EPSILON; }
bool whole(double v) { return near(v, std::round(v)); }
}  // namespace

QuadGeometry::QuadGeometry(const Quad& quad, int width, int height) : _quad(quad) {
    const double xs[4]{0, double(width), double(width), 0};
    const double ys[4]{0, 0, double(height), double(height)};
    // Starts inside out so that the first corner sets all four sides. Taking the minimum and
    // maximum also keeps mirrored quads in order: a = -1, tx = 100, width 50 gives 50 to 100.
    _bounds = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 4; ++i) {
        const double x = quad.a * xs[i] + quad.c * ys[i] + quad.tx;
        const double y = quad.b * xs[i] + quad.d * ys[i] + quad.ty;
        _bounds = {std::min(_bounds.left, x), std::min(_bounds.top, y), std::max(_bounds.right, x),
                   std::max(_bounds.bottom, y)};
    }
    // The determinant is the transform's area scale, negative when it mirrors, hence the absolute
    // value.
    _area = std::abs(quad.a * quad.d - quad.b * quad.c) * width * height;
    _upright = near(quad.b, 0) && near(quad.c, 0);
    _whole = _upright && near(quad.a, 1) && near(quad.d, 1) && whole(quad.tx) && whole(quad.ty);
}

ScreenBox QuadGeometry::drawnIn(const ScreenBox& view) const {
    if (!_quad.clipped) return view;
    return view.intersection({double(_quad.clipX), double(_quad.clipY), double(_quad.clipX + _quad.clipWidth),
                              double(_quad.clipY + _quad.clipHeight)});
}

double QuadGeometry::coveredPixels(const ScreenBox& view) const {
    const double visible = _bounds.intersection(drawnIn(view)).area();
    if (_upright) return visible;
    const double all = _bounds.area();
    // A 100 x 100 quad turned 45 degrees has area 10000 in a box of 20000; with half the box
    // visible it counts 5000. A box without area would divide by zero.
    return all > 0 ? _area * visible / all : 0;
}

}  // namespace tivela
