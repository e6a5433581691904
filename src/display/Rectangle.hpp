#pragma once

#include <algorithm>

#include "display/Point.hpp"

namespace tivela {

// An axis-aligned rectangle; a width or height of 0 or less is empty.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }

    // Positive-area overlap only: touching edges do not intersect.
    bool intersects(const Rectangle& o) const {
        return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    Rectangle intersection(const Rectangle& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rectangle united(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace tivela
