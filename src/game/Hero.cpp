#include "game/Hero.hpp"

#include "game/managers/RockManager.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

constexpr double START_SCREEN_Y = 0.4;  // of the screen height
constexpr double LOST_MARGIN = 50;      // below the lower border, design units

}  // namespace

Hero& Hero::instance() {
    static Hero hero;
    return hero;
}

Hero::Hero() : _clip(std::make_shared<DisplayObject>()) {
    _clip->disableMouse();
    sizeBox();
}

void Hero::sizeBox() {
    rect.width = BOX_WIDTH * Root::SCALE;
    rect.height = BOX_HEIGHT * Root::SCALE;
}

void Hero::init(double y) {
    sizeBox();  // the screen may have changed since the hero was made
    speed.y = START_SPEED_Y * Root::SCALE;
    const GameCamera& camera = GameCamera::instance();
    setX(camera.x() - _clip->width());
    setY(camera.y() + (y == -1 ? START_SCREEN_Y * Root::HEIGHT : y));
    nextY = NO_NEXT_Y;
    _collide = false;
    _fall = false;
    _currentRock = nullptr;
    breakJoin();
}

bool Hero::isAlmostDead() const { return y() > RockManager::BOUND; }

bool Hero::isDead() const { return y() > RockManager::BOUND + LOST_MARGIN * Root::SCALE; }

void Hero::createAnchor(Point p) {
    _joinPoint = p;
    _join = true;
}

void Hero::collide(Rock& rock) {
    _currentRock = &rock;
    if (_collide) return;
    _collide = true;
    setRotation(0);
    breakJoin();
}

void Hero::uncollide(Rock& rock) {
    if (&rock == _currentRock) _collide = false;
}

}  // namespace tivela
