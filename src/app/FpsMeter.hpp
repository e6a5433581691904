#pragma once

#include <cstdint>

namespace tivela {

// Watches the frame rate during runs and moves the rendering quality: five
// slow one-second windows in a row (under 50 frames) lower it a step, ten
// fast ones (60 or more) raise it. Windows closed outside a run only restart.
class FpsMeter {
public:
    static constexpr const char* QUALITIES[] = {"low", "medium", "high"};

    // Starts from the display root's quality; an unknown name counts as "medium".
    FpsMeter();
    void update();

    int qualityIndex() const { return _quality; }

private:
    void changeQuality(int step, const char* analyticsEvent);

    std::int64_t _lastTime;
    int _averageCount = 0;
    double _averageFPS = 0;  // milliseconds gathered in the current window
    int _quality;
    int _countDec = 0;
    int _countInc = 0;
};

}  // namespace tivela
