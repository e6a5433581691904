#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tivela {

// Pixels handed to a renderer: native 0xAARRGGBB, premultiplied, rows of
// `stride` bytes (the display tree's one format).
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool opaque = false;  // known to hold no transparency (an opaque bitmap)
};

// One textured quad: a texture drawn through an affine transform
// (a, b, c, d, tx, ty maps texture pixels to screen pixels), with alpha and an
// optional screen-space clip rectangle.
struct Quad {
    std::uint64_t texture = 0;
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double alpha = 1;
    bool clipped = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    bool smoothing = true;
};

// What a renderer sent since it was last asked: frames begun (clears),
// quads drawn, pixels those quads cover on screen, bytes of pixels uploaded.
struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t quads = 0;
    std::uint64_t filledPixels = 0;
    std::uint64_t uploadedBytes = 0;
};

// Narrow on purpose: a second back end must fit without touching the game.
class Renderer {
public:
    virtual ~Renderer() = default;
    // The figures gathered since the last call, which starts them again.
    RenderStats takeStats() {
        const RenderStats taken = _stats;
        _stats = {};
        return taken;
    }
    // Makes or refreshes the texture `id` from pixels (called once per pixel version).
    virtual void upload(std::uint64_t id, const PixelView& pixels) = 0;
    virtual void release(std::uint64_t id) = 0;
    // "low", "medium" or "high": how smoothly scaled textures are sampled.
    virtual void setQuality(const std::string& quality) = 0;
    virtual void clear(std::uint32_t rgb) = 0;
    virtual void draw(const Quad& quad) = 0;
    // The frame drawn so far, as 0xAARRGGBB rows (before it is presented).
    virtual std::vector<std::uint32_t> readBack(int& width, int& height) = 0;
    virtual void present() = 0;

protected:
    RenderStats _stats;
};

}  // namespace tivela
