#pragma once

namespace tivela {

// A curve (t, b, c, d): the value at time t of a move from b by c over d.
using EaseFunction = double (*)(double t, double b, double c, double d);

// The easing curves the game's tweens use (the standard Penner equations).
// The tween engine calls them with b 0, c 1, so they yield the progress.
struct Ease {
    // The default curve.
    static double quadOut(double t, double b, double c, double d);
    static double sineOut(double t, double b, double c, double d);
    static double sineIn(double t, double b, double c, double d);
    static double sineInOut(double t, double b, double c, double d);
    static double linear(double t, double b, double c, double d);
    static double bounceOut(double t, double b, double c, double d);
};

}  // namespace tivela
