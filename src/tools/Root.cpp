#include "tools/Root.hpp"

namespace tivela {

double Root::timelapScale(int elapsedMs) {
    const double d = elapsedMs;
    double scale = d / TIMELAP_CONST;
    if (d > TIMELAP_CONST) scale *= 1.0 + (d - TIMELAP_CONST) / 180.0;
    return scale;
}

}  // namespace tivela
