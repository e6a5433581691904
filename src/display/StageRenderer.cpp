/*
 * Turns the display tree into textured quads, one frame per call of render. render prepares the
 * renderer and the mask list that visit depends on, then visit carries matrix, alpha and clip down
 * the tree and picks a path for each object. Vector art, text and filtered objects pass through
 * drawCached, which keeps one rasterised bitmap per object; other bitmaps go straight to
 * drawTexture, where uploads happen and quads leave. Both maps outlive the frame, so entries are
 * checked against a version or signature before reuse, and sweep trims them.
 */
#include "display/StageRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "base/BitCast.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/GlowPainter.hpp"
#include "display/Rasterizer.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "display/VectorShape.hpp"
#include "platform/Renderer.hpp"

namespace tivela {

namespace {

// A cached drawing is drawn again once the shown scale moves this far off it;
// in between, the quad stretches it.
constexpr double RESCALE_TOLERANCE = 0.04;
// Larger drawings are cached at a lower scale.
constexpr double MAX_CACHE_SIDE = 4096;
// How often dead textures and long-unseen drawings are let go, in frames.
constexpr std::uint64_t SWEEP_FRAMES = 60;
constexpr std::uint64_t UNSEEN_FRAMES = 600;

// The shifted copies of h make the result depend on order, so two children swapping places give
// another signature.
void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
void mix(std::uint64_t& h, double v) { mix(h, bitCast<std::uint64_t>(v)); }

// What the object's own drawing shows, as a number that changes with it.
std::uint64_t ownDrawing(const DisplayObject& o) {
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) return shape->graphics().version();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) return sprite->graphics().version();
    if (const auto* field = dynamic_cast<const TextField*>(&o)) return field->textVersion();
    if (const auto* vector = dynamic_cast<const VectorShape*>(&o)) return vector->contentVersion();
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        // The id sits above the low 24 bits, so another bitmap with the same version still gives
        // another number: id 3 at version 5 gives 3 * 16777216 + 5.
        const auto& data = bitmap->bitmapData();
        return data ? data->id() << 24 ^ data->version() : 0;
    }
    return 0;
}

void mixFilters(std::uint64_t& h, const DisplayObject& o) {
    for (const GlowFilter& g : o.filters()) {
        mix(h, std::uint64_t(g.color) << 8 | std::uint64_t(g.quality) << 2 | g.inner << 1 | g.knockout);
        for (double v : {g.alpha, g.blurX, g.blurY, g.strength}) mix(h, v);
    }
}

// For children and masks, whose position and alpha are part of the picture; the cached object's
// own are carried by the quad, so moving it redraws nothing.
void mixPlacement(std::uint64_t& h, const DisplayObject& o) {
    const Matrix m = o.contentMatrix();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, o.alpha()}) mix(h, v);
    mix(h, std::uint64_t(o.visible()));
    if (const auto& r = o.scrollRect())
        for (double v : {r->x, r->y, r->width, r->height}) mix(h, v);
    mixFilters(h, o);
}

// Everything a cached drawing of the object shows (its own placement aside).
std::uint64_t signature(const DisplayObject& o, bool whole) {
    std::uint64_t h = ownDrawing(o);
    // A sprite's own drawing is cached alone while visit draws its children separately, so their
    // changes must not count.
    if (!whole) return h;
    mixFilters(h, o);
    if (const auto& r = o.scrollRect())
        for (double v : {r->x, r->y, r->width, r->height}) mix(h, v);
    if (const auto* container = o.asContainer())
        for (const auto& child : container->children()) {
            mix(h, std::uint64_t(reinterpret_cast<std::uintptr_t>(child.get())));
            mixPlacement(h, *child);
            mix(h, signature(*child, true));
            if (const auto& mask = child->mask()) {
                mixPlacement(h, *mask);
                mix(h, ownDrawing(*mask));
            }
        }
    return h;
}

// Compares ownership rather than addresses, which works even after the object has died. A new
// object at a reused address has another control block, so it does not inherit the old drawing.
bool sameOwner(const std::weak_ptr<const DisplayObject>& a, const std::weak_ptr<const DisplayObject>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Relative to the cached scale: a drawing cached at 2 serves from 1.92 to 2.08.
bool nearScale(double cached, double now) { return std::abs(now - cached) <= RESCALE_TOLERANCE * cached; }

}  // namespace

StageRenderer::StageRenderer() {
    _textures.reserve(1024);
    _cache.reserve(1024);
    _masks.reserve(64);
    _quality.reserve(16);
}

StageRenderer::~StageRenderer() = default;

void StageRenderer::render(const Stage& stage, Renderer& renderer) {
    if (&renderer != _renderer) {
        // A new renderer holds none of the textures.
        _textures.clear();
        _renderer = &renderer;
        // Emptied so that the comparison below passes the quality on to the new renderer too.
        _quality.clear();
    }
    ++_frame;
    if (stage.quality != _quality) {
        _quality = stage.quality;
        renderer.setQuality(_quality);
    }
    renderer.clear(stage.color);
    Rasterizer::collectMasks(stage, _masks);
    // The clip starts as the whole screen but inactive: it culls at once, while quads stay
    // unclipped until a scrollRect or mask narrows it.
    visit(stage, stage.contentMatrix(), 1, {{0, 0, double(stage.stageWidth), double(stage.stageHeight)}, false});
    if (_frame % SWEEP_FRAMES == 0) sweep();
}

// clip comes by value, so what an object narrows reaches its descendants but not its siblings.
void StageRenderer::visit(const DisplayObject& object, const Matrix& m, double alpha, Clip clip) {
    if (!object.visible() || Rasterizer::isMask(_masks, object)) return;
    alpha *= std::min(object.alpha(), 1.0);
    // Also keeps zero scales away from drawCached, which divides by them.
    if (alpha <= 0 || !Rasterizer::drawable(m)) return;
    auto narrow = [&clip](const Rectangle& r) {
        clip.box = clip.box.intersection(r);
        clip.active = true;
    };
    if (object.scrollRect()) narrow(m.transformRect(*object.scrollRect()));
    if (const auto& mask = object.mask()) narrow(mask->boundsIn(object.maskMatrix()));
    if (clip.box.isEmpty()) return;

    const auto* field = dynamic_cast<const TextField*>(&object);
    if (field && field->text().empty() && object.filters().empty()) return;  // an empty box costs no fill
    // These are drawn whole, so the walk stops here: a filtered container's children are already
    // in its bitmap, and visiting them would draw them twice.
    if (field || !object.filters().empty() || dynamic_cast<const Shape*>(&object) ||
        dynamic_cast<const VectorShape*>(&object))
        return drawCached(object, m, alpha, clip, true);
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object))
        return drawTexture(bitmap->bitmapData(), m, alpha, clip, bitmap->smoothing());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object); sprite && !sprite->graphics().empty())
        drawCached(object, m, alpha, clip, false);
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children())
            visit(*child, child->contentMatrix().concatenated(m), alpha, clip);
}

// The drawing is cached at the shown scale, upright: the quad carries the
// rotation, the position and what is left of the scale.
void StageRenderer::drawCached(const DisplayObject& object, const Matrix& m, double alpha, const Clip& clip,
                               bool whole) {
    // The lengths of the transformed axes, so turning or mirroring leaves the scale alone: a
    // quarter turn at double size has a = 0, b = 2 and still gives 2.
    double scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
    auto [it, added] = _cache.try_emplace(&object);
    Cached& cached = it->second;
    const std::weak_ptr<const DisplayObject> owner = object.weak_from_this();
    const std::uint64_t sign = signature(object, whole);
    const bool fresh = !added && sameOwner(cached.owner, owner) && cached.signature == sign && cached.bitmap &&
                       nearScale(cached.scaleX, scaleX) && nearScale(cached.scaleY, scaleY);
    cached.lastFrame = _frame;
    if (fresh) {
        // Keeps the scale of the pixels at hand, so placed stretches them: cached at 2 and shown
        // at 2.05, the quad's scale is 1.025.
        scaleX = cached.scaleX;
        scaleY = cached.scaleY;
    }
    // Where the cached pixels land: scaled drawing's pixels back to content, then to the screen.
    auto placed = [&](double left, double top) {
        return Matrix{1 / scaleX, 0, 0, 1 / scaleY, left / scaleX, top / scaleY}.concatenated(m);
    };
    if (!fresh) {
        int reachX = 0, reachY = 0;
        if (whole)
            for (const GlowFilter& glow : object.filters()) {
                reachX += GlowPainter::reachX(glow);
                reachY += GlowPainter::reachY(glow);
            }
        // Rounds outwards to whole pixels before adding the margin: 10.3 to 20.6 with a reach of 3
        // starts at 7 and is 17 wide.
        auto area = [&] {
            const Matrix scaled{scaleX, 0, 0, scaleY, 0, 0};
            const Rectangle r = whole ? object.boundsIn(scaled) : object.contentBounds(scaled);
            return Rectangle{std::floor(r.x) - reachX, std::floor(r.y) - reachY,
                             std::ceil(r.right()) - std::floor(r.x) + 2 * reachX,
                             std::ceil(r.bottom()) - std::floor(r.y) + 2 * reachY};
        };
        Rectangle r = area();
        if (r.isEmpty()) return;
        if (const double side = std::max(r.width, r.height); side > MAX_CACHE_SIDE) {
            scaleX *= MAX_CACHE_SIDE / side;
            scaleY *= MAX_CACHE_SIDE / side;
            r = area();
        }
        // Nothing is drawn for what cannot be seen.
        if (!placed(r.x, r.y).transformRect({0, 0, r.width, r.height}).intersects(clip.box)) return;
        const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        if (cached.bitmap && cached.bitmap->width() == w && cached.bitmap->height() == h)
            cached.bitmap->fillRect(cached.bitmap->rect(), 0);
        else
            cached.bitmap = std::make_shared<BitmapData>(w, h, true, 0);
        // Shifting by -r puts the area's corner on pixel 0, 0; left and top keep the offset so
        // that placed can undo it.
        Rasterizer::drawForCache(*cached.bitmap, object, {scaleX, 0, 0, scaleY, -r.x, -r.y}, whole);
        // Recorded only after drawing: the early returns above leave the old key in place, so the
        // old bitmap is not taken for the new content.
        cached.owner = owner;
        cached.signature = sign;
        cached.scaleX = scaleX;
        cached.scaleY = scaleY;
        cached.left = r.x;
        cached.top = r.y;
    }
    drawTexture(cached.bitmap, placed(cached.left, cached.top), alpha, clip, true);
}

void StageRenderer::drawTexture(const std::shared_ptr<BitmapData>& data, const Matrix& m, double alpha,
                                const Clip& clip, bool smoothing) {
    if (!data || data->width() <= 0 || data->height() <= 0) return;
    if (!m.transformRect(data->rect()).intersects(clip.box)) return;
    auto [it, added] = _textures.try_emplace(data->id());
    Texture& texture = it->second;
    // added is needed as well: a new entry's version starts at 0, which could match the bitmap's.
    if (added || texture.version != data->version()) {
        texture.data = data;
        texture.version = data->version();
        _renderer->upload(data->id(), {data->pixels().data(), data->width(), data->height(), data->stride(),
                                        !data->transparent()});
    }
    Quad quad;
    quad.texture = data->id();
    quad.a = m.a;
    quad.b = m.b;
    quad.c = m.c;
    quad.d = m.d;
    quad.tx = m.tx;
    quad.ty = m.ty;
    quad.alpha = alpha;
    quad.smoothing = smoothing;
    if (clip.active) {
        // Edges are rounded, not sizes, so adjoining clips share an edge: 10.4 to 20.6 becomes 10
        // to 21, width 11.
        const long left = std::lround(clip.box.x), top = std::lround(clip.box.y);
        quad.clipped = true;
        quad.clipX = static_cast<int>(left);
        quad.clipY = static_cast<int>(top);
        quad.clipWidth = static_cast<int>(std::lround(clip.box.right()) - left);
        quad.clipHeight = static_cast<int>(std::lround(clip.box.bottom()) - top);
    }
    _renderer->draw(quad);
}

void StageRenderer::sweep() {
    // Drawings go first: dropping one frees its bitmap, so the texture loop below can release its
    // texture in the same sweep.
    for (auto it = _cache.begin(); it != _cache.end();) {
        const Cached& c = it->second;
        // An empty owner also reports expired, so it is told apart here; such an entry goes by age
        // alone.
        const bool gone = c.owner.expired() && !sameOwner(c.owner, {});
        if (gone || _frame - c.lastFrame > UNSEEN_FRAMES) it = _cache.erase(it);
        else ++it;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        const auto data = it->second.data.lock();
        if (data && !data->disposed()) {
            ++it;
            continue;
        }
        _renderer->release(it->first);
        it = _textures.erase(it);
    }
}

}  // namespace tivela
