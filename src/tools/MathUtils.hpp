#pragma once

#include <initializer_list>
#include <span>

#include "display/Point.hpp"

namespace tivela {

class Random;

// Angle, distance and weighted-choice helpers shared by every module.
struct MathUtils {
    static constexpr double PI = 3.141592653589793;

    // The angle in radians of the vector from the first point to the second.
    static double angleBetween2Points(double x1, double y1, double x2, double y2);
    static double angleBetween2Points2(const Point& p0, const Point& p1);
    static double getDistance(const Point& p0, const Point& p1);
    static double degreeToRad(double degrees);
    static double radToDegree(double radians);
    // A uniform number in [0, 1) from the platform's random source, so that a
    // seed replays the game.
    static double random();
    // 1, -1, or 0 for 0.
    static int signOf(double v);
    // A weighted random index: r uniform in [0, sum of the weights), the weights
    // taken off r in order; the first index where r falls to 0 or below, else
    // the last. Draws from the platform's random source unless given one.
    static int getRandInList(std::span<const int> weights);
    static int getRandInList(std::initializer_list<int> weights) {
        return getRandInList({weights.begin(), weights.size()});
    }
    static int getRandInList(std::span<const int> weights, Random& random);
};

}  // namespace tivela
