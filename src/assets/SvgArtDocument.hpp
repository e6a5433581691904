#pragma once

#include <mutex>

#include "assets/ArtDocument.hpp"

using RsvgHandle = struct _RsvgHandle;

namespace tivela {

// An art file as librsvg holds it. librsvg's handle is not for two threads at
// once, so every use takes the document's lock.
class SvgArtDocument : public ArtDocument {
public:
    explicit SvgArtDocument(const Rectangle& viewBox) : ArtDocument(viewBox) {}
    ~SvgArtDocument() override;

    Rectangle inkBounds(const std::string& id) const override;
    void paint(cairo_t* cr, const std::string& id) const override;

private:
    // Throws std::runtime_error with librsvg's reason.
    void load(std::string_view svg) override;

    RsvgHandle* _handle = nullptr;
    mutable std::mutex _lock;
};

}  // namespace tivela
