#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "assets/ArtDocument.hpp"
#include "assets/ArtNode.hpp"

namespace tivela {

// Reads one art file into the tree its class's instances are built from, by
// the data- conventions of docs/art-format.md: named parts, frames and
// labels, text fields, nested classes. Unnamed drawing stays vector content
// at its depth; the file is prepared for its document (ids given where needed,
// runs of drawing between named parts grouped, text fields taken out) and
// read by it once.
class ArtParser {
public:
    // The file's text in, its clip out. Throws std::runtime_error with the
    // line and the reason for anything it cannot read (bad XML, no viewBox,
    // duplicate ids, frames out of order, a bad transform).
    // `makeDocument` makes the document the file paints from: the build's kind unless told.
    using DocumentMaker = std::function<std::shared_ptr<ArtDocument>(const Rectangle& viewBox)>;
    static ArtNode parse(std::string_view svg, DocumentMaker makeDocument = &ArtDocument::make);
};

}  // namespace tivela
