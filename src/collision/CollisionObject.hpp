#pragma once

#include "base/Object.hpp"
#include "display/Point.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

class CollisionManager;

// A rectangle in world pixels that the hero's box (and Benny's) can touch.
// Its owner decides what a touch means in `collide`, sets the rectangle to
// its world position each tick, and keeps it in the collision list only while
// it can be touched (on screen, near the hero).
class CollisionObject : public Rectangle {
public:
    // What every owner offers. `o` is the hero's or Benny's single instance.
    // A contact may be reported once per sub-step of the pass, up to eight
    // times a tick: owners guard against repeats themselves.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void collide(Object& o) = 0;
        // Never called by the pass; owners that track a contact's end call it themselves.
        virtual void uncollide(Object&) {}
    };

    CollisionObject(double width, double height);
    ~CollisionObject();
    CollisionObject(const CollisionObject&) = delete;
    CollisionObject& operator=(const CollisionObject&) = delete;

    // Moved by the pass by (speed x >> 3, speed y >> 3) per sub-step.
    Point speed;
    Owner* data = nullptr;
    // A second box (Benny's) tested against this one; its overlap is a contact with Benny.
    const Rectangle* other = nullptr;

    bool added() const { return _added; }
    // True joins the collision list, false leaves it.
    void setActive(bool on);
    void destroy();

    CollisionObject* next() const { return _next; }
    CollisionObject* prev() const { return _prev; }

private:
    friend class CollisionManager;

    bool _added = false;
    CollisionObject* _next = nullptr;
    CollisionObject* _prev = nullptr;
};

}  // namespace tivela
