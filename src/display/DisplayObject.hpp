#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Callback.hpp"
#include "display/GlowFilter.hpp"
#include "display/Matrix.hpp"
#include "display/Point.hpp"
#include "display/Rectangle.hpp"
#include "display/Tweenable.hpp"

namespace tivela {

class DisplayObjectContainer;
class Stage;

// A node of the retained display tree: placement (x, y, scale, rotation in
// degrees), alpha, visibility, clipping and pointer flags. Parents own their
// children by shared_ptr; a child knows its parent by a plain pointer that is
// cleared when it is removed.
//
// Listeners by event type ("pointerDown", "click", ...; see PointerEvent) are
// kept only once one is added, and found again by callback identity.
//
// Spaces: an object's own (content) space is the one its drawing and children
// live in. With a scrollRect, that content is shifted by -scrollRect.x/y and
// clipped to the scrollRect, so in content space the visible window is the
// scrollRect itself.
class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    double scaleX() const { return _scaleX; }
    void setScaleX(double v) { _scaleX = v; }
    double scaleY() const { return _scaleY; }
    void setScaleY(double v) { _scaleY = v; }
    double rotation() const { return _rotation; }
    // Kept in (-180, 180]: tricks and landings compare angles in that range.
    void setRotation(double degrees);
    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    DisplayObjectContainer* parent() const { return _parent; }
    // The Stage this object is under, or null.
    Stage* stage() const;

    // The size of the bounds in the parent's space; the setters scale so that
    // the content reaches the size (nothing happens when the content is 0 wide/high).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Bounds in the space of `space` (null: this object's own space).
    Rectangle getBounds(const DisplayObject* space) const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().transformPoint(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().transformPoint(p); }
    // Placement in the parent: scale, rotate, move.
    Matrix transformMatrix() const;
    // Own content space to the parent's space: transformMatrix with the scroll shift.
    Matrix contentMatrix() const;
    // Own content space to the root's parent space (global coordinates).
    Matrix concatenatedMatrix() const;

    bool pointerEnabled() const { return _pointerEnabled; }
    void setPointerEnabled(bool v) { _pointerEnabled = v; }
    // Off: hits on the children count as this object's own.
    bool pointerChildren() const { return _pointerChildren; }
    void setPointerChildren(bool v) { _pointerChildren = v; }
    void disableMouse() { _pointerEnabled = _pointerChildren = false; }
    // The mouse shows the hand while it is over this object (or a child of it).
    bool handCursor() const { return _handCursor; }
    void setHandCursor(bool v) { _handCursor = v; }

    std::vector<GlowFilter>& filters() { return _filters; }
    const std::vector<GlowFilter>& filters() const { return _filters; }
    void setFilters(std::vector<GlowFilter> f) { _filters = std::move(f); }

    const std::optional<Rectangle>& scrollRect() const { return _scrollRect; }
    void setScrollRect(std::optional<Rectangle> r) { _scrollRect = r; }

    // Clips this object to the mask's drawing. A mask on the tree is placed by
    // its own ancestors; one off the tree sits in this object's parent space.
    // The renderer honours rectangular masks (their bounds).
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> m) { _mask = std::move(m); }
    // The mask's content space to global coordinates.
    Matrix maskMatrix() const;

    // Whether a global point lands on this object: on its bounds, or with
    // `shapeFlag` on its visible drawing (clips honoured, pointer flags not).
    bool hitTestPoint(double globalX, double globalY, bool shapeFlag = false) const;

    // Whether a point in own content space lands on this object's own drawing
    // (children aside). Bitmaps and shapes answer by their box unless
    // `shapeFlag` asks bitmaps for an opaque pixel.
    virtual bool hitsContent(Point local, bool shapeFlag) const;
    // The bounds of the own drawing (children aside, no scrollRect), through
    // `toSpace` (own content space to the target space); nothing drawn: 0 x 0 at the origin.
    virtual Rectangle contentBounds(const Matrix& toSpace) const;
    // The bounds of everything shown, through `toSpace`: the scrollRect window
    // when there is one, else the content with the children's.
    virtual Rectangle boundsIn(const Matrix& toSpace) const;

    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual Stage* asStage() { return nullptr; }

    // Called when this object joins / leaves a tree under a Stage (on each
    // descendant too, parents first). The object is still on the stage when
    // it is told it leaves.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

    // Adding a listener already there for the type does nothing.
    void addEventListener(std::string_view type, Callback listener);
    void removeEventListener(std::string_view type, const Callback& listener);
    bool hasEventListener(std::string_view type) const;
    // Calls this object's listeners of the type, in the order they were added,
    // with `event` as the one argument. A listener added meanwhile waits for
    // the next event; one removed meanwhile is not called. The caller keeps
    // this object alive for the length of the call.
    void callListeners(std::string_view type, Object* event);

    int propertySlot(std::string_view name) const override;
    double getProperty(int slot) const override;
    void setProperty(int slot, double value) override;

private:
    friend class DisplayObjectContainer;

    struct Listener {
        std::string type;  // event type names fit the string's inline buffer
        Callback callback;  // empty: removed while a call was running
    };
    struct Listeners {
        std::vector<Listener> list;
        int calling = 0;  // nested callListeners runs
        bool removed = false;  // empty entries to drop when the last run ends
    };

    double _x = 0;
    double _y = 0;
    double _scaleX = 1;
    double _scaleY = 1;
    double _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _pointerEnabled = true;
    bool _pointerChildren = true;
    bool _handCursor = false;
    std::string _name;
    DisplayObjectContainer* _parent = nullptr;
    bool _onStage = false;  // told it joined the stage (and not yet that it left)
    std::vector<GlowFilter> _filters;
    std::optional<Rectangle> _scrollRect;
    std::shared_ptr<DisplayObject> _mask;
    std::unique_ptr<Listeners> _listeners;
};

}  // namespace tivela
