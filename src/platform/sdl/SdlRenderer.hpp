#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.hpp"
#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/SdlSubsystem.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace tivela {

// The desktop renderer: SDL_Renderer with its default driver, every quad one
// SDL_RenderGeometry call. Frames are drawn at the game's size and scaled with
// letterboxing to whatever size the window has now.
//
// Pixels arrive premultiplied. Where the driver can blend (ONE,
// ONE_MINUS_SRC_ALPHA) (OpenGL) they are used as they are, with the quad's
// alpha premultiplied into the vertex colour; the software renderer cannot,
// so it gets a straight-alpha copy and normal blending. Blending premultiplied
// pixels the normal way would give every soft edge a dark fringe.
class SdlRenderer final : public Renderer {
public:
    // A renderer for `window`, drawing frames of `width` x `height` game pixels.
    // Null (and `error` says why) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, int width, int height, std::string* error = nullptr);
    // A renderer with a hidden window of its own under whatever video driver
    // is set (SDL_VIDEODRIVER=offscreen where there is no display): screenshots.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height, std::string* error = nullptr);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void upload(std::uint64_t id, const PixelView& pixels) override;
    void release(std::uint64_t id) override;
    void setQuality(const std::string& quality) override;
    // Starts a frame: fits it to the window as it is now, then fills it.
    void clear(std::uint32_t rgb) override;
    void draw(const Quad& quad) override;
    std::vector<std::uint32_t> readBack(int& width, int& height) override;
    void present() override;

    // Where the frame sits in the window (as of the last `clear`).
    const Letterbox& letterbox() const { return _box; }
    bool premultipliedBlend() const { return _premultiplied; }
    std::string driverName() const;
    SDL_Renderer* sdlRenderer() const { return _renderer; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int scaleMode = 0;  // SDL_ScaleMode
    };

    SdlRenderer(SDL_Renderer* renderer, int width, int height);
    void fitToWindow();
    void applyViewport();
    void setClip(const Quad& quad);
    void destroyTexture(Texture& texture);

    std::unique_ptr<SdlSubsystem> _video;  // held by an offscreen renderer only
    SDL_Window* _ownedWindow = nullptr;   // likewise
    SDL_Renderer* _renderer;
    int _width;
    int _height;
    Letterbox _box;
    bool _premultiplied = false;
    int _smoothMode = 0;  // SDL_ScaleMode for smoothed quads at this quality
    bool _clipOn = false;
    int _clip[4]{};
    std::unordered_map<std::uint64_t, Texture> _textures;
    std::vector<std::uint32_t> _straight;  // the software renderer's un-premultiplied upload
};

}  // namespace tivela
