#pragma once

#include <array>
#include <cstdint>

namespace tivela {

// The last point of the jump touch and the clock when it came.
struct SwipePoint {
    int x = 0, y = 0;
    std::int64_t time = 0;
    bool set = false;
};

// Flips and tricks in the air. Swipes of the finger that holds the jump turn
// the hero's figure (a horizontal swipe: to the right a front flip, to the
// left a back flip) or strike one of four poses (vertical and diagonal
// swipes). Each full turn counts and pays sparkles, more for combinations;
// letting go of the jump turns the figure back upright the short way, so a
// flip past its half completes itself. Only owned flips and tricks play.
class Tricks {
public:
    static constexpr double SWIPE_CM = 0.5;      // a swipe longer than this acts
    static constexpr int SWIPE_RESTART_MS = 500;  // points further apart start the swipe over
    static constexpr int DIR_X = 1;
    static constexpr int DIR_Y = 2;
    static constexpr int DIR_DIAGONAL = 5;
    static constexpr int TRICKS = 4;

    // A point of the jump touch (its begin and its moves), screen pixels.
    static void recordPoint(double x, double y);
    // 1 starts a back flip, -1 a front flip.
    static void startRotation(int direction);
    // Strikes trick n (0 to 3).
    static void makeTrick(int n);
    // At each touch release: the figure leaves its flip or trick pose, and the
    // next touch's first point starts a swipe of its own.
    static void stopRotation();
    // Once per tick of the run, and in the menu's opening.
    static void update();
    // Clears the swipe, the counts and the flip; a flip within 25 degrees of
    // complete still counts. `resetAngle` also sets the figure upright.
    static void reset(bool resetAngle = true);
    static void init() { reset(); }

    // No flip step is set: the hero may choose his jump sequences.
    static bool notPerforming() { return _rotationStep == 0; }

    // For the run's report and the tests.
    static int frontFlips() { return _frontFlip; }
    static int backFlips() { return _backFlip; }
    static double turned() { return _rotation; }
    static int rotationStep() { return _rotationStep; }
    static int currentTrick() { return _currentTrick; }
    // Flips completed since the start of the run (never reset by a landing).
    static int runFlips() { return _runFlips; }
    static void resetRunFlips() { _runFlips = 0; }
    // Sparkles the tricks have launched in this process.
    static int sparklesLaunched() { return _sparklesLaunched; }

private:
    static void countFlips(int r0);
    // One completed flip: counts, missions and the sparkles it pays.
    static void completeFlip(int kind);
    // The figure leaves a flip or trick pose for the fall.
    static void leavePose();
    static void launchSparkles(int n);

    static inline SwipePoint _lastPoint;
    static inline int _dist = 0;
    static inline int _dir = 0;
    static inline int _rotationStep = 0;
    static inline bool _rotating = false;
    static inline double _rotation = 0;
    static inline int _frontFlip = 0;
    static inline int _backFlip = 0;
    static inline int _lastFlip = 0;
    static inline std::array<bool, TRICKS> _trickSave{};
    static inline int _currentTrick = 0;
    static inline int _runFlips = 0;
    static inline int _sparklesLaunched = 0;
};

}  // namespace tivela
