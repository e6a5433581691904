#pragma once

#include <climits>
#include <memory>
#include <string_view>
#include <vector>

#include "display/DisplayObject.hpp"

namespace tivela {

// A display object with ordered children, back to front. The game raises no
// errors: bad indices are clamped (or answered with null), removing a
// stranger does nothing, and a container cannot be put inside itself.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adds on top; a child with another parent leaves it first, one already
    // here moves to the top. Returns the child (null when it cannot go here).
    const std::shared_ptr<DisplayObject>& addChild(std::shared_ptr<DisplayObject> child);
    // Index clamped to 0..numChildren.
    const std::shared_ptr<DisplayObject>& addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // The removed child, or null when it is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children at begin..end (inclusive, clamped).
    void removeChildren(int begin = 0, int end = INT_MAX);

    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }
    // Null past the ends.
    const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    // The first direct child of that name, or null.
    const std::shared_ptr<DisplayObject>& getChildByName(std::string_view name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to the index (clamped).
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    // Whether the object is this container or anywhere below it.
    bool contains(const DisplayObject* object) const;

    // The same, for children held by shared_ptr.
    template <class T>
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<T>& child) { return removeChild(child.get()); }
    template <class T>
    int getChildIndex(const std::shared_ptr<T>& child) const { return getChildIndex(child.get()); }
    template <class T>
    void setChildIndex(const std::shared_ptr<T>& child, int index) { setChildIndex(child.get(), index); }
    template <class T>
    bool contains(const std::shared_ptr<T>& object) const { return contains(object.get()); }

    Rectangle boundsIn(const Matrix& toSpace) const override;
    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

private:
    static void announce(DisplayObject& object, bool added);

    std::vector<std::shared_ptr<DisplayObject>> _children;
};

}  // namespace tivela
