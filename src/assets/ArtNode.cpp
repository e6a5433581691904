/*
 * Answers questions about a node's direct children.
 */
#include "assets/ArtNode.hpp"

#include <algorithm>

namespace tivela {

int ArtNode::frameCount() const {
    const auto frames = std::count_if(children.begin(), children.end(),
                                      [](const ArtNode& c) { return c.kind == Kind::Frame; });
    // A clip without Frame children counts as one frame.
    return std::max(1, static_cast<int>(frames));
}

// Frames are skipped even if their name matches; among equal names the first wins.
const ArtNode* ArtNode::child(const std::string& childName) const {
    for (const ArtNode& c : children)
        if (c.kind != Kind::Frame && c.name == childName) return &c;
    return nullptr;
}

}  // namespace tivela
