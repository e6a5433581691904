#pragma once

namespace tivela {

// The three numbers that describe the run in progress, read by most of the
// run's modules. The menu sets the start speed; the run state moves them on.
struct RunParam {
    // Pixels per base step of 25 ms.
    static inline double speed = 0;
    // Distance run, in pixels.
    static inline double pixelDistance = 0;
    // Distance run, in whole metres of 100 x SCALE pixels.
    static inline int distance = 0;
};

}  // namespace tivela
