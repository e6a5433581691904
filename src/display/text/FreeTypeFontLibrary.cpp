/*
 * Measures and paints text fields with faces opened from font files. One set of faces is shared
 * behind a mutex and opened on first use; measuring, baseline and painting each build a TextLayout
 * from it and read sizes or glyph positions off the result. Because they share that path, a field
 * is painted with the line breaks it was measured with, as long as the wrap width is the same.
 * Choose the folder before the font file, since setting a folder drops the set that setFontFile
 * made.
 */
#include "display/text/FreeTypeFontLibrary.hpp"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "display/text/FontFace.hpp"
#include "display/text/FontOptions.hpp"
#include "display/text/TextLayout.hpp"

namespace tivela {

namespace {

// The faces a format is drawn in.
struct FaceSet {
    // The two fallbacks may be null; regular and bold are set in any set that gets shared.
    std::shared_ptr<const FontFace> regular, bold, fallback, fallbackBold;
};

struct Faces {
    std::mutex lock;
    std::filesystem::path folder = TIVELA_FONT_DIR;
    std::shared_ptr<const FaceSet> set;
};

Faces& faces() {
    static Faces f;
    return f;
}

std::shared_ptr<const FaceSet> openFolder(const std::filesystem::path& folder) {
    auto set = std::make_shared<FaceSet>();
    set->regular = FontFace::open(folder / "quicksand/Quicksand-Regular.ttf");
    set->bold = FontFace::open(folder / "quicksand/Quicksand-Bold.ttf");
    set->fallback = FontFace::open(folder / "dejavu/DejaVuSans.ttf");
    set->fallbackBold = FontFace::open(folder / "dejavu/DejaVuSans-Bold.ttf");
    // The order matters: regular is settled first so that bold can borrow it. With only
    // DejaVuSans.ttf present, all four end up as that one face; with neither regular file, a bold
    // file alone does not prevent the throw.
    if (!set->regular) set->regular = set->fallback;
    if (!set->bold) set->bold = set->regular;
    if (!set->fallbackBold) set->fallbackBold = set->fallback;
    if (!set->regular)
        throw std::runtime_error("no font under " + folder.string() + " (quicksand/, dejavu/)");
    return set;
}

std::shared_ptr<const FaceSet> currentFaces() {
    Faces& f = faces();
    const std::lock_guard hold(f.lock);
    // If openFolder throws, the set stays null and the next call tries again.
    if (!f.set) f.set = openFolder(f.folder);
    return f.set;
}

}  // namespace

void FreeTypeFontLibrary::install() { TextField::measure = &FreeTypeFontLibrary::measure; }

void FreeTypeFontLibrary::setFontFolder(const std::filesystem::path& folder) {
    Faces& f = faces();
    const std::lock_guard hold(f.lock);
    f.folder = folder;
    f.set.reset();
}

bool FreeTypeFontLibrary::setFontFile(const std::filesystem::path& file) {
    std::shared_ptr<const FontFace> face = FontFace::open(file);
    if (!face) return false;
    // Copied before the lock below is taken, because currentFaces locks the same non-recursive
    // mutex. The copy keeps the fallback faces and leaves the old set unchanged for whoever still
    // holds it.
    auto set = std::make_shared<FaceSet>(*currentFaces());
    set->regular = set->bold = face;
    Faces& f = faces();
    const std::lock_guard hold(f.lock);
    f.set = std::move(set);
    return true;
}

std::string FreeTypeFontLibrary::faceFamily() { return currentFaces()->regular->family(); }

TextLayout FreeTypeFontLibrary::layout(std::string_view text, const TextFormat& format, double wrapWidth) {
    // The faces stay alive while a layout of them is used: the set is only
    // replaced at start-up, before any text.
    const std::shared_ptr<const FaceSet> set = currentFaces();
    const FontFace& face = format.bold ? *set->bold : *set->regular;
    const FontFace* fallback = (format.bold ? set->fallbackBold : set->fallback).get();
    return TextLayout(text, face, fallback, std::max(format.size, 0.5), wrapWidth);
}

TextField::Size FreeTypeFontLibrary::measure(std::string_view text, const TextFormat& format, double wrapWidth) {
    const TextLayout laid = layout(text, format, wrapWidth);
    return {laid.width(), laid.height()};
}

// Even empty text is laid out as one line, so the first line exists.
double FreeTypeFontLibrary::baseline(const TextFormat& format) { return layout("", format, 0).lines()[0].baseline; }

void FreeTypeFontLibrary::paint(cairo_t* cr, const TextField& field) {
    if (field.text().empty()) return;
    const double box = field.boxWidth(), gutter = TextField::GUTTER;
    // Kept at 1 or more for a narrow box, because 0 tells TextLayout not to wrap.
    const double wrapWidth = field.wordWrap() ? std::max(box - 2 * gutter, 1.0) : 0;
    const TextFormat& format = field.textFormat();
    const TextLayout laid = layout(field.text(), format, wrapWidth);
    // Wrapped lines are aligned inside the wrap width; an unwrapped block is
    // placed in the box by its own width and its lines aligned inside it.
    const double blockWidth = wrapWidth > 0 ? wrapWidth : laid.width();
    double left = gutter;
    if (wrapWidth == 0) {
        if (format.align == "center") left = (box - blockWidth) / 2;
        else if (format.align == "right") left = box - gutter - blockWidth;
    }
    // The part of a line's spare width that goes to its left. Centred and unwrapped in a box of
    // 200, a block of 120 starts at 40, and a line of 80 inside it at 40 + (120 - 80) * 0.5 = 60.
    const double share = format.align == "center" ? 0.5 : format.align == "right" ? 1 : 0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, box, field.boxHeight());
    cairo_clip(cr);
    const std::uint32_t rgb = format.color;
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_set_font_options(cr, textFontOptions());
    // The same floor as in layout; with another one the glyphs would be drawn at a size they were
    // not spaced for.
    cairo_set_font_size(cr, std::max(format.size, 0.5));
    std::vector<cairo_glyph_t> run;
    for (const TextLayout::Line& line : laid.lines()) {
        const double x = left + (blockWidth - line.width) * share;
        // One call per run of glyphs in one face.
        for (std::size_t g = 0; g < line.glyphs.size();) {
            const FontFace* face = line.glyphs[g].face;
            run.clear();
            for (; g < line.glyphs.size() && line.glyphs[g].face == face; ++g)
                run.push_back({line.glyphs[g].index, x + line.glyphs[g].x, gutter + line.glyphs[g].y});
            cairo_set_font_face(cr, face->cairoFace());
            cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
        }
    }
    cairo_restore(cr);
}

}  // namespace tivela
