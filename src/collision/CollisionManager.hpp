#pragma once

#include <memory>

#include "base/Object.hpp"
#include "collision/CollisionObject.hpp"

namespace tivela {

// The run's only contact test: the hero's box against a list of world
// rectangles, once per tick after everything has moved. The box is swept
// from where it was at the start of the tick to where it is now in eight
// sub-steps, so a fall faster than a rock top is thick is still caught;
// every overlap goes to the rectangle's owner. No shapes, no response.
//
// The list is doubly linked, new objects in front: adding and removing cost
// nothing, and owners may remove objects (theirs or others') during the pass.
class CollisionManager {
public:
    static constexpr int SUB_STEPS = 8;
    // The box reaches this far above and below the hero's y, design units.
    static constexpr double BOX_HALF_HEIGHT = 60;

    static CollisionManager& instance();

    // A new rectangle at (0, 0), not in the list.
    std::unique_ptr<CollisionObject> create(double width, double height) const;
    // To the front; nothing if it is already in.
    void add(CollisionObject& o);
    // Out of the list; nothing if it is not in. A pass standing on it goes on
    // to the object that followed it.
    void remove(CollisionObject& o);

    // The pass. Calls `collide` of every owner whose rectangle the hero's box
    // overlaps in a sub-step (with the hero), and of every owner whose `other`
    // overlaps it (with Benny); reports no contact ends.
    void update();

    // Benny's single instance, which contacts through `other` are reported with.
    void setBenny(Object* benny) { _benny = benny; }

    CollisionObject* head() const { return _head; }

private:
    friend class CollisionObject;

    // A rectangle that is going away: out of the list, and never touched
    // again by a pass that is testing it.
    void forget(CollisionObject& o);

    CollisionObject* _head = nullptr;
    // During a pass: the object tested now (null once it is destroyed) and the one tested next.
    CollisionObject* _current = nullptr;
    CollisionObject* _following = nullptr;
    Object* _benny = nullptr;
};

}  // namespace tivela
