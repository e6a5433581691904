#include "game/Tricks.hpp"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "game/Hero.hpp"
#include "game/Sparkle.hpp"
#include "game/MissionManager.hpp"
#include "game/Upgrades.hpp"
#include "models/MissionList.hpp"
#include "models/RunStats.hpp"
#include "tools/Animation.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

constexpr int FRONT = 1;  // the kinds of a completed flip, as `_lastFlip` keeps them
constexpr int BACK = -1;
constexpr double DIAGONAL_MIN = 0.4;  // |dx / dy| strictly between these: a diagonal segment
constexpr double DIAGONAL_MAX = 1.4;
constexpr double UNWIND_STEP = 2;   // degrees per base step back to upright once the jump is let go
constexpr double UPRIGHT_SNAP = 2;  // this close to upright the figure stands straight
// The turn credited on standing straight: a flip that unwinds to -2 still completes.
constexpr double UNWIND_PUSH = 4;
constexpr double LANDING_GRACE = 25;  // a flip this close to complete at a reset still counts
// A reset credits the flip only with the figure near upright, as a clean landing is.
constexpr double GRACE_MIN = -45;
constexpr double GRACE_MAX = 75;
// Each pose's sequence, named as the shop's item that owns it.
constexpr std::string_view TRICK_SEQUENCES[Tricks::TRICKS] = {"trick0", "trick1", "trick2", "trick3"};
constexpr std::string_view FLIP_SEQUENCE = "backFlip";  // the figure's turning pose, both ways
constexpr std::string_view FALL_SEQUENCE = "jumpDown";

// Gripping, surfing and tumbling leave no room for tricks.
bool busy(const Hero& hero) { return hero.join() || hero.onSurf() || hero.fall(); }

bool swipeActs(int dist) { return Root::convertPixelToCM(std::abs(dist)) > Tricks::SWIPE_CM; }

// Whole turns, cut toward zero: -360 is one back flip, 359 none yet.
int turns(double degrees) { return static_cast<int>(degrees / 360); }

}  // namespace

void Tricks::recordPoint(double x, double y) {
    if (busy(Hero::instance())) return;
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    const SwipePoint last = _lastPoint;
    _lastPoint = {px, py, Root::TIME, true};
    if (!last.set) return;  // a touch's first point
    if (Root::TIME - last.time > SWIPE_RESTART_MS) _dist = 0;
    // Positive: the finger moved left, or up.
    const int dx = last.x - px;
    const int dy = last.y - py;
    if (dx == 0 && dy == 0) return;

    // A segment with no vertical part is horizontal, however short.
    const double ratio = dy == 0 ? 0 : std::abs(static_cast<double>(dx) / dy);
    if (ratio > DIAGONAL_MIN && ratio < DIAGONAL_MAX) {
        _dir = DIR_DIAGONAL;
        _dist += static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        if (!swipeActs(_dist)) return;
        _dist = 0;
        // Only diagonals to the left strike a pose: down and left, or up and left.
        if (dx > 0) makeTrick(dy < 0 ? 2 : 3);
        return;
    }

    const int dir = std::abs(dx) > std::abs(dy) ? DIR_X : DIR_Y;
    if (dir != _dir) {
        _dir = dir;
        _dist = 0;
    }
    _dist += dir == DIR_X ? dx : dy;
    if (!swipeActs(_dist)) return;
    if (dir == DIR_X) startRotation(MathUtils::signOf(_dist));
    else makeTrick(_dist > 0 ? 1 : 0);
    _dist = 0;
}

void Tricks::startRotation(int direction) {
    if (!Upgrades::owned(direction == 1 ? "backFlip" : "frontFlip")) return;
    const Hero& hero = Hero::instance();
    if (hero.join() || hero.onSurf()) return;
    if (_rotating && MathUtils::signOf(_rotationStep) == -direction) return;
    // Positive turns clockwise: a front flip. One the other way is replaced at once.
    _rotationStep = -direction * Upgrades::spinStep();
    _rotation = 0;
    Animation& figure = *hero.animation();
    // A flip asked for in a trick pose waits: the pose holds the figure.
    if (figure.sequence().starts_with("trick")) return;
    figure.setSequence(FLIP_SEQUENCE);
    _rotating = true;
}

void Tricks::makeTrick(int n) {
    if (n < 0 || n >= TRICKS) return;
    const Hero& hero = Hero::instance();
    if (busy(hero) || !Upgrades::owned(TRICK_SEQUENCES[n])) return;
    if (!_trickSave[n]) launchSparkles(1);  // each pose pays once a jump
    _trickSave[n] = true;
    _currentTrick = n;
    Animation& figure = *hero.animation();
    if (figure.sequence() != TRICK_SEQUENCES[n]) _rotation = 0;
    figure.setSequence(TRICK_SEQUENCES[n]);
}

void Tricks::stopRotation() {
    // The touch is over: its next begin must not read as a swipe from here.
    _lastPoint.set = false;
    leavePose();
}

void Tricks::leavePose() {
    const Hero& hero = Hero::instance();
    if (hero.join() || hero.onSurf() || hero.onRock()) return;
    hero.animation()->setSequence(FALL_SEQUENCE);
}

void Tricks::update() {
    Hero& hero = Hero::instance();
    if (busy(hero)) return;
    const int r0 = static_cast<int>(_rotation);
    if (hero.isJumping() && _rotating) {
        const double turn = _rotationStep * Root::TIMELAP_SCALE;
        hero.setRotation(hero.rotation() + turn);
        _rotation += turn;
    } else if (const double r = hero.rotation(); r != 0) {
        // Back to upright the short way: the figure's angle is normalised, so past
        // its half a flip keeps turning and completes.
        const double turn = r > 0 ? -UNWIND_STEP * Root::TIMELAP_SCALE : UNWIND_STEP * Root::TIMELAP_SCALE;
        const double next = r + turn;
        _rotation += turn;
        // A long frame may carry the figure past upright: it stands straight there too.
        if (std::abs(next) <= UPRIGHT_SNAP || MathUtils::signOf(next) != MathUtils::signOf(r)) {
            hero.setRotation(0);
            _rotation += UNWIND_PUSH * MathUtils::signOf(_rotation);
        } else {
            hero.setRotation(next);
        }
    }
    countFlips(r0);
}

void Tricks::countFlips(int r0) {
    const int before = turns(r0);
    const int now = turns(_rotation);
    if (before > now) completeFlip(BACK);
    else if (before < now) completeFlip(FRONT);
}

void Tricks::completeFlip(int kind) {
    ++(kind == FRONT ? _frontFlip : _backFlip);
    MissionManager& missions = MissionManager::instance();
    if (kind == BACK && _backFlip == 2) missions.completeMission(MissionList::BACK_FLIP);
    if (_frontFlip > 0 && _backFlip > 0) missions.completeMission(MissionList::BACK_AND_FRONT_FLIP);
    // Every flip of the jump so far, one more for a change of direction, one more in a pose.
    const int points = _frontFlip + _backFlip + (_lastFlip == -kind ? 1 : 0) + (_currentTrick != 0 ? 1 : 0);
    launchSparkles(points);
    _lastFlip = kind;
    ++_runFlips;
    ++RunStats::current.flips;
}

void Tricks::reset(bool resetAngle) {
    _dist = 0;
    _dir = 0;
    _frontFlip = 0;
    _backFlip = 0;
    _trickSave.fill(false);
    _rotationStep = 0;
    Hero& hero = Hero::instance();
    const double r = hero.rotation();
    if (r > GRACE_MIN && r < GRACE_MAX) {
        const int r0 = static_cast<int>(_rotation);
        _rotation += LANDING_GRACE * MathUtils::signOf(_rotation);
        countFlips(r0);
    }
    if (resetAngle) hero.setRotation(0);
    _rotation = 0;
    _lastFlip = 0;
    _currentTrick = 0;
    _rotating = false;
    leavePose();
}

// Every sparkle the tricks pay goes through here (and is counted for the tests).
void Tricks::launchSparkles(int n) {
    _sparklesLaunched += n;
    Sparkle::launch(n);
}

}  // namespace tivela
