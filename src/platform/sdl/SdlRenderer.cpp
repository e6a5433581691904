/*
 * Draws textured quads through SDL's 2D renderer, holding back each frame so that covered parts
 * need not be painted. `clear` starts a frame, `draw` cuts each quad into opaque and blended bands
 * of texture rows, and `present` or `readBack` sends them through `flush`. There `hideCovered`
 * walks the bands from the top down and trims what opaque ones hide, then `send` issues the rest
 * in drawing order. Textures keep a copy of the SDL modes last set, as the clip does, to spare
 * repeated calls. Changing or releasing a texture that a held band uses flushes first.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tivela {

namespace {

// Matches none of SDL's scale modes, so the first `send` of a new texture has to set one.
constexpr int NO_SCALE_MODE = -1;
// Opaque boxes kept while hiding a frame's covered parts: the largest.
constexpr std::size_t MAX_COVERS = 8;

// Source plus destination times (1 - source alpha), for colour and alpha alike. Half-clear white
// is stored as 128, so over a grey of 100 it gives 128 + 100 * 127 / 255, about 178.
SDL_BlendMode premultipliedBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Whether this driver takes the premultiplied blend (the software renderer refuses it).
bool blendsPremultiplied(SDL_Renderer* renderer) {
    // Support shows only when a texture is given the mode, so a texture of one pixel is tried. If
    // even that cannot be made, the answer is no and uploads take the straight-alpha path.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, premultipliedBlendMode()) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

// `stride` counts bytes and may exceed the width times 4, hence the step through a byte pointer.
const std::uint32_t* rowOf(const PixelView& in, int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(in.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * in.stride);
}

// Turns premultiplied pixels into straight alpha for drivers without the premultiplied blend. The
// output is packed without row padding, so its pitch is the width times 4 whatever the input's
// stride.
void unpremultiply(const PixelView& in, std::vector<std::uint32_t>& out) {
    out.resize(static_cast<std::size_t>(in.width) * in.height);
    std::uint32_t* o = out.data();
    for (int y = 0; y < in.height; ++y) {
        const std::uint32_t* row = rowOf(in, y);
        for (int x = 0; x < in.width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are the same.
            if (a == 0 || a == 255) {
                *o++ = a == 0 ? 0 : p;
                continue;
            }
            // Divides by alpha, rounded to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
            // 128. The cap at 255 keeps a colour larger than its alpha from spilling into the next
            // channel.
            auto channel = [&](int shift) {
                const std::uint32_t c = (p >> shift) & 0xFF;
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
            };
            *o++ = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

// Which rows hold anything, and the longest run of wholly opaque ones.
struct Rows {
    // Both ranges are half open: the bottom row is the first one outside.
    int top = 0, bottom = 0, solidTop = 0, solidBottom = 0;
};

// Finds both ranges in one pass. For each row, OR tells whether any pixel is non-zero, and AND
// leaves the alpha byte at 255 only if every pixel has it. An image marked opaque is taken at its
// word and not read.
Rows rowsOf(const PixelView& in) {
    if (in.opaque) return {0, in.height, 0, in.height};
    Rows rows{in.height, 0, 0, 0};
    int runStart = -1;
    for (int y = 0; y < in.height; ++y) {
        const std::uint32_t* row = rowOf(in, y);
        std::uint32_t any = 0, all = 0xFF000000u;
        for (int x = 0; x < in.width; ++x) {
            any |= row[x];
            all &= row[x];
        }
        // Tests the whole pixel, not just alpha: under the premultiplied blend, colour with alpha
        // 0 still adds to the screen.
        if (any != 0) {
            rows.top = std::min(rows.top, y);
            rows.bottom = y + 1;
        }
        const bool solid = (all & 0xFF000000u) == 0xFF000000u;
        if (solid && runStart < 0) runStart = y;
        // A run ends at the first row that is not solid, or at the image's last row. With rows 3
        // to 6 solid in an image of ten, it closes at y = 7 as 3..7. Of equally long runs the
        // first stays.
        if (runStart >= 0 && (!solid || y + 1 == in.height)) {
            const int end = solid ? y + 1 : y;
            if (end - runStart > rows.solidBottom - rows.solidTop) {
                rows.solidTop = runStart;
                rows.solidBottom = end;
            }
            runStart = -1;
        }
    }
    // An entirely clear image leaves `top` at the height; 0..0 is the empty range that `draw`
    // skips.
    if (rows.bottom == 0) rows.top = 0;
    return rows;
}

// An alpha below about 0.002 rounds to 0, which `draw` takes as nothing to do; 0.5 becomes 128.
std::uint8_t alphaByte(double alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// The whole screen pixels inside a box.
ScreenBox wholePixelsIn(const ScreenBox& b) {
    // Rounds inwards, 10.2..20.7 to 11..20, because a pixel covered in part still shows what is
    // under it. A box thinner than a pixel can come out empty, which the caller checks.
    return {std::ceil(b.left), std::ceil(b.top), std::floor(b.right), std::floor(b.bottom)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, int width, int height, std::string* error) {
    // SDL stops batching the draws when a driver is named (SDL_RENDER_DRIVER),
    // in case the program draws through it directly; the game never does.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The hint above has to be set before this call. -1 leaves the choice of driver to SDL, and
    // the flags ask for no vsync. On failure the window stays with the caller.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, width, height));
}

std::unique_ptr<Renderer> SdlRenderer::createOffscreen(int width, int height, std::string* error) {
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!video->ok()) {
        if (error) *error = video->error();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("Tivela", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                          SDL_WINDOW_HIDDEN);
    if (!window) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer = create(window, width, height, error);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Ownership passes only once everything has succeeded; until then the failure paths above
    // destroy the window while `video` is still alive. The destructor keeps that order, since its
    // body runs before the `_video` member goes.
    renderer->_ownedWindow = window;
    renderer->_video = std::move(video);
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : _renderer(renderer), _width(width), _height(height), _premultiplied(blendsPremultiplied(renderer)) {
    _bands.reserve(1024);
    // One more than the limit, as `hideCovered` adds a box before it drops the smallest.
    _covers.reserve(MAX_COVERS + 1);
    setQuality("medium");
    fitToWindow();
}

// Textures go before the renderer, because SDL frees a renderer's textures with it and the
// pointers kept here would dangle.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : _textures) destroyTexture(texture);
    SDL_DestroyRenderer(_renderer);
    if (_ownedWindow) SDL_DestroyWindow(_ownedWindow);
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "";
}

void SdlRenderer::upload(std::uint64_t id, const PixelView& pixels) {
    // A texture the held frame still draws shows its old pixels there.
    if (std::any_of(_bands.begin(), _bands.end(), [id](const Band& b) { return b.texture == id; })) flush();
    // An image without pixels removes the texture, so later draws with this id are skipped.
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) {
        release(id);
        return;
    }
    Texture& t = _textures[id];
    // An SDL texture cannot change size. Destroying it nulls the pointer, which leads into the
    // creation below; at an equal size the texture is reused and only its pixels change.
    if (t.texture && (t.width != pixels.width || t.height != pixels.height)) destroyTexture(t);
    if (!t.texture) {
        t.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                      pixels.height);
        if (!t.texture) {
            // Without this, the map would keep an entry with a null texture that `draw` would
            // accept.
            _textures.erase(id);
            return;
        }
        t.width = pixels.width;
        t.height = pixels.height;
        t.scaleMode = NO_SCALE_MODE;
        // Must agree with the blend mode set next, as `send` calls SDL only when this flag is
        // wrong for a band.
        t.blending = true;
        SDL_SetTextureBlendMode(t.texture, _premultiplied ? premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
    }
    const Rows rows = rowsOf(pixels);
    t.top = rows.top;
    t.bottom = rows.bottom;
    t.solidTop = rows.solidTop;
    t.solidBottom = rows.solidBottom;
    _stats.uploadedBytes += static_cast<std::uint64_t>(pixels.width) * pixels.height * 4;
    if (_premultiplied) {
        SDL_UpdateTexture(t.texture, nullptr, pixels.pixels, pixels.stride);
    } else {
        unpremultiply(pixels, _straight);
        SDL_UpdateTexture(t.texture, nullptr, _straight.data(), pixels.width * 4);
    }
}

void SdlRenderer::release(std::uint64_t id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    // Held bands name the texture by id, and `send` skips unknown ids, so without the flush they
    // would vanish from the frame. The flush leaves the map alone, so `it` stays valid.
    if (std::any_of(_bands.begin(), _bands.end(), [id](const Band& b) { return b.texture == id; })) flush();
    destroyTexture(it->second);
    _textures.erase(it);
}

void SdlRenderer::destroyTexture(Texture& texture) {
    SDL_DestroyTexture(texture.texture);
    texture.texture = nullptr;
}

// Any name but "low" and "high" means linear. Textures are not touched here: `send` notices the
// difference when each is next drawn.
void SdlRenderer::setQuality(const std::string& quality) {
    _smoothMode = quality == "low" ? SDL_ScaleModeNearest : quality == "high" ? SDL_ScaleModeBest : SDL_ScaleModeLinear;
}

// Works from the output size in pixels, which on a high-DPI screen differs from the window's size
// in points.
void SdlRenderer::fitToWindow() {
    int outputWidth = _width, outputHeight = _height;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    _box = Letterbox::fit(_width, _height, outputWidth, outputHeight);
    applyViewport();
}

// The scale comes first because SDL multiplies the viewport by the scale in force. Offsets are
// therefore in game units: at scale 1.5 an `offsetY` of 40 starts the frame 60 window pixels down.
void SdlRenderer::applyViewport() {
    const auto scale = static_cast<float>(_box.scale);
    SDL_RenderSetScale(_renderer, scale, scale);
    if (_box.identity()) {
        SDL_RenderSetViewport(_renderer, nullptr);
    } else {
        const SDL_Rect frame{_box.offsetX, _box.offsetY, _width, _height};
        SDL_RenderSetViewport(_renderer, &frame);
    }
}

// Only notes the colour. The painting waits for `flush`, which leaves it out when an opaque band
// covers the whole screen. A changed window size is picked up here, at the start of a frame.
void SdlRenderer::clear(std::uint32_t rgb) {
    // A frame neither shown nor read back is drawn over whole.
    _bands.clear();
    ++_stats.frames;
    fitToWindow();
    _clearColour = rgb;
    _clearPending = true;
}

void SdlRenderer::clearNow() {
    _clearPending = false;
    _stats.filledPixels += static_cast<std::uint64_t>(_width) * _height;
    // A clip left by the last quad would cut the fill of the frame below. `_clipOn` has to follow,
    // or `setClip` would take the old clip as still set.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    const std::uint32_t rgb = _clearColour;
    const auto r = static_cast<Uint8>(rgb >> 16), g = static_cast<Uint8>(rgb >> 8), b = static_cast<Uint8>(rgb);
    if (_box.identity()) {
        SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
        SDL_RenderClear(_renderer);
        return;
    }
    // Black bars, the game's colour inside the frame.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // SDL's clear ignores the viewport and so paints the bars too; the fill after it stays inside
    // the viewport.
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    const SDL_Rect frame{0, 0, _width, _height};
    SDL_RenderFillRect(_renderer, &frame);
}

// `_clipOn` and `_clip` mirror SDL's state, and `_clip` means something only while `_clipOn` is
// true. Code that sets the clip elsewhere must update them.
void SdlRenderer::setClip(const Quad& quad) {
    if (!quad.clipped) {
        if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
        _clipOn = false;
        return;
    }
    const int clip[4]{quad.clipX, quad.clipY, quad.clipWidth, quad.clipHeight};
    if (_clipOn && std::equal(clip, clip + 4, _clip)) return;
    std::copy(clip, clip + 4, _clip);
    _clipOn = true;
    const SDL_Rect rect{clip[0], clip[1], clip[2], clip[3]};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderer::draw(const Quad& quad) {
    auto it = _textures.find(quad.texture);
    if (it == _textures.end()) return;
    if (quad.clipped && (quad.clipWidth <= 0 || quad.clipHeight <= 0)) return;
    const std::uint8_t alpha = alphaByte(quad.alpha);
    if (alpha == 0) return;
    const Texture& t = it->second;
    const bool smooth = quad.smoothing && _smoothMode != SDL_ScaleModeNearest;
    // With savings off, the quad goes out as one blended band of all its rows, and `flush` hides
    // nothing.
    if (!_savings) {
        addBand(quad.texture, quad, t, 0, t.height, false, !smooth, false);
        return;
    }
    if (t.bottom <= t.top) return;  // nothing but clear pixels
    const QuadGeometry geometry(quad, t.width, t.height);
    const bool nearest = !smooth || (geometry.onWholePixels() && _box.scale == 1);
    // Smoothing mixes a row into the pixels beside it: the clear row next to
    // the first and last seen ones is drawn too, and the edge rows of an
    // opaque run are blended.
    const int edge = nearest ? 0 : 1;
    const int top = std::max(0, t.top - edge), bottom = std::min(t.height, t.bottom + edge);
    int solidTop = std::max(t.solidTop, top), solidBottom = std::min(t.solidBottom, bottom);
    // With 100 rows, smoothing, rows 0..80 seen and 0..60 opaque, this gives an opaque band 0..59
    // and a blended one 59..81. The texture's own first and last rows have no neighbour to mix
    // with, so they stay opaque.
    if (solidTop > 0) solidTop += edge;
    if (solidBottom < t.height) solidBottom -= edge;
    // Rows are cut from upright quads only, and only where the cut is exact:
    // the software renderer maps texels by triangle, each its own way off whole pixels.
    const bool cuttable = geometry.upright() && (_premultiplied || geometry.onWholePixels());
    const bool whole = solidTop == 0 && solidBottom == t.height;
    // One blended band when the quad itself is see-through, when no opaque run is left (30..32
    // shrinks to 31..31), or when the quad cannot be cut and is not opaque throughout.
    if (alpha < 255 || solidBottom <= solidTop || !(cuttable || whole)) {
        addBand(quad.texture, quad, t, cuttable ? top : 0, cuttable ? bottom : t.height, false, nearest, cuttable);
        return;
    }
    if (top < solidTop) addBand(quad.texture, quad, t, top, solidTop, false, nearest, cuttable);
    addBand(quad.texture, quad, t, solidTop, solidBottom, true, nearest, cuttable);
    if (solidBottom < bottom) addBand(quad.texture, quad, t, solidBottom, bottom, false, nearest, cuttable);
}

void SdlRenderer::addBand(std::uint64_t id, const Quad& quad, const Texture& t, int top, int bottom, bool opaque,
                          bool nearest, bool cuttable) {
    Band band;
    band.cuttable = cuttable;
    band.texture = id;
    band.quad = quad;
    band.top = top;
    band.bottom = bottom;
    band.opaque = opaque;
    band.nearest = nearest;
    // The band's rows as a quad of their own, to find where they land.
    Quad rows = quad;
    // Moves the origin to the band's first row: with d = 2, ty = 10 and top = 5 it starts at y =
    // 20.
    rows.tx = quad.c * top + quad.tx;
    rows.ty = quad.d * top + quad.ty;
    const QuadGeometry geometry(rows, t.width, bottom - top);
    band.box = geometry.bounds().intersection(geometry.drawnIn({0, 0, double(_width), double(_height)}));
    if (band.box.empty()) return;
    _bands.push_back(band);
}

// From the top of the frame down: a band inside an opaque box above it is
// hidden; an upright band loses the rows at its top or bottom that such a box
// covers across its whole width.
void SdlRenderer::hideCovered() {
    _covers.clear();
    // Later bands lie over earlier ones, so going backwards `_covers` holds only boxes from above
    // the current band.
    for (auto it = _bands.rbegin(); it != _bands.rend(); ++it) {
        Band& band = *it;
        const Quad& q = band.quad;
        const bool upright = band.cuttable;
        for (const ScreenBox& cover : _covers) {
            if (cover.contains(band.box)) {
                band.hidden = true;
                break;
            }
            if (!upright || cover.left > band.box.left || cover.right < band.box.right) continue;
            // The cover spans the band's width here, so it can cut from either end: a box of
            // 100..300 under a cover of 0..160 becomes 160..300. A cover across the middle changes
            // nothing, as a band is never split.
            if (cover.top <= band.box.top && cover.bottom > band.box.top) band.box.top = cover.bottom;
            if (cover.bottom >= band.box.bottom && cover.top < band.box.bottom) band.box.bottom = cover.top;
            if (band.box.empty()) {
                band.hidden = true;
                break;
            }
        }
        if (band.hidden) continue;
        if (upright) {
            // Back to whole texture rows: a row partly seen is kept.
            const double r0 = (band.box.top - q.ty) / q.d, r1 = (band.box.bottom - q.ty) / q.d;
            // With d = 2 and ty = 100, a box of 160..300 gives rows 30..100. A negative d swaps
            // the two ends, hence min and max. The 1e-6 keeps rounding error, such as 100.0000001,
            // from adding a hidden row.
            band.top = std::max(band.top, static_cast<int>(std::floor(std::min(r0, r1) + 1e-6)));
            band.bottom = std::min(band.bottom, static_cast<int>(std::ceil(std::max(r0, r1) - 1e-6)));
            if (band.bottom <= band.top) {
                band.hidden = true;
                continue;
            }
        }
        // A turned or stretched opaque band hides less than its box, or sits off whole pixels.
        if (!band.opaque || !upright) continue;
        const ScreenBox cover = wholePixelsIn(band.box);
        if (cover.empty()) continue;
        _covers.push_back(cover);
        // Keeps the work per band bounded. Dropping the smallest box can only leave more to paint,
        // never hide something visible.
        if (_covers.size() > MAX_COVERS) {
            std::sort(_covers.begin(), _covers.end(),
                      [](const ScreenBox& a, const ScreenBox& b) { return a.area() > b.area(); });
            _covers.pop_back();
        }
    }
}

void SdlRenderer::flush() {
    if (_savings) hideCovered();
    const ScreenBox view{0, 0, double(_width), double(_height)};
    // With bars around the frame the clear is still needed, since no band reaches them. One box
    // has to cover the screen alone; several together do not count.
    const bool covered = _savings && _box.identity() &&
                         std::any_of(_covers.begin(), _covers.end(), [&](const ScreenBox& c) { return c.contains(view); });
    if (_clearPending && !covered) clearNow();
    // Reset even when the clear was left out, so that a second flush in the same frame does not
    // wipe what the first one drew.
    _clearPending = false;
    for (const Band& band : _bands)
        if (!band.hidden) send(band);
    _bands.clear();
    _covers.clear();
}

void SdlRenderer::send(const Band& band) {
    auto it = _textures.find(band.texture);
    if (it == _textures.end()) return;
    Texture& t = it->second;
    const Quad& quad = band.quad;
    const int mode = band.nearest ? SDL_ScaleModeNearest : _smoothMode;
    if (t.scaleMode != mode) {
        SDL_SetTextureScaleMode(t.texture, static_cast<SDL_ScaleMode>(mode));
        t.scaleMode = mode;
    }
    // Equal flags mean the wrong mode: blending on for an opaque band, or off for a blended one.
    // Opaque bands overwrite the target without mixing.
    if (t.blending == band.opaque) {
        t.blending = !band.opaque;
        SDL_SetTextureBlendMode(t.texture, band.opaque               ? SDL_BLENDMODE_NONE
                                           : _premultiplied ? premultipliedBlendMode()
                                                            : SDL_BLENDMODE_BLEND);
    }
    setClip(quad);
    ++_stats.quads;
    Quad rows = quad;
    rows.tx = quad.c * band.top + quad.tx;
    rows.ty = quad.d * band.top + quad.ty;
    // For the statistics only; the vertices below are worked out from the original quad.
    _stats.filledPixels += static_cast<std::uint64_t>(std::lround(
        QuadGeometry(rows, t.width, band.bottom - band.top).coveredPixels({0, 0, double(_width), double(_height)})));

    const std::uint8_t alpha = alphaByte(quad.alpha);
    // Premultiplied texels need all four channels scaled by the quad's alpha, straight ones only
    // their alpha: 0.5 gives 128 four times, or 255, 255, 255, 128.
    const SDL_Color colour = _premultiplied ? SDL_Color{alpha, alpha, alpha, alpha} : SDL_Color{255, 255, 255, alpha};
    const double w = t.width;
    // Rows 30..100 of a texture 200 high become v = 0.15..0.5.
    const float v0 = static_cast<float>(band.top) / t.height, v1 = static_cast<float>(band.bottom) / t.height;
    auto corner = [&](double x, double y, float u, float v) {
        return SDL_Vertex{{static_cast<float>(quad.a * x + quad.c * y + quad.tx),
                           static_cast<float>(quad.b * x + quad.d * y + quad.ty)},
                          colour,
                          {u, v}};
    };
    // Corners use the quad's own matrix with the row number, so neighbouring bands compute the
    // same points for their shared edge and leave no seam.
    const double y0 = band.top, y1 = band.bottom;
    const SDL_Vertex vertices[4]{corner(0, y0, 0, v0), corner(w, y0, 1, v0), corner(w, y1, 1, v1),
                                 corner(0, y1, 0, v1)};
    static constexpr int INDICES[6]{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, t.texture, vertices, 4, INDICES, 6);
}

// Has to run before `present`, after which SDL no longer vouches for the back buffer. The size
// returned is in window pixels: a game width of 1280 at scale 1.5 comes back as 1920.
std::vector<std::uint32_t> SdlRenderer::readBack(int& width, int& height) {
    flush();
    // Read in the window's own pixels, the bars left out.
    const SDL_Rect frame{static_cast<int>(std::lround(_box.offsetX * _box.scale)),
                         static_cast<int>(std::lround(_box.offsetY * _box.scale)),
                         static_cast<int>(std::lround(_width * _box.scale)),
                         static_cast<int>(std::lround(_height * _box.scale))};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.w) * frame.h);
    // The rectangle is already in window pixels, so scale and viewport are lifted for the read.
    // They are put back before the result is checked, so a failed read leaves drawing intact.
    SDL_RenderSetScale(_renderer, 1, 1);
    SDL_RenderSetViewport(_renderer, nullptr);
    const bool ok = SDL_RenderReadPixels(_renderer, &frame, SDL_PIXELFORMAT_ARGB8888, pixels.data(), frame.w * 4) == 0;
    applyViewport();
    if (!ok) {
        width = height = 0;
        return {};
    }
    // A screen has no transparency, whatever the driver keeps in its alpha.
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    width = frame.w;
    height = frame.h;
    return pixels;
}

void SdlRenderer::present() {
    // Until now SDL may have received nothing of the frame, not even its clear.
    flush();
    SDL_RenderPresent(_renderer);
}

}  // namespace tivela
