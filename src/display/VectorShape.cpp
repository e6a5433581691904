/*
 * Answers hit tests and bounds for shared vector art from the art's own rectangle; with no content
 * nothing is hit.
 */
#include "display/VectorShape.hpp"

namespace tivela {

void VectorShape::setContent(std::shared_ptr<const VectorContent> content) {
    _content = std::move(content);
    // Goes up even when the same content is set again.
    ++_version;
}

bool VectorShape::hitsContent(Point local, bool) const {
    return _content && _content->bounds().contains(local.x, local.y);
}

Rectangle VectorShape::contentBounds(const Matrix& toSpace) const {
    return toSpace.transformRect(_content ? _content->bounds() : Rectangle{});
}

}  // namespace tivela
