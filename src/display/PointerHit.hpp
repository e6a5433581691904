#pragma once

#include <memory>
#include <vector>

#include "display/DisplayObject.hpp"

namespace tivela {

// Which object a pointer lands on. The top-most drawing under the point
// decides; invisible subtrees, scrollRect windows and masks cut it away, alpha
// does not. An object with pointerEnabled off is transparent to the search (the
// ones below it may take the point) but its drawing still counts for its
// ancestors; with pointerChildren off, hits on the children are the
// container's own.
class PointerHit {
public:
    // The object that takes a pointer at global (x, y) under `root`, or null.
    static DisplayObject* target(DisplayObject& root, double x, double y);
    // Whether the global point lands on the visible drawing of `object` or its
    // descendants (its own visibility and the pointer flags aside).
    static bool touches(const DisplayObject& object, Point global);
    // The target and its ancestors up to the root, target first, held for the
    // length of a dispatch. Objects not owned by a shared_ptr are left out.
    static void chain(DisplayObject* target, std::vector<std::shared_ptr<DisplayObject>>& out);
};

}  // namespace tivela
