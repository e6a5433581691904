/*
 * Keeps the ordered child list and each child's parent pointer in step, and tells subtrees when
 * they enter or leave the stage. Adding links the child and then announces it; removing announces
 * first and unlinks afterwards, so the hooks start with the child attached. As hooks can change
 * the tree, the add and remove paths look the child up again after announcing.
 */
#include "display/DisplayObjectContainer.hpp"

#include <algorithm>

namespace tivela {

namespace {

// Several methods return a reference to a pointer, so a miss needs an empty one that outlives the
// call.
const std::shared_ptr<DisplayObject> NO_CHILD;

}  // namespace

// Tells an object and its descendants, parents first, that they joined or left
// the stage. Hooks run game code that may change the tree: each child is held
// while it is told, and the list is re-read at every step. An object already
// told (a child that a parent's hook added, which its own addChild announced)
// is not told twice.
void DisplayObjectContainer::announce(DisplayObject& object, bool added) {
    if (object._onStage == added) return;
    // Changed before the hook runs: if onAddedToStage takes this object off again, the nested
    // announcement finds the flag set and still reports the leave.
    object._onStage = added;
    if (added) object.onAddedToStage();
    else object.onRemovedFromStage();
    const DisplayObjectContainer* c = object.asContainer();
    if (!c) return;
    for (std::size_t i = 0; i < c->children().size(); ++i) {
        const std::shared_ptr<DisplayObject> child = c->children()[i];
        announce(*child, added);
    }
}

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive this container and must not keep a dangling parent. No leave
    // hook is called here.
    for (const auto& child : _children) child->_parent = nullptr;
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                         int index) {
    if (!child || child.get() == this) return NO_CHILD;
    // Refuses to put an ancestor under its own descendant. Such a loop would make the walks up the
    // parents endless and the shared pointers keep each other alive.
    if (const auto* c = child->asContainer(); c && c->contains(this)) return NO_CHILD;
    if (child->_parent == this) {
        // A child already here is only reordered, without hooks. addChild passes the child count,
        // which setChildIndex clamps to the last place, so adding again brings it to the front.
        setChildIndex(child.get(), index);
        return _children[getChildIndex(child.get())];
    }
    if (child->_parent) child->_parent->removeChild(child.get());
    // Clamped after leaving the old parent, because the leave hooks run there may have changed
    // this list.
    index = std::clamp(index, 0, numChildren());
    child->_parent = this;
    _children.insert(_children.begin() + index, std::move(child));
    // The reference points into the vector, so it holds only until the list next changes.
    if (!stage()) return _children[index];
    const std::shared_ptr<DisplayObject> added = _children[index];  // a hook may remove it
    announce(*added, true);
    // Covers a hook that reordered the children as well as one that took the child away, for which
    // the result is empty.
    const int at = getChildIndex(added.get());
    return at < 0 ? NO_CHILD : _children[at];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    // For an object that is not a child the index is -1, which removeChildAt answers with null.
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    std::shared_ptr<DisplayObject> child = _children[index];
    if (stage()) {
        announce(*child, false);
        index = getChildIndex(child.get());  // a hook may have moved or removed it
        // The hook has already unlinked it and may have given it a new parent, which clearing
        // `_parent` below would wipe out.
        if (index < 0) return child;
    }
    _children.erase(_children.begin() + index);
    child->_parent = nullptr;
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    begin = std::max(begin, 0);
    end = std::min(end, numChildren() - 1);
    // `end` is inclusive. Going down keeps the lower indices valid: with 4 children, 1 to 5
    // removes 3, 2 and 1. The min follows a list that hooks have shortened; once it is empty, -1
    // removes nothing.
    for (int i = end; i >= begin; --i) removeChildAt(std::min(i, numChildren() - 1));
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return NO_CHILD;
    return _children[index];
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : _children)
        if (child->name() == name) return child;
    return NO_CHILD;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    // The parent pointer settles most misses without a search.
    if (!child || child->_parent != this) return -1;
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    // A child was found, so the list is not empty and the clamp range is valid.
    const int to = std::clamp(index, 0, numChildren() - 1);
    // Rotating shifts the children in between by one and keeps their order: moving index 0 of A B
    // C D to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) std::rotate(_children.begin() + from, _children.begin() + from + 1, _children.begin() + to + 1);
    else std::rotate(_children.begin() + to, _children.begin() + from, _children.begin() + from + 1);
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    const int i = getChildIndex(a), j = getChildIndex(b);
    if (i >= 0 && j >= 0) std::swap(_children[i], _children[j]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::boundsIn(const Matrix& toSpace) const {
    // With a scrollRect the window alone counts, however far the children reach.
    if (scrollRect()) return DisplayObject::boundsIn(toSpace);
    Rectangle r = contentBounds(toSpace);
    // Each child is measured straight in the target space, which gives a tighter result under
    // rotation than transforming a finished box. Hidden children count too, as visibility is not
    // checked.
    for (const auto& child : _children) r = r.united(child->boundsIn(child->contentMatrix().concatenated(toSpace)));
    return r;
}

}  // namespace tivela
