#pragma once

#include "display/Point.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The transform of a display object: scale, then rotate (degrees), then move.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees);

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies this transform first, then `outer`.
    Matrix concatenated(const Matrix& outer) const;
    Matrix inverted() const;
    // The axis-aligned bounds of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;
    bool operator==(const Matrix&) const = default;
};

}  // namespace tivela
