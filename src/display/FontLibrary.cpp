/*
 * Lays text out with Pango, then either reports its size and baseline or paints it through Cairo.
 * Measuring and painting both go through prepare, so the same families, wrapping and alignment
 * apply to both. Measuring reuses one layout per thread, while painting makes a layout for its
 * target context and releases it afterwards. The face in use and the families already looked up
 * are shared between threads behind one lock, and a generation counter tells each thread's
 * measuring layout that the face has changed.
 */
#include "display/FontLibrary.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "display/text/FontOptions.hpp"

namespace tivela {

namespace {

constexpr const char* DEFAULT_FACE = "Quicksand";
constexpr const char* FALLBACK_FACE = "DejaVu Sans";
constexpr const char* GAME_FACE_NAME = "_sans";

// The lock guards face and installed. The counter is atomic because Measurer reads it without
// taking the lock.
struct Faces {
    std::mutex lock;
    std::string face = DEFAULT_FACE;
    std::vector<std::pair<std::string, bool>> installed;  // families asked about so far
    std::atomic<int> generation{0};                       // bumped when the face changes
};

Faces& faces() {
    static Faces f;
    return f;
}

// The families tried in order for a format.
std::string familyList(const TextFormat& format) {
    Faces& f = faces();
    std::lock_guard guard(f.lock);
    std::string list;
    // An empty name, "_sans" and the face already in use add nothing. With the default face, an
    // installed family "Foo" gives "Foo,Quicksand,DejaVu Sans"; if it is not installed the list is
    // "Quicksand,DejaVu Sans".
    if (!format.font.empty() && format.font != GAME_FACE_NAME && format.font != f.face) {
        auto known = std::find_if(f.installed.begin(), f.installed.end(),
                                  [&](const auto& entry) { return entry.first == format.font; });
        // Fontconfig is asked once per family name; a miss is remembered as well as a hit.
        if (known == f.installed.end()) {
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(format.font.c_str()));
            FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
            FcFontSet* found = FcFontList(nullptr, pattern, objects);
            f.installed.emplace_back(format.font, found && found->nfont > 0);
            // Adding an entry can move the vector's storage, so the iterator is taken anew.
            known = f.installed.end() - 1;
            if (found) FcFontSetDestroy(found);
            FcObjectSetDestroy(objects);
            FcPatternDestroy(pattern);
        }
        if (known->second) list = format.font + ",";
    }
    return list + f.face + "," + FALLBACK_FACE;
}

// Lays the text out: font, wrapping at wrapWidth (above 0) and alignment.
void prepare(PangoLayout* layout, std::string_view text, const TextFormat& format, double wrapWidth) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, familyList(format).c_str());
    pango_font_description_set_weight(font, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, not points, and scaled by PANGO_SCALE: 12 becomes 12 *
    // 1024. The floor of 0.5 keeps zero and negative sizes positive.
    pango_font_description_set_absolute_size(font, std::max(format.size, 0.5) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // The length is passed because a string_view need not end in a null byte.
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Set on each call, with -1 for no wrapping, since a reused layout would otherwise keep the
    // width given for the previous text.
    pango_layout_set_width(layout, wrapWidth > 0 ? static_cast<int>(wrapWidth * PANGO_SCALE) : -1);
    pango_layout_set_alignment(layout, format.align == "center" ? PANGO_ALIGN_CENTER
                                       : format.align == "right" ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_LEFT);
}

// This thread's layout for measuring, made again when the face changes.
class Measurer {
public:
    ~Measurer() { drop(); }

    PangoLayout* layout() {
        const int generation = faces().generation.load();
        if (_layout && generation == _generation) return _layout;
        drop();
        _generation = generation;
        // The layout takes its own reference to the context, so the local one can be released
        // below.
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_font_options(context, textFontOptions());
        _layout = pango_layout_new(context);
        g_object_unref(context);
        return _layout;
    }

private:
    void drop() {
        if (_layout) g_object_unref(_layout);
        _layout = nullptr;
    }

    PangoLayout* _layout = nullptr;
    int _generation = -1;
};

PangoRectangle logicalExtents(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

// This thread's measuring layout, holding the text.
PangoLayout* measuringLayout(std::string_view text, const TextFormat& format, double wrapWidth) {
    // Being thread_local, the layout needs no lock. The caller only borrows it, and its contents
    // last until the next measurement on the same thread.
    thread_local Measurer measurer;
    PangoLayout* layout = measurer.layout();
    prepare(layout, text, format, wrapWidth);
    return layout;
}

}  // namespace

void FontLibrary::install() { TextField::measure = &FontLibrary::measure; }

bool FontLibrary::setFontFile(const std::filesystem::path& file) {
    FcConfig* config = FcConfigGetCurrent();
    const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
    if (!config || !FcConfigAppFontAddFile(config, name)) return false;
    // The family the file brings, as fontconfig now lists it.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, name);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(config, pattern, objects);
    FcChar8* family = nullptr;
    const bool named = found && found->nfont > 0 &&
                       FcPatternGetString(found->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch;
    if (named) {
        Faces& f = faces();
        std::lock_guard guard(f.lock);
        // The family string belongs to the found set, so it is copied before that set is
        // destroyed.
        f.face = reinterpret_cast<const char*>(family);
        // Raised under the lock once the face is set; a thread's next measurement sees the new
        // number and rebuilds its layout.
        ++f.generation;
    }
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Font maps made from now on see the added file.
    if (named) pango_cairo_font_map_set_default(nullptr);
    return named;
}

std::string FontLibrary::faceFamily() {
    Faces& f = faces();
    std::lock_guard guard(f.lock);
    return f.face;
}

TextField::Size FontLibrary::measure(std::string_view text, const TextFormat& format, double wrapWidth) {
    PangoLayout* layout = measuringLayout(text, format, wrapWidth);
    const PangoRectangle logical = logicalExtents(layout);
    return {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
}

double FontLibrary::baseline(const TextFormat& format) {
    // An empty text still has one line with the font's metrics, which is enough to find the
    // baseline.
    return double(pango_layout_get_baseline(measuringLayout("", format, 0))) / PANGO_SCALE;
}

void FontLibrary::paint(cairo_t* cr, const TextField& field) {
    if (field.text().empty()) return;
    const double box = field.boxWidth(), gutter = TextField::GUTTER;
    // Wrapped text gets a width of at least 1, because 0 stands for no wrapping both here and in
    // prepare.
    const double wrapWidth = field.wordWrap() ? std::max(box - 2 * gutter, 1.0) : 0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, box, field.boxHeight());
    cairo_clip(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), textFontOptions());
    // Brings the layout in line with the context's transform and target before the text is
    // measured or drawn.
    pango_cairo_update_layout(cr, layout);
    const TextFormat& format = field.textFormat();
    prepare(layout, field.text(), format, wrapWidth);
    // Wrapped text is aligned by the layout inside the wrap width; an unwrapped
    // block is placed in the box by its own width.
    double x = gutter;
    if (wrapWidth == 0) {
        const PangoRectangle logical = logicalExtents(layout);
        const double width = double(logical.width) / PANGO_SCALE;
        // In a box of 100, text 40 wide starts at 30 when centred; right-aligned, with a gutter of
        // 2, it would start at 58.
        if (format.align == "center") x = (box - width) / 2;
        else if (format.align == "right") x = box - gutter - width;
        // Takes off the logical rectangle's own left offset, so that its edge lands on x.
        x -= double(logical.x) / PANGO_SCALE;
    }
    const std::uint32_t rgb = format.color;
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_move_to(cr, x, gutter);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

}  // namespace tivela
