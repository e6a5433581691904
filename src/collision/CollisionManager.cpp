#include "collision/CollisionManager.hpp"

#include <cstdint>

#include "game/Hero.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

// An object's own movement per sub-step: its speed as a 32-bit integer, an
// eighth of it rounded down.
double eighth(double speed) { return static_cast<std::int32_t>(speed) >> 3; }

}  // namespace

CollisionManager& CollisionManager::instance() {
    // Never destroyed: rectangles held by other singletons and by the display
    // root leave the list as they die, whatever the order at exit.
    static CollisionManager& manager = *new CollisionManager;
    return manager;
}

std::unique_ptr<CollisionObject> CollisionManager::create(double width, double height) const {
    return std::make_unique<CollisionObject>(width, height);
}

void CollisionManager::add(CollisionObject& o) {
    if (o._added) return;
    o._prev = nullptr;
    o._next = _head;
    if (_head) _head->_prev = &o;
    _head = &o;
    o._added = true;
}

void CollisionManager::remove(CollisionObject& o) {
    if (!o._added) return;
    if (o._prev) o._prev->_next = o._next;
    else _head = o._next;
    if (o._next) o._next->_prev = o._prev;
    if (_following == &o) _following = o._next;
    o._prev = o._next = nullptr;
    o._added = false;
}

void CollisionManager::forget(CollisionObject& o) {
    remove(o);
    if (_current == &o) _current = nullptr;
}

void CollisionManager::update() {
    Hero& hero = Hero::instance();
    Rectangle& box = hero.rect;
    box.x = hero.x();
    box.y = hero.y() - BOX_HALF_HEIGHT * Root::SCALE;
    // The tick's movement in whole pixels; the box starts where the tick began.
    const int dx = static_cast<int>(hero.speed.x * Root::TIMELAP_SCALE);
    const int dy = static_cast<int>(hero.speed.y * Root::TIMELAP_SCALE);
    box.x -= dx;
    box.y -= dy;
    const int stepX = dx / SUB_STEPS;
    const int stepY = dy / SUB_STEPS;

    for (int step = 0; step < SUB_STEPS; ++step) {
        for (CollisionObject* o = _head; o; o = _following) {
            _following = o->_next;
            _current = o;
            if (o->data && box.intersects(*o)) o->data->collide(hero);
            if (_current && _benny && o->data && o->other && o->other->intersects(*o))
                o->data->collide(*_benny);
            if (!_current) continue;  // its owner let it go
            o->x += eighth(o->speed.x);
            o->y += eighth(o->speed.y);
        }
        box.x += stepX;
        box.y += stepY;
    }
    _current = _following = nullptr;
}

}  // namespace tivela
