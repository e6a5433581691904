#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display/Rectangle.hpp"

using cairo_t = struct _cairo;

namespace tivela {

// One art file, ready to paint any of its elements by id. Coordinates are the
// file's user space (design units, the registration point at 0,0). The parts
// that paint from it are made first; the text is read once the loader has
// prepared it (ids added, text fields taken out). Painting may come from
// several threads at once.
class ArtDocument {
public:
    // The build's kind: the file drawn by librsvg, or its pieces from the baked atlas.
    // `viewBox` is the file's user-space box.
    static std::shared_ptr<ArtDocument> make(const Rectangle& viewBox);

    virtual ~ArtDocument() = default;
    ArtDocument(const ArtDocument&) = delete;
    ArtDocument& operator=(const ArtDocument&) = delete;

    // Reads the whole prepared text, once, before anything is painted. Throws
    // std::runtime_error with the reason when it cannot.
    void read(std::string_view svg);
    // What names the prepared text in the atlas: a digest of it, so art that
    // changed is never painted from an old bake.
    const std::string& key() const { return _key; }

    // The element's ink box in user space (empty when it draws nothing).
    virtual Rectangle inkBounds(const std::string& id) const = 0;
    // Paints the element with its place in the file (its own and its
    // ancestors' transforms, inherited styles) through the context's transform.
    virtual void paint(cairo_t* cr, const std::string& id) const = 0;

protected:
    explicit ArtDocument(const Rectangle& viewBox) : _viewBox(viewBox) {}
    virtual void load(std::string_view svg) = 0;

    Rectangle _viewBox;

private:
    std::string _key;
};

}  // namespace tivela
