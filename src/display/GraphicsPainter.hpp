#pragma once

#include "display/Graphics.hpp"

using cairo_t = struct _cairo;

namespace tivela {

// Replays a Graphics command list into a Cairo context, in the context's
// current transform (the drawing's own units to pixels). Each fill runs from
// its beginFill to the next beginFill or endFill and is filled even-odd; the
// lines drawn meanwhile are stroked over it, with round joins and caps, a
// thickness that scales with the drawing and 0 as a one-pixel hairline.
class GraphicsPainter {
public:
    static void paint(cairo_t* cr, const Graphics& graphics);
};

}  // namespace tivela
