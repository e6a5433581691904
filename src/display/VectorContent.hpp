#pragma once

#include "display/Rectangle.hpp"

using cairo_t = struct _cairo;

namespace tivela {

// Vector drawing supplied from outside the display layer (the art files):
// it knows its bounds in its own units and paints itself into a Cairo
// context whose transform the rasteriser has already set.
class VectorContent {
public:
    virtual ~VectorContent() = default;
    virtual Rectangle bounds() const = 0;
    virtual void paint(cairo_t* cr) const = 0;
};

}  // namespace tivela
