#include "assets/SvgArtDocument.hpp"

#include <librsvg/rsvg.h>

#include <stdexcept>

namespace tivela {

namespace {

// librsvg names elements as URL fragments.
std::string fragment(const std::string& id) { return "#" + id; }

}  // namespace

void SvgArtDocument::load(std::string_view svg) {
    GError* error = nullptr;
    _handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!_handle) {
        std::string reason = error ? error->message : "unreadable SVG";
        if (error) g_error_free(error);
        throw std::runtime_error(reason);
    }
    // Lengths in physical units (mm, pt) only; user units are design units whatever the DPI.
    rsvg_handle_set_dpi(_handle, 96);
}

SvgArtDocument::~SvgArtDocument() {
    if (_handle) g_object_unref(_handle);
}

Rectangle SvgArtDocument::inkBounds(const std::string& id) const {
    // The viewport is the viewBox itself: user space maps to it one to one.
    const RsvgRectangle viewport{_viewBox.x, _viewBox.y, _viewBox.width, _viewBox.height};
    RsvgRectangle ink{};
    const std::lock_guard hold(_lock);
    if (!_handle ||
        !rsvg_handle_get_geometry_for_layer(_handle, fragment(id).c_str(), &viewport, &ink, nullptr, nullptr))
        return {};
    return {ink.x, ink.y, ink.width, ink.height};
}

void SvgArtDocument::paint(cairo_t* cr, const std::string& id) const {
    const RsvgRectangle viewport{_viewBox.x, _viewBox.y, _viewBox.width, _viewBox.height};
    const std::lock_guard hold(_lock);
    if (_handle) rsvg_handle_render_layer(_handle, cr, fragment(id).c_str(), &viewport, nullptr);
}

}  // namespace tivela
