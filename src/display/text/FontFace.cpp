#include "display/text/FontFace.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <mutex>

namespace tivela {

namespace {

// One FreeType library for every face; it is only touched when a face opens.
FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return library;
}

std::mutex& openLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

std::shared_ptr<const FontFace> FontFace::open(const std::filesystem::path& file) {
    const std::lock_guard hold(openLock());
    FT_Face ft = nullptr;
    if (!freeType() || FT_New_Face(freeType(), file.c_str(), 0, &ft) != 0) return nullptr;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) {
        FT_Done_Face(ft);
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace);
    face->_ftFace = ft;
    face->_family = ft->family_name ? ft->family_name : "";
    hb_face_t* hbFace = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    face->_shaper = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    face->_unitsPerEm = hb_face_get_upem(hb_font_get_face(face->_shaper));
    hb_font_make_immutable(face->_shaper);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face->_shaper, &extents);
    face->_ascent = extents.ascender / face->_unitsPerEm;
    face->_descent = -extents.descender / face->_unitsPerEm;
    face->_cairoFace = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return face;
}

FontFace::~FontFace() {
    // Cairo may still hold scaled fonts of the face: it keeps its FreeType face
    // until the last of them goes, so the face is given to it to close.
    if (_cairoFace) {
        static const cairo_user_data_key_t key{};
        if (cairo_font_face_set_user_data(_cairoFace, &key, _ftFace,
                                          [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
            CAIRO_STATUS_SUCCESS)
            FT_Done_Face(static_cast<FT_Face>(_ftFace));
        cairo_font_face_destroy(_cairoFace);
    } else if (_ftFace) {
        FT_Done_Face(static_cast<FT_Face>(_ftFace));
    }
    if (_shaper) hb_font_destroy(_shaper);
}

bool FontFace::hasGlyph(std::uint32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_shaper, codepoint, &glyph);
}

}  // namespace tivela
