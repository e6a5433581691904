/*
 * Records drawing commands and works out the rectangle they cover. Each change raises the version
 * and either drops or resets the cached bounds; bounds() replays the list only when the cache is
 * stale, following the pen and line style as it goes.
 */
#include "display/Graphics.hpp"

#include <algorithm>
#include <limits>

namespace tivela {

namespace {

// Joins several lambdas into one visitor; a lambda for the exact command type wins over the
// generic one.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Extents grown point by point; each point counts with the stroke around it.
struct Extents {
    // Starts inside out, so the first point sets all four sides.
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    double halfLine = 0;

    void add(double x, double y) {
        left = std::min(left, x - halfLine);
        top = std::min(top, y - halfLine);
        right = std::max(right, x + halfLine);
        bottom = std::max(bottom, y + halfLine);
    }
    void addBox(double x, double y, double w, double h) {
        // Opposite corners are enough, and a negative width or height works too.
        add(x, y);
        add(x + w, y + h);
    }
    // A quadratic curve: its ends and, per axis, its turning point.
    void addCurve(Point from, Point control, Point to) {
        // The start is left to the caller, which adds the pen position first.
        add(to.x, to.y);
        auto turn = [](double a, double c, double b, double& t) {
            const double den = a - 2 * c + b;
            if (den == 0) return false;
            // Where the curve's derivative on this axis is zero. From 0 through control 10 back to
            // 0, t = -10 / -20 = 0.5 and the curve peaks at 5, not 10. Outside 0..1 the turn is
            // not on the drawn part.
            t = (a - c) / den;
            return t > 0 && t < 1;
        };
        auto at = [](double a, double c, double b, double t) { return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b; };
        double t;
        if (turn(from.x, control.x, to.x, t)) add(at(from.x, control.x, to.x, t), at(from.y, control.y, to.y, t));
        if (turn(from.y, control.y, to.y, t)) add(at(from.x, control.x, to.x, t), at(from.y, control.y, to.y, t));
    }
    Rectangle rect() const {
        // Still inside out: no point was added, so the rectangle is the default one.
        if (right < left) return {};
        return {left, top, right - left, bottom - top};
    }
};

}  // namespace

void Graphics::clear() {
    _commands.clear();
    // The version counts on instead of restarting, so a cleared drawing is not mistaken for an
    // earlier state.
    ++_version;
    _bounds = {};
    _boundsValid = true;
}

void Graphics::push(Command c) {
    _commands.push_back(c);
    ++_version;
    _boundsValid = false;
}

Rectangle Graphics::bounds() const {
    if (_boundsValid) return _bounds;
    Extents e;
    Point pen;
    for (const Command& command : _commands) {
        std::visit(Overload{
                       [&](const LineStyle& s) { e.halfLine = std::max(s.thickness, 0.0) / 2; },
                       [&](const MoveTo& m) { pen = {m.x, m.y}; },
                       [&](const LineTo& l) {
                           // The pen's position counts only once something is drawn from it, so a
                           // lone moveTo covers nothing. At thickness 4, a line from (0, 0) to
                           // (10, 0) gives x -2, y -2, width 14, height 4.
                           e.add(pen.x, pen.y);
                           e.add(l.x, l.y);
                           pen = {l.x, l.y};
                       },
                       [&](const CurveTo& c) {
                           e.add(pen.x, pen.y);
                           e.addCurve(pen, {c.controlX, c.controlY}, {c.x, c.y});
                           pen = {c.x, c.y};
                       },
                       [&](const DrawRect& r) { e.addBox(r.x, r.y, r.width, r.height); },
                       [&](const DrawRoundRect& r) { e.addBox(r.x, r.y, r.width, r.height); },
                       [&](const DrawCircle& c) { e.addBox(c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius); },
                       [&](const DrawEllipse& r) { e.addBox(r.x, r.y, r.width, r.height); },
                       [](const auto&) {},
                   },
                   command);
    }
    _bounds = e.rect();
    _boundsValid = true;
    return _bounds;
}

}  // namespace tivela
