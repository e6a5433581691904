#pragma once

#include <climits>
#include <memory>

#include "base/Object.hpp"
#include "display/DisplayObject.hpp"
#include "display/Point.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

class Rock;

// The runner: one instance, made on first use. Its figure carries his world
// position and rotation; around it the hero keeps his velocity, his
// collision box and the flags the rest of the run reads (standing, gripping,
// tumbling, on the surf, lost). The terrain lands him on rocks through
// `collide` and lets him walk off through `uncollide`.
class Hero : public Object {
public:
    // The collision box, design units (the figure's 30 x 100 drawn at 1.2).
    static constexpr double BOX_WIDTH = 36;
    static constexpr double BOX_HEIGHT = 120;
    static constexpr double START_SPEED_Y = -16;  // at the start of a run, design units per base step
    // `nextY` when no landing height waits for the next update.
    static constexpr int NO_NEXT_Y = INT_MAX;

    static Hero& instance();

    // Into a new run: airborne at screen y (0.4 of the screen height for -1),
    // just left of the screen, falling from a small hop.
    void init(double y = -1);

    double x() const { return _clip->x(); }
    void setX(double v) { _clip->setX(v); }
    double y() const { return _clip->y(); }
    void setY(double v) { _clip->setY(v); }
    double rotation() const { return _clip->rotation(); }
    void setRotation(double degrees) { _clip->setRotation(degrees); }
    const std::shared_ptr<DisplayObject>& clip() const { return _clip; }

    // Velocity, pixels per base step.
    Point speed;
    // The collision box; the collision pass places it.
    Rectangle rect;
    // A landing height applied at the next update, or NO_NEXT_Y.
    int nextY = NO_NEXT_Y;

    double width() const { return rect.width; }
    double coHeight() const { return rect.height; }

    bool onRock() const { return _collide; }
    bool inAir() const { return !_collide; }
    bool join() const { return _join; }
    bool fall() const { return _fall; }
    bool onSurf() const { return _onSurf; }
    // Below the world's lower border: lost, and a little lower, past saving.
    bool isAlmostDead() const;
    bool isDead() const;

    // Benny's surf form carries him (true) or lets him go (false).
    void setOnSurf(bool on) { _onSurf = on; }
    // Hangs him on the grip at a world point; `breakJoin` lets go.
    void createAnchor(Point p);
    void breakJoin() { _join = false; }
    const Point& joinPoint() const { return _joinPoint; }

    // Landing on a rock, and leaving it (walking off its end or rising above it).
    void collide(Rock& rock);
    void uncollide(Rock& rock);
    Rock* currentRock() const { return _currentRock; }

private:
    Hero();
    void sizeBox();

    std::shared_ptr<DisplayObject> _clip;
    bool _collide = false;
    bool _join = false;
    bool _fall = false;
    bool _onSurf = false;
    Point _joinPoint;
    Rock* _currentRock = nullptr;
};

}  // namespace tivela
