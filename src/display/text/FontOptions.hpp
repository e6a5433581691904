#pragma once

#include <cairo.h>

namespace tivela {

// The options both font libraries draw with: grey anti-aliasing (the pixels land on any background) and
// unhinted metrics (a text measures the same at every scale). One set for the program; never destroyed.
cairo_font_options_t* textFontOptions();

}  // namespace tivela
