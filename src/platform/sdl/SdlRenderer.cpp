#include "platform/sdl/SdlRenderer.hpp"

#include "platform/QuadGeometry.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tivela {

namespace {

constexpr int NO_SCALE_MODE = -1;

SDL_BlendMode premultipliedBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Whether this driver takes the premultiplied blend (the software renderer refuses it).
bool blendsPremultiplied(SDL_Renderer* renderer) {
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, premultipliedBlendMode()) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

void unpremultiply(const PixelView& in, std::vector<std::uint32_t>& out) {
    out.resize(static_cast<std::size_t>(in.width) * in.height);
    std::uint32_t* o = out.data();
    for (int y = 0; y < in.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(in.pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * in.stride);
        for (int x = 0; x < in.width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0 || a == 255) {
                *o++ = a == 0 ? 0 : p;
                continue;
            }
            auto channel = [&](int shift) {
                const std::uint32_t c = (p >> shift) & 0xFF;
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
            };
            *o++ = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

std::uint8_t alphaByte(double alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, int width, int height, std::string* error) {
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
    renderer->_ownedWindow = window;
    renderer->_video = std::move(video);
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : _renderer(renderer), _width(width), _height(height), _premultiplied(blendsPremultiplied(renderer)) {
    setQuality("medium");
    fitToWindow();
}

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
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) {
        release(id);
        return;
    }
    Texture& t = _textures[id];
    if (t.texture && (t.width != pixels.width || t.height != pixels.height)) destroyTexture(t);
    if (!t.texture) {
        t.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                      pixels.height);
        if (!t.texture) {
            _textures.erase(id);
            return;
        }
        t.width = pixels.width;
        t.height = pixels.height;
        t.scaleMode = NO_SCALE_MODE;
        SDL_SetTextureBlendMode(t.texture, _premultiplied ? premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
    }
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
    destroyTexture(it->second);
    _textures.erase(it);
}

void SdlRenderer::destroyTexture(Texture& texture) {
    SDL_DestroyTexture(texture.texture);
    texture.texture = nullptr;
}

void SdlRenderer::setQuality(const std::string& quality) {
    _smoothMode = quality == "low" ? SDL_ScaleModeNearest : quality == "high" ? SDL_ScaleModeBest : SDL_ScaleModeLinear;
}

void SdlRenderer::fitToWindow() {
    int outputWidth = _width, outputHeight = _height;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    _box = Letterbox::fit(_width, _height, outputWidth, outputHeight);
    applyViewport();
}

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

void SdlRenderer::clear(std::uint32_t rgb) {
    ++_stats.frames;
    _stats.filledPixels += static_cast<std::uint64_t>(_width) * _height;
    fitToWindow();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    const auto r = static_cast<Uint8>(rgb >> 16), g = static_cast<Uint8>(rgb >> 8), b = static_cast<Uint8>(rgb);
    if (_box.identity()) {
        SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
        SDL_RenderClear(_renderer);
        return;
    }
    // Black bars, the game's colour inside the frame.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    const SDL_Rect frame{0, 0, _width, _height};
    SDL_RenderFillRect(_renderer, &frame);
}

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
    Texture& t = it->second;
    const QuadGeometry geometry(quad, t.width, t.height);
    const double covered = geometry.coveredPixels({0, 0, double(_width), double(_height)});
    if (covered <= 0) return;
    ++_stats.quads;
    _stats.filledPixels += static_cast<std::uint64_t>(std::lround(covered));

    const int mode = quad.smoothing ? _smoothMode : SDL_ScaleModeNearest;
    if (t.scaleMode != mode) {
        SDL_SetTextureScaleMode(t.texture, static_cast<SDL_ScaleMode>(mode));
        t.scaleMode = mode;
    }
    setClip(quad);

    const SDL_Color colour = _premultiplied ? SDL_Color{alpha, alpha, alpha, alpha} : SDL_Color{255, 255, 255, alpha};
    const double w = t.width, h = t.height;
    auto corner = [&](double x, double y, float u, float v) {
        return SDL_Vertex{{static_cast<float>(quad.a * x + quad.c * y + quad.tx),
                           static_cast<float>(quad.b * x + quad.d * y + quad.ty)},
                          colour,
                          {u, v}};
    };
    const SDL_Vertex vertices[4]{corner(0, 0, 0, 0), corner(w, 0, 1, 0), corner(w, h, 1, 1), corner(0, h, 0, 1)};
    static constexpr int INDICES[6]{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, t.texture, vertices, 4, INDICES, 6);
}

std::vector<std::uint32_t> SdlRenderer::readBack(int& width, int& height) {
    // Read in the window's own pixels, the bars left out.
    const SDL_Rect frame{static_cast<int>(std::lround(_box.offsetX * _box.scale)),
                         static_cast<int>(std::lround(_box.offsetY * _box.scale)),
                         static_cast<int>(std::lround(_width * _box.scale)),
                         static_cast<int>(std::lround(_height * _box.scale))};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.w) * frame.h);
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

void SdlRenderer::present() { SDL_RenderPresent(_renderer); }

}  // namespace tivela
