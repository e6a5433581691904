/*
 * Builds matrices from the placement fields and derives bounds, sizes and hit tests from them.
 * Matrices are computed afresh on each call, so a change to an ancestor shows at the next read.
 * Listeners sit in a list made on first use; callListeners may be entered again from a listener,
 * and `calling` counts those runs so that entries are erased only when no run is walking the list.
 * Property slots reach the same fields and setters by number.
 */
#include "display/DisplayObject.hpp"

#include <algorithm>
#include <cmath>

#include "display/DisplayObjectContainer.hpp"
#include "display/PointerHit.hpp"

namespace tivela {

void DisplayObject::setRotation(double degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    else if (r <= -180) r += 360;
    _rotation = r;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    // The cast is needed because asStage has no const form. A root that is not a Stage answers
    // null.
    return const_cast<DisplayObject*>(o)->asStage();
}

Matrix DisplayObject::transformMatrix() const {
    return Matrix::fromTransform(_x, _y, _scaleX, _scaleY, _rotation);
}

Matrix DisplayObject::contentMatrix() const {
    Matrix m = transformMatrix();
    if (_scrollRect) {
        // The scroll offset is in content units, so it passes through scale and rotation first: at
        // scale 2 a scroll x of 10 moves tx by -20. The window's corner thus lands on (x, y).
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
    // When this object has no parent either, there is no parent space to place the mask in, so its
    // own matrix is the whole answer.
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
    // Goes up to global coordinates and back down into `space`, which therefore need not be an
    // ancestor.
    return boundsIn(concatenatedMatrix().concatenated(space->concatenatedMatrix().inverted()));
}

// Measures the upright box around the content in the parent's space: 100 x 50 content turned by 90
// degrees has a width of 50.
double DisplayObject::width() const { return boundsIn(contentMatrix()).width; }
double DisplayObject::height() const { return boundsIn(contentMatrix()).height; }

void DisplayObject::setWidth(double w) {
    const double own = boundsIn({}).width;
    if (own == 0) return;
    // Dividing by the unscaled width leaves the current scale out, while copysign keeps a mirrored
    // object mirrored: content 50 wide at scale -1, set to 100, gets scale -2.
    _scaleX = std::copysign(w / own, _scaleX);
}

void DisplayObject::setHeight(double h) {
    const double own = boundsIn({}).height;
    if (own == 0) return;
    _scaleY = std::copysign(h / own, _scaleY);
}

bool DisplayObject::hitTestPoint(double globalX, double globalY, bool shapeFlag) const {
    if (shapeFlag) return PointerHit::touches(*this, {globalX, globalY});
    // This is the upright box in global space, so a rotated object is also hit in the empty
    // corners around it.
    return boundsIn(concatenatedMatrix()).contains(globalX, globalY);
}

bool DisplayObject::hitsContent(Point, bool) const { return false; }

void DisplayObject::addEventListener(std::string_view type, Callback listener) {
    if (!listener) return;
    if (!_listeners) _listeners = std::make_unique<Listeners>();
    for (const Listener& l : _listeners->list)
        if (l.callback == listener && l.type == type) return;
    _listeners->list.push_back({std::string(type), std::move(listener)});
}

void DisplayObject::removeEventListener(std::string_view type, const Callback& listener) {
    if (!_listeners) return;
    auto& list = _listeners->list;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Listener& l) { return l.callback == listener && l.type == type; });
    if (it == list.end()) return;
    // Erasing shifts the later entries down, which would make a running loop skip one; with no run
    // active that cannot happen.
    if (_listeners->calling == 0) {
        list.erase(it);
        return;
    }
    it->callback = Callback();  // a run is walking the list: empty the entry, drop it afterwards
    _listeners->removed = true;
}

bool DisplayObject::hasEventListener(std::string_view type) const {
    return _listeners && std::any_of(_listeners->list.begin(), _listeners->list.end(),
                                     [&](const Listener& l) { return l.callback && l.type == type; });
}

void DisplayObject::callListeners(std::string_view type, Object* event) {
    if (!_listeners) return;
    Listeners& listeners = *_listeners;
    const Args args{Arg(event)};
    ++listeners.calling;
    const std::size_t count = listeners.list.size();  // those added by the calls wait
    for (std::size_t i = 0; i < count; ++i) {
        if (!listeners.list[i].callback || listeners.list[i].type != type) continue;
        // A listener that removes itself empties its entry while it runs; the copy keeps the
        // callback whole until it returns.
        const Callback listener = listeners.list[i].callback;  // the list may grow under the call
        listener(args);
    }
    // A nested run that ends brings the count from 2 to 1 and leaves the empty entries, since the
    // outer loop still relies on its index.
    if (--listeners.calling == 0 && listeners.removed) {
        std::erase_if(listeners.list, [](const Listener& l) { return !l.callback; });
        listeners.removed = false;
    }
}

int DisplayObject::propertySlot(std::string_view name) const {
    const int slot = standardSlot(name);
    // getProperty and setProperty handle no slot past HEIGHT here, so such names are answered with
    // NONE.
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

// Rotation and sizes go through their setters: an angle of 270 reads back as -90, and a size is
// turned into a scale, by a subclass's override where there is one.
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
