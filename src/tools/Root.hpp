#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tivela {

class Stage;

// The screen metrics and frame-time globals every module reads. Only `Main`
// writes them (and tests, which set the clock globals they need).
struct Root {
    static constexpr int CONST_WIDTH = 1280;
    static constexpr int CONST_HEIGHT = 1000;
    static constexpr int TIMELAP_CONST = 25;  // the base step, ms

    static inline unsigned WIDTH = 800;
    static inline unsigned HEIGHT = 600;
    static inline double SCALE = 600.0 / CONST_HEIGHT;
    static inline double SCALE_W = 800.0 / CONST_WIDTH;
    static inline std::shared_ptr<Stage> STAGE;

    static inline std::int64_t TIME = 0;
    static inline int TIMELAP = 0;
    static inline double TIMELAP_SCALE = 0;
    static inline double DPI = 96;
    static inline std::string QUALITY = "high";

    // The frame-clock rule: elapsed ms capped at 40, in base steps, with the
    // extra factor above one base step (40 ms counts as 1.73333 steps).
    static double timelapScale(int elapsedMs);
};

}  // namespace tivela
