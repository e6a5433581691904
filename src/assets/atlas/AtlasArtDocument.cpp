/*
 * Stands in for a drawn SVG by painting pieces looked up in the atlas under the document's key.
 * load must succeed first, as it reads the atlas; the atlas must outlive the document, which holds
 * only a reference.
 */
#include "assets/atlas/AtlasArtDocument.hpp"

#include <cairo.h>

#include <stdexcept>

#include "assets/atlas/ArtAtlas.hpp"

namespace tivela {

AtlasArtDocument::AtlasArtDocument(const Rectangle& viewBox, ArtAtlas* atlas)
    : ArtDocument(viewBox), _atlas(atlas ? *atlas : ArtAtlas::instance()) {}

void AtlasArtDocument::load(std::string_view) {
    _atlas.ensureRead();
    if (!_atlas.hasDocument(key()))
        throw std::runtime_error("not in the baked art (bake it again: the art changed)");
}

Rectangle AtlasArtDocument::inkBounds(const std::string& id) const {
    const ArtAtlas::Piece* piece = _atlas.piece(key(), id);
    return piece ? piece->ink : Rectangle{};
}

void AtlasArtDocument::paint(cairo_t* cr, const std::string& id) const {
    const ArtAtlas::Piece* piece = _atlas.piece(key(), id);
    // This also guards the division below: the atlas's scale is 0 until a bake is read, but then
    // no piece is found.
    if (!piece || !piece->pixels) return;
    cairo_save(cr);
    cairo_translate(cr, piece->left, piece->top);
    const double unit = 1 / _atlas.scale();
    cairo_scale(cr, unit, unit);
    cairo_set_source_surface(cr, piece->pixels, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace tivela
