/*
 * Counts updates until about a second of clock time has gathered, then judges that window by its
 * count. Slow and fast streaks are kept apart, and a window that breaks a streak sets it back to
 * zero, so a rate between the two limits changes nothing.
 */
#include "app/FpsMeter.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "display/Stage.hpp"
#include "platform/Platform.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {
constexpr int QUALITY_COUNT = 3;
constexpr int SLOW_WINDOW_FRAMES = 50;  // fewer: a slow window
constexpr int FAST_WINDOW_FRAMES = 59;  // more: a fast window
constexpr int SLOW_STREAK = -5;
constexpr int FAST_STREAK = 10;

// Takes a copy to lower its case in place; the unsigned char matters because tolower is undefined
// for negative values.
int indexOfQuality(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < QUALITY_COUNT; ++i)
        if (name == FpsMeter::QUALITIES[i]) return i;
    return 1;
}
}  // namespace

FpsMeter::FpsMeter()
    : _lastTime(Platform::current().clock().milliseconds()),
      _quality(indexOfQuality(Root::STAGE ? Root::STAGE->quality : std::string())) {}

void FpsMeter::update() {
    const std::int64_t now = Platform::current().clock().milliseconds();
    const std::int64_t d = now - _lastTime;
    _lastTime = now;
    _averageCount += 1;
    if (_averageFPS >= 1000) {
        if (StatesManager::instance().state() == EStates::INGAME) {
            // At a steady 21 ms a window closes after 48 updates (1008 ms), which is slow; at 20
            // ms it reaches 50, which is not.
            if (_averageCount < SLOW_WINDOW_FRAMES) {
                if (--_countDec <= SLOW_STREAK && _quality > 0) {
                    changeQuality(-1, "LowerQuality");
                    _countDec = 0;
                }
            } else {
                _countDec = 0;
            }
            if (_averageCount > FAST_WINDOW_FRAMES) {
                if (++_countInc >= FAST_STREAK && _quality < QUALITY_COUNT - 1) {
                    changeQuality(1, "IncreaseQuality");
                    _countInc = 0;
                }
            } else {
                _countInc = 0;
            }
        }
        _averageFPS = 0;
        _averageCount = 0;
    }
    // Added after the reset, so the update that closes a window gives its time to the next.
    _averageFPS += static_cast<double>(d);
}

void FpsMeter::changeQuality(int step, const char* analyticsEvent) {
    _quality += step;
    if (Root::STAGE) Root::STAGE->quality = QUALITIES[_quality];
    GAnalytics::trackEvent(analyticsEvent, QUALITIES[_quality]);
}

}  // namespace tivela
