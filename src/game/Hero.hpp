#pragma once

#include <climits>
#include <memory>

#include "base/Object.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Point.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

class Animation;
class Rock;

// The runner: one instance, made on first use (once the art is read and the
// camera's world exists). His jointed figure carries his world position and
// rotation; around it the hero keeps his velocity, his collision box, the
// grip's line and the flags the rest of the run reads. Each tick of a run he
// runs right at the run speed, rises while the jump is held, falls under
// gravity and swings around the anchor while he hangs on the grip. The
// terrain lands him on rocks through `collide` and lets him walk off through
// `uncollide`; obstacles knock him into a tumble; Benny's surf carries him.
class Hero : public Object {
public:
    // The collision box, design units (the figure's 30 x 100 drawn at 1.2).
    static constexpr double BOX_WIDTH = 36;
    static constexpr double BOX_HEIGHT = 120;
    static constexpr double START_SPEED_Y = -16;  // at the start of a run, design units per base step
    // `nextY` when no landing height waits for the next update.
    static constexpr int NO_NEXT_Y = INT_MAX;
    static constexpr int STOP_FALL_RELEASES = 5;  // touch releases that end a tumble

    static Hero& instance();

    // Into a new run: airborne at screen y (0.4 of the screen height for -1),
    // just left of the screen, falling from a small hop.
    void init(double y = -1);
    // The run is over: tumbling ended, the tumble hint removed.
    void reset();
    // Once per tick of a run (first of all) and in the menu's opening.
    void update();
    // Once per tick after the camera: the rope step of the swing and the line.
    void updateJoinLine();

    // The jump control pressed and released.
    void jump();
    void stopJump();
    // The grip control: asks the terrain for an anchor in reach.
    void shootGraplin();
    // Hangs him on the grip at a world point.
    void createAnchor(Point p);
    // Lets go of the grip (nothing if not gripping).
    void breakJoin();

    // Landing on a rock, and leaving it (walking off its end or rising above it).
    void collide(Rock& rock);
    void uncollide(Rock& rock);

    // The tumble: started by a bad landing or an obstacle, ended by touch releases.
    void startFall();
    void tryStopFall();
    // The tumble's hint to tap him up: shown for young players while he tumbles.
    void showFallHint(bool show);

    // Benny's surf form carries him (true) or lets him go (false); ending a
    // surf that is not on changes nothing.
    void setOnSurf(bool on);
    // Back from far above after a continue (with Benny), or at a bought start (without).
    void beginRescue(bool benny = true);
    // The arm aims at the anchor (true) or hangs as posed (false).
    void setRotateArm(bool aim);
    // Puts on the current costume and bakes the figure again.
    void changeCostume();

    double x() const;
    void setX(double v);
    double y() const;
    void setY(double v);
    double rotation() const;
    void setRotation(double degrees);
    // The figure's drawn height.
    double height() const;
    const std::shared_ptr<Animation>& animation() const { return _animation; }
    std::shared_ptr<DisplayObject> clip() const;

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
    bool isJumping() const { return _up; }
    bool join() const { return _join; }
    bool fall() const { return _fall; }
    bool onSurf() const { return _onSurf; }
    bool ingame() const { return _ingame; }
    // Jump presses since the last landing or grip.
    int jumpCount() const { return _jump; }
    // Below the world's lower border: lost, and a little lower, past saving.
    bool isAlmostDead() const;
    bool isDead() const;

    const Point& joinPoint() const { return _joinPoint; }
    Rock* currentRock() const { return _currentRock; }
    const std::shared_ptr<Bitmap>& laser() const { return _laser; }
    const std::shared_ptr<Bitmap>& fallHint() const { return _fallHint; }

private:
    Hero();
    void sizeBox();
    void computeUpgrades();
    void holdAtStart();
    void chooseSequence(double vy);
    void gripFromRock();
    void markAnchor(const Point& p);

    std::shared_ptr<Animation> _animation;
    std::shared_ptr<Bitmap> _laser;
    std::shared_ptr<Bitmap> _fallHint;
    std::shared_ptr<BitmapData> _smoke;
    std::shared_ptr<BitmapData> _smallRock;
    bool _collide = false;
    bool _up = false;
    int _upCount = -1;
    int _jump = 0;
    double _jumpReducer = 1.4;
    double _surfSpeedY = 0;
    bool _fall = false;
    int _stopFallCount = 0;
    bool _join = false;
    bool _onSurf = false;
    bool _ingame = false;
    Point _joinPoint;
    double _gripDist = 0;
    Point _lastPos;
    double _laserWidth = 0;
    double _laserTime = 0;
    Point _screenPos;  // where he was last seen on the screen, for the rescue's smoke
    Rock* _currentRock = nullptr;
};

}  // namespace tivela
