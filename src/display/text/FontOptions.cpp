/*
 * Builds the shared Cairo font options on the first call and returns that same pointer afterwards;
 * callers must not destroy it.
 */
#include "display/text/FontOptions.hpp"

namespace tivela {

cairo_font_options_t* textFontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        return o;
    }();
    return options;
}

}  // namespace tivela
