#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/Matrix.hpp"
#include "display/Point.hpp"
#include "display/TextFormat.hpp"
#include "display/VectorContent.hpp"

namespace tivela {

// One part of an art file as read once at loading: every instance of the
// class is built from this tree, sharing its vector contents.
struct ArtNode {
    enum class Kind {
        Clip,     // the file itself or a named group: a MovieClip
        Drawing,  // unnamed drawing at its place among the clip's children
        Text,     // a text field
        Nested,   // an instance of another class
        Frame,    // one frame of the clip around it
    };

    Kind kind = Kind::Clip;
    std::string name;
    // Where the part sits in its clip's space (Clip, Nested; for Text the
    // space its anchor is given in).
    Matrix placement;

    // Drawing: painted in the clip's space.
    std::shared_ptr<const VectorContent> content;

    // Text: the anchor is the start, middle or end of the baseline, as the
    // format's alignment says.
    TextFormat format;
    std::string text;
    Point anchor;
    double wrapWidth = 0;  // above 0: lines wrap at this width and the box grows down

    // Nested: the class to instantiate, and the instance's other `data-`
    // attributes (without the prefix), in document order.
    std::string asset;
    std::vector<std::pair<std::string, std::string>> properties;

    // Clip: children back to front; Frame children among them are its frames
    // (the others show on every frame). Frame: what that frame adds there.
    std::vector<ArtNode> children;
    int frame = 0;      // Frame: its number
    std::string label;  // Frame: its label, or empty

    // Clip: how many frames it shows (at least one).
    int frameCount() const;
    // A direct child of that name, or null.
    const ArtNode* child(const std::string& childName) const;
};

}  // namespace tivela
