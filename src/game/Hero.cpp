/*
 * Moves the hero through a run: update turns the jump, surf, ground and swing states into a
 * velocity, moves the figure by it and picks the animation sequence. On a swing, updateJoinLine
 * then pulls the moved figure back onto a circle around the anchor and measures the velocity that
 * the next update starts from, so it belongs after update in a tick. Input arrives through jump,
 * stopJump, shootGraplin and tryStopFall, and rocks report through collide and uncollide. The
 * flags _up, _collide, _join, _fall and _onSurf are shared by nearly all of this, and init has to
 * set them up before a run.
 */
#include "game/Hero.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "game/Benny.hpp"
#include "game/HeroAnimationSetup.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "game/Plant.hpp"
#include "game/Tricks.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/DustManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "tools/Animation.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr double START_SCREEN_Y = 0.4;  // of the screen height
constexpr double LOST_MARGIN = 50;      // below the lower border, design units

// Design units per base step, and milliseconds.
constexpr double JUMP_LIFT = 25;
constexpr int JUMP_LIFT_MS = 150;
constexpr int JUMP_RELEASED_MS = 30;
constexpr double GRAVITY = 1.4;
constexpr double MAX_FALL = 30;
constexpr double MAX_SURF_FALL = 25;
constexpr double GRIP_PUSH = 4;            // the swing starts this much faster than the run
constexpr double GRIP_AIM_ABOVE_FEET = 60;  // the grip aims from this high above the figure's bottom
constexpr double GRIP_RETRY_SECONDS = 0.1;  // from a rock: jump, then grip again
constexpr double LINE_SHORTER = 40;         // the line stops short of the hand
constexpr double HAND_LENGTH = 40;          // the line starts this far along the arm (times the bake scale)
constexpr double LINE_GROWTH_STEPS = 6;
constexpr double BODY_TURN = 0.05;  // of the way to the line's angle, per tick
constexpr int SWING_FRAMES = 30;
constexpr double START_HOLD_BELOW = 40;  // the first metres: never lower than this below the ground line
constexpr double START_HOLD_AT = 65;
constexpr double LAND_MIN_ROTATION = -45;  // a landing outside this range tumbles
constexpr double LAND_MAX_ROTATION = 75;
constexpr int FALL_HINT_BELOW_LEVEL = 5;
constexpr double FALL_HINT_SCALE = 1.5;
constexpr double FALL_HINT_RIGHT = 5;
constexpr double FALL_HINT_TOP = 50;
constexpr double RESCUE_UP = 1940;
constexpr double RESCUE_BACK_DOWN = 60;
// The choice of jump sequences by vertical speed, design units per base step.
constexpr double FALLING_FAST = 8;
constexpr double RISING = -5;
constexpr double LEG_PACE = 0.3;      // frames per base step standing still
constexpr double LEG_PACE_SPEED = 50;  // plus one frame per this much speed
constexpr double JUMP_UP_FROM = -60;   // "jumpUp" follows the body's rotation over this range
constexpr double JUMP_UP_RANGE = 140;

constexpr double FEET_DUST_BEHIND = 30;  // design units from his position
constexpr double FEET_DUST_BELOW = 40;
constexpr int ANCHOR_BURST = 6;
constexpr double ANCHOR_BURST_SECONDS = 0.5;
constexpr int RESCUE_COVER = 20;
constexpr int RESCUE_LAST_SEEN = 15;
constexpr double RESCUE_SMOKE_SECONDS = 1;

constexpr int SOUND_CHANNEL = 2;
constexpr int LAND_CHANNEL = 0;
constexpr double JUMP_VOLUME = 0.2;

constexpr std::string_view RUN = "run";
constexpr std::string_view JUMP_DOWN = "jumpDown";
constexpr std::string_view JUMP_TRANSITION = "jumpTransition";
constexpr std::string_view DOUBLE_JUMP_TRANSITION = "doubleJumpTransition";
constexpr std::string_view JUMP_UP = "jumpUp";
constexpr std::string_view DOUBLE_JUMP_UP = "doubleJumpUp";
constexpr std::string_view JOIN = "join";
constexpr std::string_view FALL = "fall";
constexpr std::string_view ON_SURF = "onSurf";

const AssetRegistry::Declaration heroParts[]{{"GripLaserAsset", {}}, {"FallHintAsset", {}}};

// Missing art gives an empty bitmap instead of null, so the line and the hint can be used without
// checks.
std::shared_ptr<Bitmap> drawnAt(std::string_view asset, double scale) {
    std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create(asset);
    if (!art) return std::make_shared<Bitmap>();
    auto bitmap = Root::convertToBmpWithScale(art, scale, scale);
    bitmap->setSmoothing(true);
    bitmap->disableMouse();
    return bitmap;
}

double degrees(double radians) { return radians * 180 / M_PI; }

}  // namespace

Hero& Hero::instance() {
    static Hero hero;
    return hero;
}

Hero::Hero()
    : _animation(HeroAnimationSetup::create(*GameCamera::instance().world())),
      _laser(drawnAt("GripLaserAsset", HeroAnimationSetup::BAKE_SCALE * Root::SCALE)),
      _fallHint(drawnAt("FallHintAsset", FALL_HINT_SCALE * Root::SCALE)),
      _smoke(Particle::picture(Particle::SMOKE)),
      _smallRock(Particle::picture(Particle::SMALL_ROCK)) {
    _laser->setAlpha(0);
    // The camera gets a raw pointer, which holds because _animation is not replaced later in this
    // code; even a costume change works on the same object.
    GameCamera::instance().setHeroFigure(_animation.get());
    sizeBox();
}

void Hero::sizeBox() {
    rect.width = BOX_WIDTH * Root::SCALE;
    rect.height = BOX_HEIGHT * Root::SCALE;
}

// Update works with these copies, so a changed upgrade has no effect on the jump or the surf until
// this runs again, as it does in init.
void Hero::computeUpgrades() {
    _jumpReducer = Upgrades::jumpReducer();
    _surfSpeedY = Upgrades::surfSpeedY();
}

// Position and rotation live in the figure alone; the hero keeps no second copy that could drift
// from it.
double Hero::x() const { return _animation->x(); }
void Hero::setX(double v) { _animation->setX(v); }
double Hero::y() const { return _animation->y(); }
void Hero::setY(double v) { _animation->setY(v); }
double Hero::rotation() const { return _animation->rotation(); }
void Hero::setRotation(double degrees) { _animation->setRotation(degrees); }
double Hero::height() const { return _animation->height(); }
std::shared_ptr<DisplayObject> Hero::clip() const { return _animation; }

void Hero::init(double y) {
    sizeBox();  // the screen may have changed since the hero was made
    Tricks::reset();
    speed.y = START_SPEED_Y * Root::SCALE;
    const GameCamera& camera = GameCamera::instance();
    _animation->setVisible(true);
    setX(camera.x() - _animation->width());
    // A y of -1 stands for the default height, 0.4 of the screen; other values are pixels below
    // the camera's top edge.
    setY(camera.y() + (y == -1 ? START_SCREEN_Y * Root::HEIGHT : y));
    nextY = NO_NEXT_Y;
    _up = false;
    _collide = false;
    _upCount = -1;
    _jump = 0;  // a run that starts from the rescue entrance must be able to jump
    _currentRock = nullptr;
    _laser->setAlpha(0);
    // The line hangs on the display root, not in the camera's world, which is why updateJoinLine
    // adds the camera offset to its position.
    Root::addChild(_laser);
    _ingame = true;
    showFallHint(false);
    _fall = false;
    breakJoin();
    _animation->setSequence(JUMP_DOWN);
    computeUpgrades();
}

void Hero::reset() {
    _fall = false;
    showFallHint(false);
    _ingame = false;
}

// Between this bound and the one in isDead he still moves and falls, but jump and shootGraplin
// refuse and update breaks a swing.
bool Hero::isAlmostDead() const { return y() > RockManager::BOUND; }

bool Hero::isDead() const { return y() > RockManager::BOUND + LOST_MARGIN * Root::SCALE; }

void Hero::update() {
    if (isDead()) return;
    const double s = Root::SCALE;
    holdAtStart();
    // A height left here is applied once, before this tick's movement, and then cleared so that it
    // cannot pin him in later ticks.
    if (nextY != NO_NEXT_Y) {
        setY(nextY);
        nextY = NO_NEXT_Y;
    }
    // A swing ends by itself once he has passed the anchor and starts to swing back to the left.
    if (_join && speed.x < 0 && x() > _joinPoint.x) breakJoin();

    double vy = speed.y;
    if (_up) {
        if (_onSurf) {
            vy = _surfSpeedY;
        } else {
            // The lift replaces the vertical speed for the first 150 ms of a held jump, weakening
            // by the reducer as the count grows. After that _up may stay set, but only gravity
            // acts.
            _upCount += Root::TIMELAP;
            if (_upCount < JUMP_LIFT_MS) {
                _collide = false;
                vy = -(JUMP_LIFT - _jumpReducer * _upCount / Root::TIMELAP_CONST) * s;
            }
        }
    }
    // The limit is tested before gravity is added, so the speed can pass it by one step: at scale
    // 1 and a full base step, 29.9 becomes 31.3 and then stays. Standing on a rock adds nothing.
    if (vy < MAX_FALL * s && !_collide && !(_onSurf && vy > MAX_SURF_FALL * s))
        vy += GRAVITY * s * Root::TIMELAP_SCALE;
    if (isAlmostDead()) breakJoin();
    // Only free fall during a run counts, in hundredths of a design unit: a fall of 20 units per
    // base step reports -0.2 a tick.
    if (vy > 0 && !_onSurf && !_join && _ingame)
        MissionManager::instance().update(MissionList::R_FALL, -vy / (100 * s));
    // The breaks above come first, so a swing that ended in this tick is already back at run speed
    // here. While swinging, the speed measured by updateJoinLine is kept.
    if (!_join) speed.x = RunParam::speed;
    speed.y = vy;

    setX(x() + speed.x * Root::TIMELAP_SCALE);
    setY(y() + speed.y * Root::TIMELAP_SCALE);
    const GameCamera& camera = GameCamera::instance();
    // Kept for beginRescue. Update returns early once he is dead, so this stays at the last place
    // he was moved to.
    _screenPos = {x() - camera.x(), y() - camera.y()};
    chooseSequence(vy);
    if (_collide) DustManager::instance().showFeetDust(x() - FEET_DUST_BEHIND * s, y() + FEET_DUST_BELOW * s);
}

// In the first metres of a run he cannot fall below the ground line.
void Hero::holdAtStart() {
    const double s = Root::SCALE;
    const bool held = RunParam::distance < Player::startDistance();
    // Past the limit of 40 units above the ground line he is set to 65 above it, which leaves him
    // 25 units to fall before the hold acts again.
    if (!held || y() <= RockManager::BASE_Y - START_HOLD_BELOW * s) return;
    breakJoin();
    setY(RockManager::BASE_Y - START_HOLD_AT * s);
}

void Hero::chooseSequence(double vy) {
    const double s = Root::SCALE;
    Animation& figure = *_animation;
    const std::string_view current = figure.sequence();
    // Starting from the current sequence means that speeds no branch covers change nothing: at 6
    // units per base step downward he keeps what he is showing.
    std::string_view choice = current;
    if (_onSurf) {
        choice = ON_SURF;
    } else if (!_fall && !_join) {
        if (!_collide && Tricks::notPerforming() && current.find("trick") == std::string_view::npos) {
            const bool second = _jump == 2;
            // A transition that is already showing is not cut off by a fast fall.
            if (vy > FALLING_FAST * s && current != JUMP_TRANSITION && current != DOUBLE_JUMP_TRANSITION)
                choice = JUMP_DOWN;
            if (vy < RISING * s) choice = second ? DOUBLE_JUMP_UP : JUMP_UP;
            else if (vy <= 0 && current != JUMP_DOWN)
                choice = second ? DOUBLE_JUMP_TRANSITION : JUMP_TRANSITION;
        }
        if (vy == 0 && _jump == 0) choice = RUN;
    } else {
        if (_join) choice = JOIN;
        if (_fall) choice = FALL;
    }
    // Ground contact overrides the choices above, except for a tumble or the surf.
    if (_collide && !_fall && !_onSurf) choice = RUN;
    figure.setSequence(choice);

    if (_join) return;  // the swing shows its frame by the line's angle
    if (choice == JUMP_UP) {
        // Rotation -60 gives frame 0 and 10 gives 30 * 70 / 140 = 15. At 80 the result is 30, one
        // past the last frame, hence the clamp.
        const int frame = static_cast<int>(SWING_FRAMES * (rotation() - JUMP_UP_FROM) / JUMP_UP_RANGE);
        figure.setIndex(std::clamp(frame, 0, SWING_FRAMES - 1));
        return;
    }
    // At a speed of 25 design units this is 0.3 + 25 / 50 = 0.8 frames.
    figure.update(LEG_PACE + speed.x / (LEG_PACE_SPEED * s));
}

void Hero::jump() {
    if (isAlmostDead()) return;
    // On the surf there is no jump to count: _up alone makes update apply the surf's vertical
    // speed until stopJump clears it.
    if (_onSurf) {
        _up = true;
        _upCount = -1;
        return;
    }
    // One press gives one lift: _up has to be cleared by a release, a landing or a grip before the
    // next jump.
    if (_up || _fall) return;
    breakJoin();
    MissionManager& missions = MissionManager::instance();
    missions.updateType("collide", "jump", -1);
    missions.resetType("run", "jump");
    missions.resetType("run", "fall");
    // The second jump of a double jump only while Benny accompanies the hero.
    if (_jump == 0 || (_jump == 1 && Benny::instance().activated())) {
        _upCount = 0;
        _up = true;
        Tricks::reset(false);
        SoundManager& sound = SoundManager::instance();
        sound.stopSound(SOUND_CHANNEL);
        sound.playFX(_jump == 0 ? "jump" : "djump", SOUND_CHANNEL, false, JUMP_VOLUME);
        DustManager& dust = DustManager::instance();
        if (_jump != 0) dust.showDoubleJumpDust(Point{x(), y()});
        else if (_collide) dust.showJumpDust(Point{x(), y()});
        ++RunStats::current.jumps;
    }
    // Refused presses count too, so a press in the air without Benny uses up the second jump until
    // a landing, a new grip or init sets the count back to zero.
    ++_jump;
}

// Letting go while rising drops the upward speed to zero at once, so the length of the press sets
// the height of the jump. A swing keeps its speed.
void Hero::stopJump() {
    if (!_up) return;
    _up = false;
    _upCount = JUMP_RELEASED_MS;
    if (!_join && speed.y < 0) speed.y = 0;
}

void Hero::shootGraplin() {
    if (_join || _fall || _onSurf || isAlmostDead()) return;
    const GameCamera& camera = GameCamera::instance();
    // The search works in screen coordinates, hence the camera is subtracted here and the found
    // point is turned back into world coordinates below.
    const std::optional<Point> anchor = RockManager::instance().getBestPoint(
        x() - camera.x(), y() - camera.y() + height() - GRIP_AIM_ABOVE_FEET * Root::SCALE);
    // Checked before the jump from a rock, so he does not leave the ground when there is nothing
    // to grip.
    if (!anchor) return;
    if (_collide) {
        gripFromRock();
        return;
    }
    Point p = *anchor;
    camera.screenToWorld(p);
    if (p.x == x() && p.y == y()) return;  // no direction to swing in
    Tricks::reset(false);
    SoundManager::instance().playFX("anchor", SOUND_CHANNEL);
    breakJoin();
    _laser->setAlpha(1);
    _collide = false;
    // With the count at zero, a jump out of the swing is a first jump again and needs no Benny.
    // Clearing _up keeps a running lift from overwriting the swing's speed.
    _jump = 0;
    _up = false;
    createAnchor(p);
}

// Chips and dust where the grip bites, held on the screen point as the camera moves.
void Hero::markAnchor(const Point& p) {
    const Point screen = GameCamera::instance().getWorldToScreen(p);
    Particle::Settings bite;
    bite.xRange = screen.x;
    bite.yRange = screen.y;
    bite.scaleRange = {0.25, 0.5};
    bite.powerRange = {2, 5};
    bite.update = &Particle::updateFireworkCamera;
    Particle::create(_smallRock, ANCHOR_BURST, ANCHOR_BURST_SECONDS, bite);
    // Set only now, so the alpha range applies to the dust and not to the chips created above.
    bite.alphaRange = {0.75, 1};
    Particle::create(_smoke, ANCHOR_BURST, ANCHOR_BURST_SECONDS, bite);
}

// Standing, he jumps first and aims again from where the jump takes him.
void Hero::gripFromRock() {
    // The later call runs all of shootGraplin's checks again and looks for a new anchor, so the
    // one found now is not kept.
    jump();
    Tween::delayedCall(GRIP_RETRY_SECONDS, Callback::of<&Hero::shootGraplin>(this));
}

void Hero::createAnchor(Point p) {
    MissionManager& missions = MissionManager::instance();
    missions.reset(MissionList::R_NO_GRIP_NO_SURF);
    missions.reset(MissionList::R_NO_GRIP);
    _joinPoint = p;
    // The arm is aimed first because its position is read just below to find the hand.
    _animation->rotateArm(_joinPoint);
    const Point position{x(), y()};
    const Point& arm = _animation->getArmPos();
    const Point hand{position.x + arm.x, position.y + arm.y};
    // Two lengths: the circle's radius runs from the figure's position, the drawn line from the
    // hand.
    _gripDist = MathUtils::getDistance(p, position);
    _laserWidth = MathUtils::getDistance(p, hand) - LINE_SHORTER * Root::SCALE;
    _laserTime = 0;
    _laser->setWidth(0);
    _laser->setRotation(degrees(std::atan2(p.y - hand.y, p.x - hand.x)));
    if (_gripDist > 0) {
        // Swapping the two distances gives a speed at right angles to the line. For an anchor 300
        // to the right and 400 up, the distance is 500; with a total of 25 the push is 0.05,
        // giving 20 to the right and 15 down. The absolute values make each swing start rightward
        // and downward.
        const double push = (RunParam::speed + GRIP_PUSH * Root::SCALE) / _gripDist;
        speed.x = std::abs((p.y - position.y) * push);
        speed.y = std::abs((p.x - position.x) * push);
    }
    // The first measurement in updateJoinLine starts from here; an old value would give a huge
    // jump in speed.
    _lastPos = position;
    _join = true;
    ++RunStats::current.grips;
    markAnchor(p);
}

void Hero::updateJoinLine() {
    if (!_join) return;
    const double s = Root::SCALE;
    // Reaches full length after six base steps.
    _laserTime = std::min(1.0, _laserTime + Root::TIMELAP_SCALE / LINE_GROWTH_STEPS);
    _laser->setWidth(_laserTime * _laserWidth);

    // Back on the circle around the anchor.
    const double dx = x() - _joinPoint.x, dy = y() - _joinPoint.y;
    const double distance = std::hypot(dx, dy);
    // Update moved him in a straight line, which leaves the circle. Scaling the offset back to the
    // radius keeps the direction; exactly on the anchor there is none, so he stays put.
    if (distance > 0) {
        setX(_joinPoint.x + dx / distance * _gripDist);
        setY(_joinPoint.y + dy / distance * _gripDist);
    }

    const Point& arm = _animation->getArmPos();
    const double along = MathUtils::degreeToRad(_animation->armRotation());
    const double handLength = HAND_LENGTH * s * HeroAnimationSetup::BAKE_SCALE;
    const Point start{x() + arm.x + handLength * std::cos(along), y() + arm.y + handLength * std::sin(along)};
    const double lineAngle = degrees(std::atan2(_joinPoint.y - start.y, _joinPoint.x - start.x));
    _laser->setRotation(lineAngle);
    _laser->setX(start.x + GameCamera::xG);
    _laser->setY(start.y + GameCamera::yG);

    // Speed is taken from the corrected path, so the circle bends it and gravity in the next
    // update makes a pendulum. A tick without time would divide by zero and keeps the old speed.
    if (Root::TIMELAP_SCALE > 0) {
        speed.x = (x() - _lastPos.x) / Root::TIMELAP_SCALE;
        speed.y = (y() - _lastPos.y) / Root::TIMELAP_SCALE;
    }
    // A line straight up is at -90 degrees and aims the body at 0; one at -45 aims it at 45, so
    // from upright the first turn is 2.25 degrees.
    setRotation(rotation() + BODY_TURN * (lineAngle + 90 - rotation()));
    // Straight up gives frame 15. Positive angles, with the anchor below the hand, are clamped to
    // frame 0.
    const int frame = static_cast<int>(-lineAngle / 180 * SWING_FRAMES);
    _animation->setIndex(std::clamp(frame, 0, SWING_FRAMES - 1));
    _lastPos = {x(), y()};
}

// Does nothing without a swing, so callers need not check. The speed is left alone: the vertical
// part carries on, and the next update sets the horizontal part to run speed.
void Hero::breakJoin() {
    if (!_join) return;
    _laser->setAlpha(0);
    _join = false;
    _animation->stopRotation();
    MissionManager& missions = MissionManager::instance();
    missions.resetType("run", "fall");
    missions.resetType("run", "swing");
}

void Hero::setRotateArm(bool aim) {
    if (aim) _animation->rotateArm(_joinPoint);
    else _animation->stopRotation();
}

void Hero::collide(Rock& rock) {
    // Noted even when he already stands, so that leaving the previous rock cannot lift him off
    // this one.
    _currentRock = &rock;
    if (_collide) return;
    const std::string_view current = _animation->sequence();
    if (current == JUMP_DOWN || current == JUMP_TRANSITION) {
        DustManager::instance().showJumpDust(Point{x(), y()});
        SoundManager::instance().playFX("land", LAND_CHANNEL);
    }
    _jump = 0;
    _collide = true;
    _up = false;
    // Read before the rotation is cleared. Both limits are excluded: landing at exactly 75 degrees
    // tumbles, at 74 he runs on.
    const double r = rotation();
    if (!(r > LAND_MIN_ROTATION && r < LAND_MAX_ROTATION)) startFall();
    setRotation(0);
    Tricks::reset();
    _animation->setSequence(RUN);
    breakJoin();
}

void Hero::uncollide(Rock& rock) {
    if (&rock == _currentRock) _collide = false;
}

// While _fall is set, jump and shootGraplin refuse; only enough calls to tryStopFall, a rescue,
// reset or init end it.
void Hero::startFall() {
    _stopFallCount = 0;
    _fall = true;
    breakJoin();
    setOnSurf(false);
    Benny::instance().release();
    MissionManager::instance().resetType("run", "benny");
    setRotation(0);
    if (Player::level < FALL_HINT_BELOW_LEVEL) showFallHint(true);
}

void Hero::tryStopFall() {
    if (!_fall) return;
    if (++_stopFallCount < STOP_FALL_RELEASES) return;
    _fall = false;
    showFallHint(false);
}

void Hero::showFallHint(bool show) {
    if (!show) {
        Root::removeChildSafe(_fallHint);
        return;
    }
    // Placed anew on each showing, because it depends on the current screen size.
    _fallHint->setX(Root::WIDTH - _fallHint->width() - FALL_HINT_RIGHT * Root::SCALE);
    _fallHint->setY(FALL_HINT_TOP * Root::SCALE);
    Root::addChild(_fallHint);
}

// The one way on and off the surf: ending a surf that is not on leaves the run speed alone.
void Hero::setOnSurf(bool on) {
    if (on == _onSurf) return;
    _onSurf = on;
    if (on) {
        _animation->setSequence(ON_SURF);
        RunParam::speed *= 2;
        breakJoin();
        MissionManager::instance().resetType("run", "jump");
        Tricks::reset();
        // Otherwise the rock he left would still hold back gravity in update.
        _collide = false;
    } else {
        RunParam::speed /= 2;
        _animation->setSequence(JUMP_DOWN);
    }
}

void Hero::beginRescue(bool benny) {
    const double s = Root::SCALE;
    // Comes first so that the doubled surf speed is halved before speed.x is taken from it below.
    setOnSurf(false);
    // The cover smoke is created at this height and he then drops 60 units, ending 1880 above
    // where he was.
    setY(y() - RESCUE_UP * s);
    Particle::Settings cover;
    cover.target = _animation.get();
    cover.scaleRange = {0.7, 1};
    cover.powerRange = {2, 4};
    cover.update = &Particle::updateSmoke;
    Particle::create(_smoke, RESCUE_COVER, RESCUE_SMOKE_SECONDS, cover);
    setY(y() + RESCUE_BACK_DOWN * s);
    _animation->setSequence(JUMP_DOWN);
    _fall = false;
    showFallHint(false);
    breakJoin();
    _up = false;
    Plant::resetForRescue();
    RockManager::instance().setRescueZone();
    // Where he was last seen on the screen, gone in a cloud.
    Particle::Settings gone;
    // Uses the stored screen position, since his own has already been moved up.
    gone.xRange = Particle::Range{_screenPos.x, _screenPos.x + width()};
    gone.yRange = Particle::Range{_screenPos.y, _screenPos.y + coHeight()};
    gone.scaleRange = {1, 2};
    gone.powerRange = {5, 8};
    gone.update = &Particle::updateSmoke;
    Particle::create(_smoke, RESCUE_LAST_SEEN, RESCUE_SMOKE_SECONDS, gone);
    if (benny) Benny::instance().collide(*this);
    speed.x = RunParam::speed;
    speed.y = START_SPEED_Y * s;
}

void Hero::changeCostume() { HeroAnimationSetup::dress(*_animation); }

}  // namespace tivela
