#pragma once

#include <memory>
#include <vector>

#include "collision/CollisionObject.hpp"
#include "display/Bitmap.hpp"
#include "tools/Root.hpp"

namespace tivela {

// One rock platform: a bitmap on the display root that places itself on the
// screen from its world position and the camera's, with a thin collision
// strip along its walkable top line. Rocks are made at start-up, six per
// kind sharing one drawing, lent to the world and given back to their kind's
// free list when they leave the screen on the left.
class Rock : public Bitmap, public CollisionObject::Owner {
public:
    using FreeList = std::vector<Rock*>;
    using Drawing = Root::OptimumBmp;

    static constexpr double STRIP_HEIGHT = 20;  // design units
    // The hero stands this far above a top line (his feet on it), design units.
    static constexpr double HERO_ABOVE_TOP = 60;

    // Free, off screen; `freeList` is the list it goes back to.
    Rock(const Drawing& drawing, int type, bool solid, FreeList& freeList);

    // Lent to the world with its top line at world (x, y).
    void init(double x, double y);
    // Off screen, hidden, and back in its free list if it was lent.
    void reset();
    // The rock's tick; false once it has left the screen on the left.
    bool update();
    // The landing rule, when the hero's box meets the strip.
    void collide(Object& o) override;
    // A new drawing for this rock. The old pixels go when the last rock of the kind lets go of them.
    void setData(const Drawing& drawing);

    int type() const { return _type; }
    bool solid() const { return _collision; }
    bool activated() const { return _activated; }
    // The hero stands on it.
    bool stoodOn() const { return _collide; }
    // World position: the start, the top line, the bitmap's top.
    int worldX() const { return _x; }
    int topLine() const { return static_cast<int>(_cObject->y); }
    int worldY() const { return _y; }
    int rockWidth() const { return _width; }
    int rockHeight() const { return _height; }
    int offsetY() const { return _offsetY; }
    const CollisionObject& strip() const { return *_cObject; }

private:
    void leaveWorld();

    int _type;
    int _offsetY = 0;
    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;
    bool _collision;
    FreeList* _poolList;
    bool _activated = false;
    bool _collide = false;
    std::unique_ptr<CollisionObject> _cObject;
};

}  // namespace tivela
