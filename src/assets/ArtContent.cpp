/*
 * Paints and measures one element of a shared art document in the space of the object showing it.
 */
#include "assets/ArtContent.hpp"

#include <cairo.h>

#include "assets/ArtDocument.hpp"

namespace tivela {

ArtContent::ArtContent(std::shared_ptr<const ArtDocument> document, std::string id, const Matrix& toFile)
    : _document(std::move(document)), _id(std::move(id)), _fromFile(toFile.inverted()) {}

Rectangle ArtContent::bounds() const {
    // Threads asking at once wait for a single measurement; if it throws, the next call tries
    // again.
    std::call_once(_measured, [this] {
        const Rectangle ink = _document->inkBounds(_id);
        _bounds = ink.isEmpty() ? Rectangle{} : _fromFile.transformRect(ink);
    });
    return _bounds;
}

void ArtContent::paint(cairo_t* cr) const {
    cairo_save(cr);
    // Cairo's matrix fields have the same order as these six.
    const cairo_matrix_t m{_fromFile.a, _fromFile.b, _fromFile.c, _fromFile.d, _fromFile.tx, _fromFile.ty};
    cairo_transform(cr, &m);
    _document->paint(cr, _id);
    cairo_restore(cr);
}

}  // namespace tivela
