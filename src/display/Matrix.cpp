/*
 * Builds, chains and inverts affine transforms and finds the bounds of transformed rectangles,
 * working on plain values with no shared state.
 */
#include "display/Matrix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tivela {

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    Matrix m;
    if (rotationDegrees == 0) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        const double r = rotationDegrees * std::numbers::pi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        m.a = cs * scaleX;
        m.b = sn * scaleX;
        m.c = -sn * scaleY;
        m.d = cs * scaleY;
    }
    m.tx = x;
    m.ty = y;
    return m;
}

Matrix Matrix::concatenated(const Matrix& o) const {
    return {a * o.a + b * o.c,       a * o.b + b * o.d,       c * o.a + d * o.c,
            c * o.b + d * o.d,       tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// A singular matrix (a scale of 0, say) has no inverse; the result then sends each point to (-tx,
// -ty).
Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // The new translation uses the already inverted a to d, so those must be set first: scale 2
    // with tx 10 gives a = 2/4 = 0.5 and tx = -5.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                        transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    // Once rotated, any corner can be the outermost: 10 x 20 at the origin, turned 90 degrees,
    // gives about (-20, 0, 20, 10).
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace tivela
