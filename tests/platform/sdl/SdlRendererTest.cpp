/*
 * Draws small scenes with SdlRenderer, reads the pixels back and compares them with colours worked
 * out by hand. A scene uploads textures under ids, clears, draws quads that name those ids, and
 * only then reads back. The parameterised tests run on OpenGL and on the software renderer and
 * expect the same colours of both, though the two blend differently inside. The tests at the end,
 * on soft edges and sampling, use OpenGL alone.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"

namespace tivela {
namespace {

using test::Frame;

// Background colours for clear() are written without an alpha byte, while texels carry alpha in
// the top byte, as RED does; the two are not interchangeable.
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t RED = 0xFFFF0000;

// Owns its pixels row by row, as ARGB with the colour already multiplied by alpha. view() only
// borrows them: in a call such as upload(5, Texture::filled(...).view()) the texture is gone when
// the statement ends, so upload() must be done with the pixels when it returns.
struct Texture {
    std::vector<std::uint32_t> pixels;
    int width;
    int height;

    static Texture filled(int width, int height, std::uint32_t argb) {
        return {std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb), width, height};
    }
    // The last value is the length of a row in bytes: 4 per pixel and no padding, so 16 for a
    // texture 4 wide.
    PixelView view() const { return {pixels.data(), width, height, width * 4}; }
};

// The texture's top left corner lands on (x, y) and `scale` stretches it from there: 4 x 4 texels
// at scale 4 cover 16 x 16 pixels.
Quad placed(std::uint64_t texture, double x, double y, double scale = 1, double alpha = 1) {
    Quad q;
    q.texture = texture;
    q.a = q.d = scale;
    q.tx = x;
    q.ty = y;
    q.alpha = alpha;
    return q;
}

// Turned by `degrees` about its own centre, which lands on (cx, cy).
Quad rotated(std::uint64_t texture, const Texture& t, double scale, double degrees, double cx, double cy) {
    const double r = degrees * std::numbers::pi / 180;
    Quad q;
    q.texture = texture;
    q.a = scale * std::cos(r);
    q.b = scale * std::sin(r);
    q.c = -scale * std::sin(r);
    q.d = scale * std::cos(r);
    const double hx = t.width / 2.0, hy = t.height / 2.0;
    // A texel (u, v) lands on (a u + c v + tx, b u + d v + ty), so the shift is the wanted centre
    // less where the matrix alone puts the texture's centre. For 40 x 40 turned by 45 degrees
    // about (50, 50), that is (0, 28.3), which gives tx = 50 and ty = 21.7.
    q.tx = cx - (q.a * hx + q.c * hy);
    q.ty = cy - (q.b * hx + q.d * hy);
    return q;
}

// The renderer fills in the size, and Frame needs that width to find a row. It can differ from the
// size the renderer was made for, as in a scaled window.
Frame readBack(Renderer& renderer) {
    Frame f;
    f.pixels = renderer.readBack(f.width, f.height);
    return f;
}

// The tolerance takes up rounding, which may differ by a step or so between the drivers.
void expectColour(const Frame& f, int x, int y, int r, int g, int b, int tolerance = 3) {
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    EXPECT_NEAR(f.red(x, y), r, tolerance);
    EXPECT_NEAR(f.green(x, y), g, tolerance);
    EXPECT_NEAR(f.blue(x, y), b, tolerance);
}

// Both drivers the machine has without a display: OpenGL and the software renderer.
class SdlRendererTest : public testing::TestWithParam<const char*> {
protected:
    void open(int width, int height) {
        test::useVideoDriver(GetParam());
        std::string error;
        renderer = SdlRenderer::createOffscreen(width, height, &error);
        ASSERT_TRUE(renderer) << error;
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_P(SdlRendererTest, UsesThePremultipliedBlendWhereTheDriverHasIt) {
    open(8, 8);
    auto& sdl = static_cast<SdlRenderer&>(*renderer);
    // The software renderer lacks the premultiplied blend and has to reach its colours another
    // way, so the other parameterised tests check both ways.
    const bool software = std::string(GetParam()) == "dummy";
    EXPECT_EQ(sdl.driverName(), software ? "software" : "opengl");
    EXPECT_EQ(sdl.premultipliedBlend(), !software);
}

TEST_P(SdlRendererTest, HalfTransparentPixelsAndAlphaBlendOverTheBackground) {
    open(32, 32);
    const Texture halfRed = Texture::filled(4, 4, 0x80800000);  // red at alpha 0.5, premultiplied
    renderer->upload(1, halfRed.view());
    renderer->clear(WHITE);
    renderer->draw(placed(1, 0, 0, 4));          // 16 x 16 at the top left, alpha 1
    renderer->draw(placed(1, 16, 16, 4, 0.5));   // the bottom right at half alpha
    const Frame f = readBack(*renderer);
    ASSERT_EQ(f.width, 32);
    ASSERT_EQ(f.height, 32);
    // Red is 128 + 255 x 0.5 = 255, while green and blue keep only the background's half, 127.
    // With the quad's alpha of 0.5 the cover falls to 0.25, which leaves 255 x 0.75 = 191.
    expectColour(f, 8, 8, 255, 127, 127);
    expectColour(f, 24, 24, 255, 191, 191);
    expectColour(f, 24, 8, 255, 255, 255);
}

TEST_P(SdlRendererTest, RotatedQuadLandsOnItsPixels) {
    open(100, 100);
    const Texture red = Texture::filled(40, 40, RED);
    renderer->upload(7, red.view());
    renderer->clear(WHITE);
    renderer->draw(rotated(7, red, 1, 45, 50, 50));  // a diamond reaching 28 pixels from the centre
    const Frame f = readBack(*renderer);
    // The half diagonal is 20 x 1.414 = 28.3, so a pixel is red while |dx| + |dy| from the centre
    // stays below that: 25 for (50, 25), but 38 for (31, 31) and 32 for (50, 18).
    expectColour(f, 50, 50, 255, 0, 0);
    expectColour(f, 50, 25, 255, 0, 0);    // a tip: outside the square before turning
    expectColour(f, 75, 50, 255, 0, 0);
    expectColour(f, 31, 31, 255, 255, 255);  // a corner of the unturned square
    expectColour(f, 50, 18, 255, 255, 255);
}

TEST_P(SdlRendererTest, ClipRectangleClipsOnlyItsQuads) {
    open(64, 32);
    const Texture red = Texture::filled(20, 20, RED);
    renderer->upload(3, red.view());
    renderer->clear(WHITE);
    // The quad covers 5 to 25 both ways and the clip 10 to 15 across, so red is left at x 10 to 14
    // and y 10 to 24. The clip's height runs past the frame's 32 rows, which must do no harm.
    Quad clipped = placed(3, 5, 5);
    clipped.clipped = true;
    clipped.clipX = 10;
    clipped.clipY = 10;
    clipped.clipWidth = 5;
    clipped.clipHeight = 100;
    renderer->draw(clipped);
    renderer->draw(placed(3, 40, 5));  // drawn whole after a clipped one
    const Frame f = readBack(*renderer);
    expectColour(f, 12, 20, 255, 0, 0);
    expectColour(f, 7, 7, 255, 255, 255);
    expectColour(f, 17, 20, 255, 255, 255);
    expectColour(f, 12, 7, 255, 255, 255);
    // Samples near two opposite corners of the second quad; a clip left over from the first would
    // have cut it away entirely.
    expectColour(f, 41, 6, 255, 0, 0);
    expectColour(f, 58, 23, 255, 0, 0);
}

TEST_P(SdlRendererTest, TexturesAreRefreshedAndReleasedById) {
    open(16, 16);
    renderer->upload(5, Texture::filled(4, 4, RED).view());
    renderer->upload(5, Texture::filled(4, 4, 0xFF0000FF).view());  // same size: new pixels
    renderer->upload(6, Texture::filled(2, 2, RED).view());
    renderer->upload(6, Texture::filled(4, 4, 0xFF00FF00).view());  // new size
    renderer->upload(8, Texture::filled(4, 4, RED).view());
    renderer->release(8);
    renderer->clear(WHITE);
    renderer->draw(placed(5, 0, 0));
    renderer->draw(placed(6, 4, 0));
    // An id that was released or never uploaded draws nothing and leaves the background as it was.
    renderer->draw(placed(8, 8, 0));
    renderer->draw(placed(99, 12, 0));  // never uploaded
    const Frame f = readBack(*renderer);
    expectColour(f, 1, 1, 0, 0, 255);
    // Texel (3, 3) of texture 6, which exists only at its new size, so this fails if the old 2 x 2
    // texture is kept.
    expectColour(f, 7, 3, 0, 255, 0);
    expectColour(f, 9, 1, 255, 255, 255);
    expectColour(f, 13, 1, 255, 255, 255);
}

TEST_P(SdlRendererTest, FrameIsLetterboxedIntoALargerWindow) {
    test::useVideoDriver(GetParam());
    // Keeps SDL's video running for the whole loop; it is declared before the windows because they
    // must be gone before it ends.
    SdlSubsystem video(SDL_INIT_VIDEO);
    ASSERT_TRUE(video.ok()) << video.error();
    struct Case {
        int windowWidth, windowHeight;
        double scale;
        int offsetX, offsetY;
    };
    // The scale is the smaller of width / 100 and height / 50. Offsets are in game pixels, not
    // window pixels: at 200 x 400 the scale is 2, the picture 200 x 100, the bar 150 window pixels
    // high, and 150 / 2 = 75.
    for (const Case& c : {Case{100, 50, 1, 0, 0}, Case{200, 50, 1, 50, 0}, Case{200, 400, 2, 0, 75}}) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        SDL_Window* window = SDL_CreateWindow("letterbox", 0, 0, c.windowWidth, c.windowHeight, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        {
            // Lives in a scope of its own so that the renderer is destroyed before its window.
            auto sdl = SdlRenderer::create(window, 100, 50);
            ASSERT_TRUE(sdl);
            sdl->upload(1, Texture::filled(10, 10, RED).view());
            sdl->clear(WHITE);
            sdl->draw(placed(1, 90, 40));  // the frame's bottom right corner
            EXPECT_DOUBLE_EQ(sdl->letterbox().scale, c.scale);
            EXPECT_EQ(sdl->letterbox().offsetX, c.offsetX);
            EXPECT_EQ(sdl->letterbox().offsetY, c.offsetY);
            const Frame f = readBack(*sdl);
            // The read-back holds the scaled picture without its bars, so its last pixel is the
            // frame's own corner.
            ASSERT_EQ(f.width, static_cast<int>(100 * c.scale));
            ASSERT_EQ(f.height, static_cast<int>(50 * c.scale));
            expectColour(f, f.width - 1, f.height - 1, 255, 0, 0);
            // Just above the square: at scale 2 it starts at row 80 and this looks at row 100 - 22
            // = 78.
            expectColour(f, f.width - 1, f.height - static_cast<int>(11 * c.scale), 255, 255, 255);
            expectColour(f, 0, 0, 255, 255, 255);
        }
        SDL_DestroyWindow(window);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlRendererTest, testing::Values("offscreen", "dummy"),
                         [](const auto& info) { return std::string(info.param); });

// Linear sampling blends a soft edge with transparent texels; in premultiplied
// pixels that is right, blended the normal way it darkens the edge.
TEST(SdlRendererGl, SoftEdgesHaveNoDarkFringe) {
    test::useVideoDriver("offscreen");
    auto renderer = SdlRenderer::createOffscreen(96, 96);
    ASSERT_TRUE(renderer);
    // A red square of 8 x 8 inside a transparent margin 4 texels wide, so the edge being filtered
    // lies within the texture and not on its border.
    Texture soft = Texture::filled(16, 16, 0);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) soft.pixels[y * 16 + x] = RED;
    renderer->upload(1, soft.view());
    renderer->setQuality("medium");
    renderer->clear(WHITE);
    Quad q = rotated(1, soft, 5, 30, 48, 48);
    q.alpha = 0.8;
    renderer->draw(q);
    const Frame f = readBack(*renderer);
    int blended = 0;
    // Applying alpha a second time to premultiplied red would show here: a half covered edge pixel
    // would come out at 64 + 127 = 191 instead of 255.
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            // Every pixel is some mix of red and white: full red, equal green and blue.
            ASSERT_GE(f.red(x, y), 252) << x << "," << y;
            ASSERT_NEAR(f.green(x, y), f.blue(x, y), 2) << x << "," << y;
            // Inside the square green is 255 x 0.2 = 51 and outside it is 255, so values between
            // 70 and 230 can come only from the filtered edge.
            if (f.green(x, y) > 70 && f.green(x, y) < 230) ++blended;
        }
    }
    EXPECT_GT(blended, 40);  // the edge really was filtered
}

TEST(SdlRendererGl, QualityAndSmoothingChooseTheSampling) {
    test::useVideoDriver("offscreen");
    auto renderer = SdlRenderer::createOffscreen(64, 8);
    ASSERT_TRUE(renderer);
    const Texture redBlue{{RED, 0xFF0000FF}, 2, 1};
    renderer->upload(1, redBlue.view());
    struct Case {
        const char* quality;
        bool smoothing;
        bool mixed;
    };
    // Linear sampling needs both a quality above "low" and the quad's own smoothing; either one
    // missing gives hard texels. The texture is uploaded once, so a change of quality must also
    // reach textures that are already there.
    for (const Case& c : {Case{"low", true, false}, Case{"medium", true, true}, Case{"high", true, true},
                          Case{"high", false, false}}) {
        SCOPED_TRACE(testing::Message() << c.quality << " smoothing " << c.smoothing);
        renderer->setQuality(c.quality);
        renderer->clear(WHITE);
        Quad q = placed(1, 0, 0, 32);
        q.smoothing = c.smoothing;
        renderer->draw(q);
        const Frame f = readBack(*renderer);
        // Half way across, linear sampling has mixed red into blue.
        const int r = f.red(30, 4);
        // The texels are 32 pixels wide with centres at 16 and 48. Pixel 30 is about 45% of the
        // way between them, so linear sampling gives a red near 139, while nearest sampling still
        // picks the pure red texel at 255.
        EXPECT_EQ(r > 20 && r < 235, c.mixed) << r;
    }
}

}  // namespace
}  // namespace tivela
