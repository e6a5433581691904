/*
 * Works out angles, distances, unit conversions and weighted picks. Random numbers come from the
 * installed platform unless the caller hands over a source, so the platform must be in place
 * first.
 */
#include "tools/MathUtils.hpp"

#include <cmath>

#include "platform/Platform.hpp"

namespace tivela {

double MathUtils::angleBetween2Points(double x1, double y1, double x2, double y2) {
    return std::atan2(y2 - y1, x2 - x1);
}

double MathUtils::angleBetween2Points2(const Point& p0, const Point& p1) {
    return angleBetween2Points(p0.x, p0.y, p1.x, p1.y);
}

double MathUtils::getDistance(const Point& p0, const Point& p1) { return std::hypot(p1.x - p0.x, p1.y - p0.y); }

double MathUtils::degreeToRad(double degrees) { return degrees * PI / 180; }

double MathUtils::radToDegree(double radians) { return radians * 180 / PI; }

int MathUtils::signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

double MathUtils::random() { return Platform::current().random().next(); }

int MathUtils::getRandInList(std::span<const int> weights) {
    return getRandInList(weights, Platform::current().random());
}

int MathUtils::getRandInList(std::span<const int> weights, Random& random) {
    int sum = 0;
    for (int w : weights) sum += w;
    double r = random.next() * sum;
    const int last = static_cast<int>(weights.size()) - 1;
    // The last index needs no test, as it takes whatever is left. Weights 2, 3, 5 and a draw of
    // 0.4 start r at 4, then 2, then -1: index 1. An empty list gives -1.
    for (int i = 0; i < last; ++i) {
        r -= weights[i];
        if (r <= 0) return i;
    }
    return last;
}

}  // namespace tivela
