/*
 * Moves the world container opposite to the camera, whose position is read back from that
 * container. Each `update` advances the target, eases the height, applies the bottom limit, places
 * the container and then reports the scroll. `setPos` and `goTo` only change the target, so their
 * effect shows at the next `update`.
 */
#include "tools/GameCamera.hpp"

#include <cmath>
#include <cstdlib>

#include "tools/Ease.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr double TARGET_AT_WIDTH = 1.0 / 7;  // the target's place on the screen, of the width
constexpr double EASE_BASE = 0.1;  // share of the vertical gap closed per tick, and its growth
constexpr double EASE_GROWTH = 0.2;
constexpr double EASE_GAP = 30;  // design units

}  // namespace

GameCamera& GameCamera::instance() {
    static GameCamera camera;
    return camera;
}

GameCamera::GameCamera() : _world(std::make_shared<Sprite>()) { _world->disableMouse(); }

void GameCamera::reset() {
    _world->setX(0);
    _world->setY(0);
    xG = 0;
    yG = 0;
}

// A fresh object replaces the target, so a tween still running on the old one no longer steers the
// camera.
void GameCamera::setPos(double x, double y) {
    auto target = std::make_shared<DisplayObject>();
    target->setX(x == -1 ? 0 : x);
    target->setY(y);
    _target = std::move(target);
}

void GameCamera::goTo(double y, double) {
    if (_target) Tween::to(_target, GO_TO_SECONDS, TweenVars().set("y", y).ease(Ease::sineOut));
}

void GameCamera::goTo(std::string_view change, double) {
    if (_target) Tween::to(_target, GO_TO_SECONDS, TweenVars().set("y", change).ease(Ease::sineOut));
}

void GameCamera::setCameraY(double y) {
    // Cut to whole units and used for the container too, so `yG` and the container's y agree.
    yG = static_cast<int>(-y);
    _world->setY(yG);
}

void GameCamera::update(double step) {
    if (!_target) return;
    if (step != 0 && _target.get() != _heroFigure) _target->setX(_target->x() + step);
    const double cameraX = _target->x() - Root::WIDTH * TARGET_AT_WIDTH;

    const int cur = static_cast<int>(y());
    const int want = static_cast<int>(_target->y() - Root::HEIGHT / 2.0);
    const double gap = cur - want;
    // The share grows with the gap: at scale 1 a gap of 60 gives 0.1 + 0.2 * 60 / 30 = 0.5, so the
    // camera moves 30.
    const double k = EASE_BASE + EASE_GROWTH * std::abs(gap) / (EASE_GAP * Root::SCALE);
    setCameraY(cur - k * gap);
    // Tests the gap from before the easing step and overrides that step.
    if (std::abs(gap) > SNAP_DISTANCE * Root::SCALE) setCameraY(want);
    const double lowest = _boundRect.bottom() - Root::HEIGHT - BOTTOM_MARGIN * Root::SCALE;
    // Applied last, so neither easing nor snapping can take the view below the limit.
    if (y() > lowest) setCameraY(lowest);

    // Only `xG` loses the fraction; the container keeps it, and the conversions read the
    // container.
    xG = static_cast<int>(-cameraX);
    _world->setX(-cameraX);
    // Measured from the last update, not from a reset in between: a new run
    // far to the left tells the background where the view now is.
    _scrolled = cameraX < _lastX - Root::WIDTH ? -cameraX : cameraX - _lastX;
    _lastX = cameraX;
    if (_onScroll) _onScroll({_scrolled});
}

void GameCamera::screenToWorld(Point& p) const {
    p.x += x();
    p.y += y();
}

Point GameCamera::getWorldToScreen(Point p) const { return {p.x - x(), p.y - y()}; }

// The reference is to a member that the next call overwrites; copy it to keep two results.
const Point& GameCamera::getWorldToScreenFast(Point p) {
    _screenPos = getWorldToScreen(p);
    return _screenPos;
}

// The box is shifted by the camera position and compared with a screen rectangle at the origin.
bool GameCamera::isInScreen(const DisplayObject& o) const {
    Rectangle box = o.boundsIn(o.contentMatrix());
    box.x -= x();
    box.y -= y();
    return box.intersects({0, 0, static_cast<double>(Root::WIDTH), static_cast<double>(Root::HEIGHT)});
}

int GameCamera::centerY() const { return static_cast<int>(y() + Root::HEIGHT / 2.0); }

Point GameCamera::offset() const { return {Root::WIDTH * TARGET_AT_WIDTH, Root::HEIGHT / 2.0}; }

void GameCamera::addChild(std::shared_ptr<DisplayObject> object) { _world->addChild(std::move(object)); }

}  // namespace tivela
