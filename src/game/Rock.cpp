#include "game/Rock.hpp"

#include <algorithm>

#include "collision/CollisionManager.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "tools/GameCamera.hpp"

namespace tivela {

namespace {

constexpr double PARKED = -100;  // where a free rock waits, screen pixels
constexpr double REACH_RIGHT_OF_HERO = 100;  // strips join the list this far right of the hero, design units
constexpr double DEFERRED_LANDING = 75;  // a hero higher above the top line is placed at his next update
constexpr double HERO_AT_WIDTH = 1.0 / 7;  // the hero's place on the screen, of the width

}  // namespace

Rock::Rock(const Drawing& drawing, int type, bool solid, FreeList& freeList)
    : _type(type),
      _collision(solid),
      _poolList(&freeList),
      _cObject(CollisionManager::instance().create(0, STRIP_HEIGHT * Root::SCALE)) {
    _cObject->data = this;
    setSmoothing(true);
    disableMouse();
    setData(drawing);
    reset();
}

void Rock::setData(const Drawing& drawing) {
    setBitmapData(drawing.bmp);
    setScaleX(drawing.scaleX);
    setScaleY(drawing.scaleY);
    _offsetY = static_cast<int>(drawing.offsetY);
    _width = drawing.bmp ? static_cast<int>(drawing.bmp->width() * drawing.scaleX) : 0;
    _height = drawing.bmp ? static_cast<int>(drawing.bmp->height() * drawing.scaleY) : 0;
    _cObject->width = _width;
}

void Rock::init(double x, double y) {
    _x = static_cast<int>(x);
    const int top = static_cast<int>(y);
    _y = top + _offsetY;
    _cObject->x = _x;
    _cObject->y = top;
    setVisible(true);
    _activated = true;
    _collide = false;
}

void Rock::reset() {
    setX(PARKED);
    setY(PARKED);
    setVisible(false);
    leaveWorld();
    if (_activated && std::find(_poolList->begin(), _poolList->end(), this) == _poolList->end())
        _poolList->push_back(this);
    _activated = false;
}

// A rock taken out of the world no longer carries the hero nor waits in the
// collision list at its old place.
void Rock::leaveWorld() {
    _cObject->setActive(false);
    if (!_collide) return;
    _collide = false;
    Hero::instance().uncollide(*this);
}

bool Rock::update() {
    Hero& hero = Hero::instance();
    const int top = topLine();
    const bool walkedOff = hero.x() > _cObject->right();
    const bool leftUpward = top - hero.y() > static_cast<int>(HERO_ABOVE_TOP * Root::SCALE);
    if (_collide && (walkedOff || leftUpward)) {
        _collide = false;
        hero.uncollide(*this);
    }

    const GameCamera& camera = GameCamera::instance();
    const double screenX = _x - camera.x();
    const double screenY = _y - camera.y();
    setX(screenX);
    setY(screenY);
    if (screenX < -_width) {
        _cObject->setActive(false);
        return false;
    }
    const bool onScreen =
        screenX < Root::WIDTH && screenX + _width > 0 && screenY < Root::HEIGHT && screenY + _height > 0;
    setVisible(onScreen);
    if (!onScreen) return true;

    // Near the hero (who runs at a seventh of the width), below him, and only
    // while he can land at all.
    const bool reached = screenX < Root::WIDTH * HERO_AT_WIDTH + REACH_RIGHT_OF_HERO * Root::SCALE;
    if (_collision && reached && _y > hero.y() && screenY < Root::HEIGHT && !hero.join() && !hero.onSurf())
        _cObject->setActive(true);
    return true;
}

void Rock::collide(Object& o) {
    Hero& hero = Hero::instance();
    if (&o != &hero) return;
    const Rectangle& box = hero.rect;
    // The box's left edge (world) against the rock's screen x: every overlap
    // passes once the camera is further right than the box is wide.
    const bool landing = box.bottom() < _cObject->bottom() && !_collide && !hero.join() && !hero.onSurf() &&
                         box.x > x() && hero.speed.y > 0;
    if (!landing) return;
    _collide = true;
    MissionManager& missions = MissionManager::instance();
    missions.resetType("run", "fall");
    missions.resetType("run", "jump");
    missions.updateType("collide", "rock", -1);
    hero.collide(*this);
    const int top = topLine();
    const int standing = top - static_cast<int>(HERO_ABOVE_TOP * Root::SCALE);
    if (top - hero.y() > static_cast<int>(DEFERRED_LANDING * Root::SCALE)) hero.nextY = standing;
    else hero.setY(standing);
    hero.speed.y = 0;
}

}  // namespace tivela
