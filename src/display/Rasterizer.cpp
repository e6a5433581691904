/*
 * Draws a display tree into a bitmap's pixels through Cairo. run wraps the target in a surface,
 * collects the masks and starts drawNode at the root; drawNode then recurses through drawBody,
 * which paints an object with paintOwn before its children. Matrices are multiplied here and
 * passed down, while the context's own transform stays the identity between nodes. An object with
 * filters takes a detour through drawFiltered, which renders it into a separate layer first.
 */
#include "display/Rasterizer.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/FontLibrary.hpp"
#include "display/GlowPainter.hpp"
#include "display/GraphicsPainter.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "display/VectorShape.hpp"

namespace tivela {

namespace {

// Replaces the context's transform instead of multiplying into it, so the matrix must already lead
// all the way to pixels.
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// Clips to the object's scrollRect window and its mask's bounds, both in its
// content space (m maps that space to pixels). The context's transform stays
// the identity.
void clipTo(cairo_t* cr, const DisplayObject& object, const Matrix& m) {
    auto clipRect = [&](const Rectangle& r) {
        // Cairo stores a path in device space as it is built, so a rotated window stays rotated
        // after the reset to identity. Each clip narrows the one before.
        setMatrix(cr, m);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_identity_matrix(cr);
        cairo_clip(cr);
    };
    if (object.scrollRect()) clipRect(*object.scrollRect());
    if (const auto& mask = object.mask()) {
        // From the mask's content to global space, then back into the object's content. Only the
        // bounding rectangle of the mask clips the drawing, whereas PointerHit tests the mask's
        // actual content.
        const Matrix toContent = object.maskMatrix().concatenated(object.concatenatedMatrix().inverted());
        clipRect(mask->boundsIn(toContent));
    }
}

void paintBitmap(cairo_t* cr, const BitmapData& data, bool smooth, double alpha) {
    const int w = data.width(), h = data.height();
    if (w <= 0 || h <= 0) return;
    // Cairo only reads a source surface.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.pixels().data()));
    // The surface uses the bitmap's pixels without copying them, so it must not outlive the data.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, w, h, data.stride());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // Edge texels are stretched: the edge's softness comes from the rectangle's coverage alone.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, w, h);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        // A fill takes no alpha, so the rectangle becomes a clip and the paint carries the alpha.
        // The clip stays on the context until the caller's cairo_restore.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

}  // namespace

// A matrix that cannot be inverted would put the Cairo context into a lasting error state, and the
// nodes after it would not be drawn either. An infinite or NaN value in a to d shows up in the
// determinant, so only tx and ty need tests of their own.
bool Rasterizer::drawable(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

void Rasterizer::draw(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                      const std::optional<Rectangle>& clipRect, bool smoothing) {
    run(target, source, matrix, clipRect, Rasterizer(smoothing, true), true);
}

void Rasterizer::drawForCache(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                              bool withChildren) {
    run(target, source, matrix, std::nullopt, Rasterizer(false, false), withChildren);
}

void Rasterizer::run(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                     const std::optional<Rectangle>& clipRect, Rasterizer rasterizer, bool withChildren) {
    if (target.width() <= 0 || target.height() <= 0) return;
    auto* pixels = reinterpret_cast<unsigned char*>(target.writablePixels());
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, target.width(),
                                                                   target.height(), target.stride());
    cairo_t* cr = cairo_create(surface);
    // No transform is set yet, so the rectangle is in target pixels.
    if (clipRect) {
        cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
        cairo_clip(cr);
    }
    // Masks matter only for skipping descendants, so a draw without children needs no list.
    if (withChildren) collectMasks(source, rasterizer._masks);
    rasterizer.drawNode(cr, source, matrix, true, withChildren);
    cairo_destroy(cr);
    // Makes sure pending drawing has reached the target's pixels before the surface goes.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

void Rasterizer::collectMasks(const DisplayObject& root, std::vector<const DisplayObject*>& masks) {
    masks.clear();
    // The lambda receives itself as an argument in order to recurse. Invisible children are
    // skipped, so a mask used only inside a hidden subtree is still drawn if it is itself visible
    // elsewhere.
    auto walk = [&masks](auto& self, const DisplayObject& o) -> void {
        if (o.mask()) masks.push_back(o.mask().get());
        if (const auto* c = o.asContainer())
            for (const auto& child : c->children())
                if (child->visible()) self(self, *child);
    };
    walk(walk, root);
    // Sorted by address for the binary search in isMask; a mask shared by several objects appears
    // more than once, which does no harm.
    std::sort(masks.begin(), masks.end());
}

bool Rasterizer::isMask(const std::vector<const DisplayObject*>& masks, const DisplayObject& object) {
    return !masks.empty() && std::binary_search(masks.begin(), masks.end(), &object);
}

// The context's transform is the identity between nodes; each node sets its own.
void Rasterizer::drawNode(cairo_t* cr, const DisplayObject& object, const Matrix& m, bool root,
                          bool withChildren) {
    // The root is exempt: it is drawn at full alpha even when it is hidden, faded or serving as a
    // mask.
    if (!root && (!object.visible() || object.alpha() <= 0 || isMask(_masks, object))) return;
    if (!drawable(m)) return;
    const double alpha = root ? 1 : std::min(object.alpha(), 1.0);
    const bool clips = !root || _rootClips;
    if (withChildren && !object.filters().empty()) return drawFiltered(cr, object, m, alpha, clips);
    cairo_save(cr);
    if (clips) clipTo(cr, object, m);
    // Overlapping parts fade as one; a bitmap alone can take the alpha as it is drawn.
    const bool group = alpha < 1 && !dynamic_cast<const Bitmap*>(&object);
    // At alpha 0.5, two overlapping opaque parts drawn one by one would be 0.75 opaque where they
    // cross; as a group they are 0.5 throughout. The body is therefore drawn with alpha 1 and
    // faded once, when the group is laid down.
    if (group) cairo_push_group(cr);
    drawBody(cr, object, m, group ? 1 : alpha, withChildren);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

// Draws the object alone into a layer of its own (its clips applied), runs
// the filters over the layer and lays it down.
void Rasterizer::drawFiltered(cairo_t* cr, const DisplayObject& object, const Matrix& m, double alpha,
                              bool clips) {
    // The reaches add up because each filter works on the output of the one before, so reaches of
    // 5 and 3 need a margin of 8 on each side.
    int reachX = 0, reachY = 0;
    for (const GlowFilter& glow : object.filters()) {
        reachX += GlowPainter::reachX(glow);
        reachY += GlowPainter::reachY(glow);
    }
    auto grown = [&](Rectangle r) {
        return Rectangle{r.x - reachX, r.y - reachY, r.width + 2 * reachX, r.height + 2 * reachY};
    };
    double left, top, right, bottom;
    // The extents are in pixels because the transform is the identity. They are grown as well,
    // since a part just outside the clip can still glow into it.
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    const Rectangle area = grown(object.boundsIn(m)).intersection(grown({left, top, right - left, bottom - top}));
    if (area.isEmpty()) return;
    // Rounded outwards to whole pixels: from 2.3 to 10.1 gives x0 = 2 and w = 11 - 2 = 9. The
    // whole-number offset also lets the layer be laid down without resampling.
    const int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
    const int w = static_cast<int>(std::ceil(area.right())) - x0;
    const int h = static_cast<int>(std::ceil(area.bottom())) - y0;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // A size Cairo cannot allocate gives an error surface, and the object is then left out.
    if (cairo_surface_status(layer) == CAIRO_STATUS_SUCCESS) {
        cairo_t* sub = cairo_create(layer);
        Matrix local = m;
        local.tx -= x0;
        local.ty -= y0;
        // The object's clips apply inside the layer and not to cr, so the glow follows the clipped
        // outline and may spread beyond it.
        if (clips) clipTo(sub, object, local);
        // drawBody does not look at the object's own filters, so this cannot lead back here for
        // the same object; filtered children get layers of their own.
        drawBody(sub, object, local, 1, true);
        cairo_destroy(sub);
        // Cairo must finish its drawing before the pixels are changed directly, and be told
        // afterwards that they changed.
        cairo_surface_flush(layer);
        auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer));
        for (const GlowFilter& glow : object.filters())
            GlowPainter::apply(pixels, w, h, cairo_image_surface_get_stride(layer), glow);
        cairo_surface_mark_dirty(layer);
        cairo_set_source_surface(cr, layer, x0, y0);
        // The alpha comes last, so the filters work on the object at full strength.
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_surface_destroy(layer);
}

void Rasterizer::drawBody(cairo_t* cr, const DisplayObject& object, const Matrix& m, double alpha,
                          bool withChildren) {
    // The object's own drawing lies beneath its children, which follow in list order from back to
    // front.
    paintOwn(cr, object, m, alpha);
    if (!withChildren) return;
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children())
            drawNode(cr, *child, child->contentMatrix().concatenated(m), false, true);
}

// Picks the painter by the object's type; one that matches none draws nothing of its own. Only
// bitmaps use alpha, since drawNode passes 1 for the other types after grouping them. The save and
// restore bring back the identity transform and drop any clip that paintBitmap leaves.
void Rasterizer::paintOwn(cairo_t* cr, const DisplayObject& object, const Matrix& m, double alpha) {
    cairo_save(cr);
    setMatrix(cr, m);
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
        GraphicsPainter::paint(cr, shape->graphics());
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        if (!sprite->graphics().empty()) GraphicsPainter::paint(cr, sprite->graphics());
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        if (bitmap->bitmapData()) paintBitmap(cr, *bitmap->bitmapData(), _smoothing || bitmap->smoothing(), alpha);
    } else if (const auto* field = dynamic_cast<const TextField*>(&object)) {
        FontLibrary::paint(cr, *field);
    } else if (const auto* vector = dynamic_cast<const VectorShape*>(&object)) {
        if (vector->content()) vector->content()->paint(cr);
    }
    cairo_restore(cr);
}

}  // namespace tivela
