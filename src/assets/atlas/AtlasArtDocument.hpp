#pragma once

#include "assets/ArtDocument.hpp"

namespace tivela {

class ArtAtlas;

// An art file drawn from its baked pieces: each element's pixels, placed at
// their registration point and painted under the context's transform.
class AtlasArtDocument : public ArtDocument {
public:
    // The game's atlas unless another is given.
    explicit AtlasArtDocument(const Rectangle& viewBox, ArtAtlas* atlas = nullptr);

    Rectangle inkBounds(const std::string& id) const override;
    void paint(cairo_t* cr, const std::string& id) const override;

private:
    // Throws std::runtime_error when the atlas lacks this text: the art changed since the bake.
    void load(std::string_view svg) override;

    ArtAtlas& _atlas;
};

}  // namespace tivela
