#include "display/DisplayObject.hpp"

#include <cmath>

#include "display/DisplayObjectContainer.hpp"
#include "display/PointerHit.hpp"

namespace tivela {

void DisplayObject::setRotation(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    else if (r <= -180) r += 360;
    _rotation = r;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return const_cast<DisplayObject*>(o)->asStage();
}

Matrix DisplayObject::transformMatrix() const {
    return Matrix::fromTransform(_x, _y, _scaleX, _scaleY, _rotation);
}

Matrix DisplayObject::contentMatrix() const {
    Matrix m = transformMatrix();
    if (_scrollRect) {
        m.tx -= m.a * _scrollRect->x + m.c * _scrollRect->y;
        m.ty -= m.b * _scrollRect->x + m.d * _scrollRect->y;
    }
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentMatrix();
    for (const DisplayObject* p = _parent; p; p = p->_parent) m = m.concatenated(p->contentMatrix());
    return m;
}

Matrix DisplayObject::maskMatrix() const {
    if (!_mask) return {};
    if (_mask->_parent || !_parent) return _mask->concatenatedMatrix();
    return _mask->contentMatrix().concatenated(_parent->concatenatedMatrix());
}

Rectangle DisplayObject::contentBounds(const Matrix& toSpace) const { return toSpace.transformRect({}); }

Rectangle DisplayObject::boundsIn(const Matrix& toSpace) const {
    if (_scrollRect) return toSpace.transformRect(*_scrollRect);
    return contentBounds(toSpace);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    if (!space || space == this) return boundsIn({});
    return boundsIn(concatenatedMatrix().concatenated(space->concatenatedMatrix().inverted()));
}

double DisplayObject::width() const { return boundsIn(contentMatrix()).width; }
double DisplayObject::height() const { return boundsIn(contentMatrix()).height; }

void DisplayObject::setWidth(double w) {
    const double own = boundsIn({}).width;
    if (own == 0) return;
    _scaleX = std::copysign(w / own, _scaleX);
}

void DisplayObject::setHeight(double h) {
    const double own = boundsIn({}).height;
    if (own == 0) return;
    _scaleY = std::copysign(h / own, _scaleY);
}

bool DisplayObject::hitTestPoint(double globalX, double globalY, bool shapeFlag) const {
    if (shapeFlag) return PointerHit::touches(*this, {globalX, globalY});
    return boundsIn(concatenatedMatrix()).contains(globalX, globalY);
}

bool DisplayObject::hitsContent(Point, bool) const { return false; }

int DisplayObject::propertySlot(std::string_view name) const {
    const int slot = standardSlot(name);
    return slot <= HEIGHT ? slot : NONE;
}

double DisplayObject::getProperty(int slot) const {
    switch (slot) {
        case X: return _x;
        case Y: return _y;
        case SCALE_X: return _scaleX;
        case SCALE_Y: return _scaleY;
        case ROTATION: return _rotation;
        case ALPHA: return _alpha;
        case WIDTH: return width();
        case HEIGHT: return height();
        default: return 0;
    }
}

void DisplayObject::setProperty(int slot, double value) {
    switch (slot) {
        case X: _x = value; break;
        case Y: _y = value; break;
        case SCALE_X: _scaleX = value; break;
        case SCALE_Y: _scaleY = value; break;
        case ROTATION: setRotation(value); break;
        case ALPHA: _alpha = value; break;
        case WIDTH: setWidth(value); break;
        case HEIGHT: setHeight(value); break;
        default: break;
    }
}

}  // namespace tivela
