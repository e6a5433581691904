#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "display/Matrix.hpp"
#include "display/VectorContent.hpp"

namespace tivela {

class ArtDocument;

// The drawing of one element of an art file, in the space of the display
// object that shows it: `toFile` maps that object's own space into the file's
// user space, and painting undoes it, so the element lands at the object's
// origin wherever it sits in the file. Shared by every instance of its class.
class ArtContent : public VectorContent {
public:
    ArtContent(std::shared_ptr<const ArtDocument> document, std::string id, const Matrix& toFile);

    // Measured once, on first use.
    Rectangle bounds() const override;
    void paint(cairo_t* cr) const override;

    const ArtDocument& document() const { return *_document; }
    const std::string& id() const { return _id; }

private:
    std::shared_ptr<const ArtDocument> _document;
    std::string _id;
    Matrix _fromFile;
    mutable std::once_flag _measured;
    mutable Rectangle _bounds;
};

}  // namespace tivela
