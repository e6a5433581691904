#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/QuadGeometry.hpp"
#include "platform/Renderer.hpp"
#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/SdlSubsystem.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace tivela {

// The desktop renderer: SDL_Renderer with its default driver, every quad
// SDL_RenderGeometry calls. Frames are drawn at the game's size and scaled
// with letterboxing to whatever size the window has now.
//
// Pixels arrive premultiplied. Where the driver can blend (ONE,
// ONE_MINUS_SRC_ALPHA) (OpenGL) they are used as they are, with the quad's
// alpha premultiplied into the vertex colour; the software renderer cannot,
// so it gets a straight-alpha copy and normal blending. Blending premultiplied
// pixels the normal way would give every soft edge a dark fringe.
//
// Without a GPU the fill is the frame's cost, so the same picture is drawn
// for less of it: a frame's quads are held until it is shown, and then a
// quad wholly hidden under opaque ones above it is not sent, nor the rows of
// it that an opaque quad above covers across its whole width; clear rows of
// a texture are left out and its opaque rows drawn without blending (found
// once, at upload); a quad on whole pixels at its own size is sampled
// nearest, the same texels without filtering.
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

    // Sends the quads the frame holds now (showing and reading it back do it first).
    void flush();
    // Off: every quad drawn whole, blended and sampled as it asks, the clear
    // always made; the pictures the savings are held against.
    void setSavings(bool on) { _savings = on; }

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
        bool blending = true;
        // Rows: [top, bottom) holds every pixel that is not clear; [solidTop,
        // solidBottom) is the longest run of wholly opaque rows (empty: none).
        int top = 0, bottom = 0, solidTop = 0, solidBottom = 0;
    };
    // Rows [top, bottom) of a texture's quad, as they will be sent.
    struct Band {
        std::uint64_t texture = 0;
        Quad quad;
        int top = 0, bottom = 0;
        bool opaque = false;   // drawn without blending
        bool nearest = false;  // sampled nearest
        bool cuttable = false; // upright, and its rows may be cut exactly
        ScreenBox box;         // on screen, within the view and the clip
        bool hidden = false;
    };

    SdlRenderer(SDL_Renderer* renderer, int width, int height);
    void fitToWindow();
    void applyViewport();
    void setClip(const Quad& quad);
    void destroyTexture(Texture& texture);
    void addBand(std::uint64_t id, const Quad& quad, const Texture& t, int top, int bottom, bool opaque,
                 bool nearest, bool cuttable);
    // Hidden parts of the frame held are marked, from the top down.
    void hideCovered();
    void clearNow();
    void send(const Band& band);

    std::unique_ptr<SdlSubsystem> _video;  // held by an offscreen renderer only
    SDL_Window* _ownedWindow = nullptr;   // likewise
    SDL_Renderer* _renderer;
    int _width;
    int _height;
    Letterbox _box;
    bool _premultiplied = false;
    bool _savings = true;
    int _smoothMode = 0;  // SDL_ScaleMode for smoothed quads at this quality
    bool _clipOn = false;
    int _clip[4]{};
    std::unordered_map<std::uint64_t, Texture> _textures;
    std::vector<std::uint32_t> _straight;  // the software renderer's un-premultiplied upload
    // The frame held until it is shown.
    bool _clearPending = false;
    std::uint32_t _clearColour = 0;
    std::vector<Band> _bands;
    std::vector<ScreenBox> _covers;  // opaque boxes above the band looked at
};

}  // namespace tivela
