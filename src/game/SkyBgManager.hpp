#pragma once

#include <memory>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/Point.hpp"

namespace tivela {

// The sky items of the climb to the sky temple: four layers of floating
// temple fragments, islets and pillars (15 far and small, 3 near and big)
// that come in from the right when the cloud chain opens the temple and
// drift against the hero's movement while two background layers fade out;
// they end when he climbs above the temple or drops back to the ground.
class SkyBgManager {
public:
    static constexpr int PICTURES = 8;
    static constexpr int RETURN_MS = 30000;  // how long the items keep coming back from the left

    struct Item {
        std::shared_ptr<Bitmap> bitmap;
        double scale = 1;
    };

    // Once at start-up, after the background: the items, hidden, on the display root.
    static void init();
    // The hero enters the sky temple.
    static void start();
    // Every frame of the run, after the camera.
    static void update();
    // The items hidden, the two layers whole again.
    static void end();

    static bool enabled() { return _enabled; }
    static int countdown() { return _countdown; }
    static const std::vector<Item>& items() { return _items; }

private:
    static void clear();

    static inline std::vector<Item> _items;
    static inline bool _enabled = false;
    static inline int _countdown = 0;
    static inline Point _last;
};

}  // namespace tivela
