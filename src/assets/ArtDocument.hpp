#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "display/Rectangle.hpp"

using cairo_t = struct _cairo;
using RsvgHandle = struct _RsvgHandle;

namespace tivela {

// One art file as librsvg holds it, ready to paint any of its elements by id.
// Coordinates are the file's user space (design units, the registration point
// at 0,0). The parts that paint from it are made first; the text is read once
// the loader has prepared it (ids added, text fields taken out). librsvg's
// handle is not for two threads at once, so every use takes the document's
// lock: art drawn on worker threads stays correct.
class ArtDocument {
public:
    // `viewBox` is the file's user-space box.
    explicit ArtDocument(const Rectangle& viewBox) : _viewBox(viewBox) {}
    ~ArtDocument();
    ArtDocument(const ArtDocument&) = delete;
    ArtDocument& operator=(const ArtDocument&) = delete;

    // Reads the whole file's text, once, before anything is painted. Throws
    // std::runtime_error with librsvg's reason when it cannot.
    void read(std::string_view svg);

    // The element's ink box in user space (empty when it draws nothing).
    Rectangle inkBounds(const std::string& id) const;
    // Paints the element with its place in the file (its own and its
    // ancestors' transforms, inherited styles) through the context's transform.
    void paint(cairo_t* cr, const std::string& id) const;

private:
    RsvgHandle* _handle = nullptr;
    Rectangle _viewBox;
    mutable std::mutex _lock;
};

}  // namespace tivela
