#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

using cairo_font_face_t = struct _cairo_font_face;
using hb_font_t = struct hb_font_t;

namespace tivela {

// One font file, read once: HarfBuzz shapes with it, Cairo draws its glyphs.
// Immutable once made, so any thread may shape with it.
class FontFace {
public:
    // Null when the file cannot be read as a font.
    static std::shared_ptr<const FontFace> open(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& family() const { return _family; }
    bool hasGlyph(std::uint32_t codepoint) const;
    hb_font_t* shaper() const { return _shaper; }
    cairo_font_face_t* cairoFace() const { return _cairoFace; }
    // Metrics per pixel of font size: above the baseline, below it (positive).
    double ascent() const { return _ascent; }
    double descent() const { return _descent; }
    // Font units per pixel of font size.
    double unitsPerEm() const { return _unitsPerEm; }

private:
    FontFace() = default;

    std::string _family;
    hb_font_t* _shaper = nullptr;
    cairo_font_face_t* _cairoFace = nullptr;
    void* _ftFace = nullptr;
    double _ascent = 0, _descent = 0, _unitsPerEm = 1000;
};

}  // namespace tivela
