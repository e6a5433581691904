#pragma once

#include <memory>

#include "display/MovieClip.hpp"

namespace tivela {

class AssetLibrary;
struct ArtNode;
struct Timeline;

// Makes fresh display trees from parsed art: clips with their frames and
// labels, vector shapes for the drawing, text fields, nested classes (through
// the library). Nothing is shared between two builds but the vector contents.
class ArtBuilder {
public:
    explicit ArtBuilder(const AssetLibrary& library) : _library(library) {}

    std::shared_ptr<MovieClip> clip(const ArtNode& node) const;
    // A figure: a clip holding one clip per sequence, each posing the art's
    // joints on its frames. A joint that shows several of its own frames in
    // one sequence is one instance per frame, all of its name: the sequence
    // clip holds the one its current frame asks for.
    std::shared_ptr<MovieClip> figure(const Timeline& timeline, const ArtNode& art) const;

private:
    std::shared_ptr<DisplayObject> part(const ArtNode& node) const;
    std::shared_ptr<DisplayObject> textField(const ArtNode& node) const;

    const AssetLibrary& _library;
};

}  // namespace tivela
