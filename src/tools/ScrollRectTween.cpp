/*
 * Carries a tween's slot writes to a display object's scroll rectangle: a render sets the slots
 * one by one in a private copy, then its onUpdate runs update, which hands the object the finished
 * rectangle.
 */
#include "tools/ScrollRectTween.hpp"

#include <utility>

namespace tivela {

// _target is declared before _rect, so it is filled when the rectangle is read through it; it must
// not be null.
ScrollRectTween::ScrollRectTween(std::shared_ptr<DisplayObject> target)
    : _target(std::move(target)), _rect(_target->scrollRect().value_or(Rectangle{})) {}

void ScrollRectTween::update() { _target->setScrollRect(_rect); }

int ScrollRectTween::propertySlot(std::string_view name) const {
    const int slot = standardSlot(name);
    return slot == X || slot == Y || slot == WIDTH || slot == HEIGHT ? slot : NONE;
}

double ScrollRectTween::getProperty(int slot) const {
    switch (slot) {
        case X: return _rect.x;
        case Y: return _rect.y;
        case WIDTH: return _rect.width;
        case HEIGHT: return _rect.height;
        default: return 0;
    }
}

void ScrollRectTween::setProperty(int slot, double value) {
    switch (slot) {
        case X: _rect.x = value; break;
        case Y: _rect.y = value; break;
        case WIDTH: _rect.width = value; break;
        case HEIGHT: _rect.height = value; break;
        default: break;
    }
}

}  // namespace tivela
