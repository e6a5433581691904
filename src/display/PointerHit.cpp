/*
 * Finds the object under a point by walking the display tree from the top-most child down,
 * carrying the point into each object's content space. find answers for pointer input and respects
 * the pointer flags, while touchesContent only asks whether anything is drawn there. Both apply
 * insideClips first, which itself calls touchesContent to test a mask.
 */
#include "display/PointerHit.hpp"

#include "display/DisplayObjectContainer.hpp"

namespace tivela {

namespace {

Point toContent(const DisplayObject& o, Point inParent) {
    return o.contentMatrix().inverted().transformPoint(inParent);
}

bool touchesContent(const DisplayObject& o, Point local, Point global);

// The scrollRect window and the mask, for a point in the object's content space.
bool insideClips(const DisplayObject& o, Point local, Point global) {
    if (o.scrollRect() && !o.scrollRect()->contains(local.x, local.y)) return false;
    if (const auto& mask = o.mask()) {
        // maskMatrix leads from the mask's content to global space, so the mask is tested from the
        // global point and not from the object's local one.
        const Point m = o.maskMatrix().inverted().transformPoint(global);
        if (!touchesContent(*mask, m, global)) return false;
    }
    return true;
}

bool touchesContent(const DisplayObject& o, Point local, Point global) {
    if (!insideClips(o, local, global)) return false;
    if (o.hitsContent(local, true)) return true;
    if (const DisplayObjectContainer* c = o.asContainer())
        for (const auto& child : c->children())
            if (child->visible() && touchesContent(*child, toContent(*child, local), global)) return true;
    return false;
}

// There are three outcomes: missed, touched with a target, and touched with a null target, where
// the drawing was hit but nobody in the subtree takes the pointer.
struct Hit {
    DisplayObject* target = nullptr;
    bool touched = false;  // the point lies on this subtree's drawing
};

Hit find(DisplayObject& o, Point inParent, Point global) {
    if (!o.visible()) return {};
    const Point local = toContent(o, inParent);
    if (!insideClips(o, local, global)) return {};
    DisplayObject* self = o.pointerEnabled() ? &o : nullptr;
    bool touched = false;
    if (DisplayObjectContainer* c = o.asContainer()) {
        const auto& children = c->children();
        // Later children are drawn on top, so the search starts at the end. With a disabled
        // overlay above a button, the overlay only sets touched and the button is still found;
        // without the button, the container takes the hit itself.
        for (std::size_t i = children.size(); i-- > 0;) {
            const Hit h = find(*children[i], local, global);
            if (!h.touched) continue;
            if (!o.pointerChildren()) return {self, true};
            if (h.target) return h;
            touched = true;  // a disabled drawing: look below it, but it is still ours
        }
    }
    if (touched || o.hitsContent(local, false)) return {self, true};
    return {};
}

}  // namespace

DisplayObject* PointerHit::target(DisplayObject& root, double x, double y) {
    const Point global{x, y};
    // find expects a point in the space of the root's parent; without a parent, global space
    // stands in for it.
    const Point inParent = root.parent() ? root.parent()->globalToLocal(global) : global;
    return find(root, inParent, global).target;
}

bool PointerHit::touches(const DisplayObject& object, Point global) {
    return touchesContent(object, object.globalToLocal(global), global);
}

void PointerHit::chain(DisplayObject* target, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.clear();
    for (DisplayObject* o = target; o; o = o->parent())
        if (auto held = o->weak_from_this().lock()) out.push_back(std::move(held));
}

}  // namespace tivela
