/*
 * Joins and leaves the shared manager's list on the rectangle's behalf.
 */
#include "collision/CollisionObject.hpp"

#include "collision/CollisionManager.hpp"

namespace tivela {

CollisionObject::CollisionObject(double width, double height) : Rectangle{0, 0, width, height} {}

// Uses forget, not remove: a pass testing this object must not touch it afterwards.
CollisionObject::~CollisionObject() { CollisionManager::instance().forget(*this); }

void CollisionObject::setActive(bool on) {
    CollisionManager& manager = CollisionManager::instance();
    if (on) manager.add(*this);
    else manager.remove(*this);
}

void CollisionObject::destroy() { CollisionManager::instance().remove(*this); }

}  // namespace tivela
