/*
 * Computes easing curves that start at b for t = 0 and reach b + c at t = d, up to rounding. Time
 * is not clamped and d must not be zero.
 */
#include "tools/Ease.hpp"

#include <cmath>

#include "tools/MathUtils.hpp"

namespace tivela {

double Ease::quadOut(double t, double b, double c, double d) {
    t /= d;
    return -c * t * (t - 2) + b;
}

double Ease::sineOut(double t, double b, double c, double d) {
    return c * std::sin(t / d * (MathUtils::PI / 2)) + b;
}

double Ease::sineIn(double t, double b, double c, double d) {
    return -c * std::cos(t / d * (MathUtils::PI / 2)) + c + b;
}

double Ease::sineInOut(double t, double b, double c, double d) {
    return -c / 2 * (std::cos(MathUtils::PI * t / d) - 1) + b;
}

double Ease::linear(double t, double b, double c, double d) { return c * t / d + b; }

double Ease::bounceOut(double t, double b, double c, double d) {
    t /= d;
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}

}  // namespace tivela
