/*
 * Renders a stage into a fake renderer that records its calls, to check which textures are
 * uploaded, which quads are drawn and when textures are released. Each render call is a frame, and
 * the StageRenderer lives through a whole test, so its caches carry over from frame to frame.
 * Uploads, releases and quality changes pile up in the record, while the quads are those of the
 * last frame only. Many tests therefore count uploads before and after a change.
 */
#include "display/StageRenderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "platform/Renderer.hpp"

namespace tivela {
namespace {

// Records what the stage asks of a renderer.
struct RecordingRenderer : Renderer {
    struct Upload {
        std::uint64_t id;
        int width, height;
    };
    std::vector<Upload> uploads;
    std::vector<std::uint64_t> releases;
    std::vector<Quad> quads;
    std::vector<std::uint32_t> clears;
    std::vector<std::string> qualities;

    // Keeps only the id and size, as no test here looks at the uploaded pixels.
    void upload(std::uint64_t id, const PixelView& p) override { uploads.push_back({id, p.width, p.height}); }
    void release(std::uint64_t id) override { releases.push_back(id); }
    void setQuality(const std::string& q) override { qualities.push_back(q); }
    // A clear starts a new frame, so dropping the old quads here makes the list hold a single
    // frame.
    void clear(std::uint32_t rgb) override {
        clears.push_back(rgb);
        quads.clear();
    }
    void draw(const Quad& q) override { quads.push_back(q); }
    // There is no screen behind this renderer, so it reports an empty picture.
    std::vector<std::uint32_t> readBack(int& w, int& h) override {
        w = h = 0;
        return {};
    }
    void present() override {}
};

class StageRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        stage->color = 0xCED3EC;
    }
    void render(int frames = 1) {
        // Nothing is changed between these frames, so an upload in the later ones would mean a
        // texture was sent again for no reason.
        for (int i = 0; i < frames; ++i) stageRenderer.render(*stage, renderer);
    }
    // Where a quad puts a texture pixel on the screen.
    static Point onScreen(const Quad& q, double x, double y) {
        // Applies the quad's matrix to a point in texture pixels: a and b carry x, c and d carry
        // y, and tx and ty move the result.
        return {q.a * x + q.c * y + q.tx, q.b * x + q.d * y + q.ty};
    }

    std::shared_ptr<Stage> stage;
    RecordingRenderer renderer;
    StageRenderer stageRenderer;
};

TEST_F(StageRendererTest, BitmapsBecomeQuadsWithConcatenatedTransformAndAlphaUploadedOncePerVersion) {
    auto data = std::make_shared<BitmapData>(10, 10, true, 0xFFFF0000);
    auto holder = std::make_shared<Sprite>();
    holder->setX(100);
    holder->setY(50);
    holder->setScaleX(2);
    holder->setAlpha(0.5);
    auto bitmap = std::make_shared<Bitmap>(data, true);
    bitmap->setX(5);
    bitmap->setRotation(90);
    bitmap->setAlpha(0.5);
    holder->addChild(bitmap);
    stage->addChild(holder);

    render();
    EXPECT_EQ(renderer.clears, std::vector<std::uint32_t>{0xCED3EC});
    EXPECT_EQ(renderer.qualities, std::vector<std::string>{"high"});
    ASSERT_EQ(renderer.uploads.size(), 1u);
    EXPECT_EQ(renderer.uploads[0].id, data->id());
    ASSERT_EQ(renderer.quads.size(), 1u);
    const Quad& q = renderer.quads[0];
    const Matrix m = bitmap->concatenatedMatrix();
    EXPECT_EQ(q.texture, data->id());
    for (auto [got, want] : {std::pair{q.a, m.a}, {q.b, m.b}, {q.c, m.c}, {q.d, m.d}, {q.tx, m.tx}, {q.ty, m.ty}})
        EXPECT_NEAR(got, want, 1e-9);
    // Texture point (10, 0) turns to (0, 10), the bitmap's own x makes it (5, 10), and the holder
    // adds its 50 to y: 60.
    EXPECT_NEAR(onScreen(q, 10, 0).y, 60, 1e-9);  // rotated a quarter turn
    // Alphas multiply down the tree: 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(q.alpha, 0.25);
    EXPECT_TRUE(q.smoothing);
    EXPECT_FALSE(q.clipped);

    // The same pixels again, and a second bitmap sharing them: no upload.
    holder->addChild(std::make_shared<Bitmap>(data));
    render();
    EXPECT_EQ(renderer.uploads.size(), 1u);
    EXPECT_EQ(renderer.quads.size(), 2u);
    // The quality is passed on when it changes, not on each frame.
    EXPECT_EQ(renderer.qualities.size(), 1u);
    data->setPixel32(0, 0, 0xFF00FF00);
    // The first frame uploads the changed pixels and the second finds them up to date. Both
    // bitmaps share the data, so it is one upload and not two.
    render(2);
    EXPECT_EQ(renderer.uploads.size(), 2u);
    stage->quality = "low";
    render();
    EXPECT_EQ(renderer.qualities.back(), "low");
}

TEST_F(StageRendererTest, TexturesAreReleasedOnceTheirPixelsAreGone) {
    auto kept = std::make_shared<BitmapData>(4, 4);
    auto dropped = std::make_shared<BitmapData>(4, 4);
    auto disposed = std::make_shared<BitmapData>(4, 4);
    // Taken now because dropped is null by the time the ids are compared.
    const auto droppedId = dropped->id(), disposedId = disposed->id();
    auto b = std::make_shared<Bitmap>(dropped);
    stage->addChild(std::make_shared<Bitmap>(kept));
    stage->addChild(b);
    stage->addChild(std::make_shared<Bitmap>(disposed));
    render();
    EXPECT_EQ(renderer.uploads.size(), 3u);
    stage->removeChild(b);
    // The bitmap holds its data too, so both pointers must go before the pixels are freed. The
    // disposed data, in contrast, is still referenced by a bitmap on the stage.
    b.reset();
    dropped.reset();
    disposed->dispose();
    // A release may come some frames after the pixels are gone; the test only asks that it happens
    // within 60 frames, and once per texture.
    render(60);
    // The order of the releases is left open. After sorting, dropped comes first because it was
    // created first and the expected list counts on ids that grow.
    std::sort(renderer.releases.begin(), renderer.releases.end());
    EXPECT_EQ(renderer.releases, (std::vector<std::uint64_t>{droppedId, disposedId}));
    // Only the kept bitmap still draws; the disposed one is on the stage but gives no quad.
    EXPECT_EQ(renderer.quads.size(), 1u);
}

TEST_F(StageRendererTest, ScrollRectsAndMasksClipInScreenPixels) {
    auto window = std::make_shared<Sprite>();
    window->setX(10);
    window->setY(20);
    window->setScrollRect(Rectangle{0, 0, 50, 40});
    auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(100, 100));
    window->addChild(bitmap);
    stage->addChild(window);
    render();
    ASSERT_EQ(renderer.quads.size(), 1u);
    const Quad& q = renderer.quads[0];
    EXPECT_TRUE(q.clipped);
    // The window's corner on the stage with its scroll size, in whole pixels: 10 to 60 across and
    // 20 to 60 down.
    EXPECT_EQ((std::vector<int>{q.clipX, q.clipY, q.clipWidth, q.clipHeight}), (std::vector<int>{10, 20, 50, 40}));

    // A mask narrows it further and is not drawn itself.
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 100, 100);
    mask->setX(40);
    stage->addChild(mask);
    bitmap->setMask(mask);
    render();
    ASSERT_EQ(renderer.quads.size(), 1u);
    const Quad& r = renderer.quads[0];
    // The mask spans x 40 to 140 and y 0 to 100. Its overlap with the window is x 40 to 60 and y
    // 20 to 60, which gives a size of 20 by 40.
    EXPECT_EQ((std::vector<int>{r.clipX, r.clipY, r.clipWidth, r.clipHeight}), (std::vector<int>{40, 20, 20, 40}));
}

TEST_F(StageRendererTest, HiddenTransparentFlatAndOffScreenObjectsCostNothing) {
    auto data = std::make_shared<BitmapData>(10, 10);
    // Every bitmap shares one data object, so a single visible one would be enough to cause an
    // upload.
    auto add = [&](auto&& setUp) {
        auto b = std::make_shared<Bitmap>(data);
        setUp(*b);
        stage->addChild(b);
    };
    add([](Bitmap& b) { b.setVisible(false); });
    add([](Bitmap& b) { b.setAlpha(0); });
    add([](Bitmap& b) { b.setScaleY(0); });
    add([](Bitmap& b) { b.setX(1285); });
    // The bitmap is 10 high, so it ends at y -1, just above the screen.
    add([](Bitmap& b) { b.setY(-11); });
    auto text = std::make_shared<TextField>();
    text->setText("far away");
    text->setX(-500);
    stage->addChild(text);
    render();
    EXPECT_TRUE(renderer.quads.empty());
    // Off-screen text must not even be drawn into a texture, which would show up here as an
    // upload.
    EXPECT_TRUE(renderer.uploads.empty());
}

TEST_F(StageRendererTest, DrawingsAreCachedAndRedrawnOnlyWhenTheyChange) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 20, 10);
    shape->setX(30);
    shape->setY(40);
    stage->addChild(shape);
    render();
    ASSERT_EQ(renderer.uploads.size(), 1u);
    // At scale 1 the texture has exactly the size of the drawing, without a margin.
    EXPECT_EQ(renderer.uploads[0].width, 20);
    EXPECT_EQ(renderer.uploads[0].height, 10);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_NEAR(onScreen(renderer.quads[0], 0, 0).x, 30, 1e-9);
    EXPECT_NEAR(onScreen(renderer.quads[0], 20, 10).y, 50, 1e-9);

    // Makes a change, renders one frame and returns how many uploads that frame caused.
    auto uploadsAfter = [&](auto&& change) {
        const std::size_t before = renderer.uploads.size();
        change();
        render();
        return renderer.uploads.size() - before;
    };
    // Position, rotation and alpha travel in the quad, so the cached texture is still good.
    EXPECT_EQ(uploadsAfter([&] { shape->setX(300); shape->setRotation(30); shape->setAlpha(0.5); }), 0u);
    // A scale close to the one the texture was drawn at reuses it, and the quad stretches it.
    EXPECT_EQ(uploadsAfter([&] { shape->setScaleX(1.01); }), 0u);  // stretched a little
    EXPECT_EQ(uploadsAfter([&] { shape->graphics().drawRect(0, 0, 5, 5); }), 1u);
    // At double size the old texture would look coarse, so the shape is drawn again at 40 by 20
    // pixels.
    EXPECT_EQ(uploadsAfter([&] { shape->setScaleX(2); shape->setScaleY(2); }), 1u);
    EXPECT_EQ(renderer.uploads.back().width, 40);
    const Quad& q = renderer.quads[0];
    // The quad has to undo the larger texture scale: its corner (40, 20) is the shape's own (20,
    // 10) and must land where the shape puts that point.
    const Point far = onScreen(q, 40, 20), expected = shape->localToGlobal({20, 10});
    EXPECT_NEAR(far.x, expected.x, 1e-9);
    EXPECT_NEAR(far.y, expected.y, 1e-9);

    auto text = std::make_shared<TextField>();
    text->setText("Tivela");
    stage->addChild(text);
    // Nothing changes here; the upload is the first drawing of the new text field.
    EXPECT_EQ(uploadsAfter([] {}), 1u);
    EXPECT_EQ(uploadsAfter([&] { text->setText("Tivela!"); }), 1u);
    EXPECT_EQ(uploadsAfter([] {}), 0u);
    // One entry each for the shape and the text: a redraw replaces the old entry and does not add
    // another.
    EXPECT_EQ(stageRenderer.cachedDrawings(), 2u);
}

TEST_F(StageRendererTest, FilteredContainersAreDrawnAsOneWithRoomForTheGlow) {
    auto glowing = std::make_shared<Sprite>();
    for (int i = 0; i < 2; ++i) {
        auto part = std::make_shared<Shape>();
        part->graphics().beginFill(0xFFFFFF);
        // The two parts stand side by side and make a 20 by 10 drawing.
        part->graphics().drawRect(i * 10, 0, 10, 10);
        glowing->addChild(part);
    }
    GlowFilter glow;
    glow.blurX = glow.blurY = 5;  // reaches 2 pixels each side
    glowing->setFilters({glow});
    glowing->setX(100);
    stage->addChild(glowing);
    render();
    ASSERT_EQ(renderer.quads.size(), 1u);
    ASSERT_EQ(renderer.uploads.size(), 1u);
    // 20 + 2 * 2 = 24 wide and 10 + 2 * 2 = 14 high: the texture includes the margin for the glow.
    EXPECT_EQ(renderer.uploads[0].width, 24);
    EXPECT_EQ(renderer.uploads[0].height, 14);
    // The margin shifts the quad left of the container's x: 100 - 2 = 98.
    EXPECT_NEAR(onScreen(renderer.quads[0], 0, 0).x, 98, 1e-9);
    // A child moving inside changes the whole.
    glowing->getChildAt(1)->setY(3);
    // The container itself was not touched, so the cache has to notice changes in its descendants
    // and upload the whole again.
    render();
    EXPECT_EQ(renderer.uploads.size(), 2u);
}

}  // namespace
}  // namespace tivela
