#pragma once

#include <optional>
#include <vector>

#include "display/Matrix.hpp"
#include "display/Rectangle.hpp"

using cairo_t = struct _cairo;

namespace tivela {

class BitmapData;
class DisplayObject;

// Draws a display subtree into a bitmap's pixels with Cairo: children in
// order with their transforms, alpha (a container fades as one), visibility,
// scrollRect windows, masks (by their bounds), bitmaps, Graphics, vector
// content, text and glow filters. The source's own placement, alpha and
// visibility are left out (`matrix` maps its content space to the pixels);
// its clips and filters apply. Objects serving as masks are not drawn.
class Rasterizer {
public:
    // Draws the whole subtree over the bitmap's pixels (clipped to `clipRect`
    // in pixels) and bumps its version. `smoothing` smooths every bitmap drawn,
    // not only those that ask for it.
    static void draw(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                     const std::optional<Rectangle>& clipRect = std::nullopt, bool smoothing = false);
    // For the stage's cache of a drawing: as draw, but the source's own clips
    // are left to the caller (the stage clips its quad, so a moving mask does
    // not make the drawing stale). Without children the source's own drawing
    // alone is drawn, its filters (which belong to the whole) left out.
    static void drawForCache(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                             bool withChildren);
    // Whether anything drawn through `m` can show: Cairo refuses, for good, a
    // transform it cannot invert, and a flattened object shows nothing anyway.
    static bool drawable(const Matrix& m);

    // The masks of the visible objects under `root` (itself included), sorted,
    // into `masks` (cleared first): neither the rasteriser nor the stage draws them.
    static void collectMasks(const DisplayObject& root, std::vector<const DisplayObject*>& masks);
    static bool isMask(const std::vector<const DisplayObject*>& masks, const DisplayObject& object);

private:
    Rasterizer(bool smoothing, bool rootClips) : _smoothing(smoothing), _rootClips(rootClips) {}
    static void run(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                    const std::optional<Rectangle>& clipRect, Rasterizer rasterizer, bool withChildren);

    void drawNode(cairo_t* cr, const DisplayObject& object, const Matrix& m, bool root, bool withChildren);
    void drawFiltered(cairo_t* cr, const DisplayObject& object, const Matrix& m, double alpha, bool clips);
    void drawBody(cairo_t* cr, const DisplayObject& object, const Matrix& m, double alpha, bool withChildren);
    void paintOwn(cairo_t* cr, const DisplayObject& object, const Matrix& m, double alpha);

    bool _smoothing;
    bool _rootClips;
    std::vector<const DisplayObject*> _masks;
};

}  // namespace tivela
