/*
 * Measures two halves of drawing apart from each other. One benchmark rasterises a fixed tree of
 * vector shapes and text into a bitmap in memory; the other has StageRenderer walk a crowded stage
 * and hand its quads to a renderer that only counts them. Both scenes are built from index
 * arithmetic, without random numbers, so every run draws the same picture. Building them, and the
 * walk's first render, stay outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/FontLibrary.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "display/TextField.hpp"
#include "platform/Renderer.hpp"

namespace tivela {
namespace {

// A piece of art as the editor makes it: 40 shapes (fills, outlines, curves),
// a faded group, a glow and a caption, over 256 x 256 pixels.
std::shared_ptr<Sprite> vectorTree() {
    auto root = std::make_shared<Sprite>();
    for (int i = 0; i < 40; ++i) {
        auto shape = std::make_shared<Shape>();
        Graphics& g = shape->graphics();
        g.lineStyle(2, 0x203040);
        // Each step adds 1 to red, 2 to green and 3 to blue. Blue reaches 255 at i = 17; from 18
        // on it wraps and carries one into green, which is harmless to the other bits.
        g.beginFill(0x3366CC + i * 0x010203, 0.8);
        if (i % 3 == 0) g.drawCircle(0, 0, 12 + i % 7);
        else if (i % 3 == 1) g.drawRoundRect(-15, -10, 30, 20, 8, 8);
        else {
            g.moveTo(-20, 0);
            g.curveTo(0, -30, 20, 0);
            g.curveTo(0, 30, -20, 0);
        }
        g.endFill();
        // 37 and 53 share no factor with 216, so the 40 shapes get 40 different columns and rows,
        // all between 20 and 235.
        shape->setX(20 + (i * 37) % 216);
        shape->setY(20 + (i * 53) % 216);
        shape->setRotation(i * 17);
        root->addChild(shape);
    }
    // The shapes are the only children so far, so an index here is the loop's i: 5 is a curved
    // shape, 7 a rounded rectangle.
    root->getChildAt(5)->setAlpha(0.5);
    GlowFilter glow;
    glow.color = 0xFFFFFF;
    glow.blurX = glow.blurY = 8;
    root->getChildAt(7)->setFilters({glow});
    FontLibrary::install();
    auto caption = std::make_shared<TextField>();
    TextFormat format;
    format.size = 24;
    format.bold = true;
    caption->setDefaultTextFormat(format);
    caption->setAutoSize("left");
    caption->setText("Tivela 1234 m");
    caption->setY(200);
    root->addChild(caption);
    return root;
}

void BM_RasterVectorTree256(benchmark::State& state) {
    const auto tree = vectorTree();
    BitmapData target(256, 256, true, 0);
    for (auto _ : state) {
        // Each pass must start from transparent pixels, or the 0.8-alpha fills would build up over
        // the previous picture.
        target.fillRect(target.rect(), 0);
        target.draw(*tree);
        benchmark::DoNotOptimize(target.pixels().data());
    }
}
BENCHMARK(BM_RasterVectorTree256)->Unit(benchmark::kMillisecond);

// Counts what it is handed and draws nothing.
struct NullRenderer : Renderer {
    long long quads = 0;
    void upload(std::uint64_t, const PixelView&) override {}
    void release(std::uint64_t) override {}
    void setQuality(const std::string&) override {}
    void clear(std::uint32_t) override {}
    void draw(const Quad&) override { ++quads; }
    std::vector<std::uint32_t> readBack(int& w, int& h) override {
        // The sizes are zeroed to agree with the empty vector returned.
        w = h = 0;
        return {};
    }
    void present() override {}
};

// The walk of a busy screen, the renderer aside: 500 rotated bitmaps in 10
// layers, some clipped, plus 20 cached shapes.
void BM_StageWalkFiveHundredBitmaps(benchmark::State& state) {
    Stage stage;
    auto data = std::make_shared<BitmapData>(64, 64);
    for (int layer = 0; layer < 10; ++layer) {
        auto holder = std::make_shared<Sprite>();
        // Layers 0, 3, 6 and 9 are clipped; bitmaps reach x = 1199 and y = 649, so some fall
        // outside the 1000 x 600 window.
        if (layer % 3 == 0) holder->setScrollRect(Rectangle{0, 0, 1000, 600});
        for (int i = 0; i < 50; ++i) {
            auto bitmap = std::make_shared<Bitmap>(data, true);
            bitmap->setX((i * 97) % 1200);
            bitmap->setY((i * 61 + layer * 31) % 650);
            bitmap->setRotation(i * 7);
            holder->addChild(bitmap);
        }
        stage.addChild(holder);
    }
    for (int i = 0; i < 20; ++i) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0xFF8800);
        shape->graphics().drawCircle(0, 0, 20);
        shape->setX(i * 60);
        shape->setY(680);
        stage.addChild(shape);
    }
    NullRenderer renderer;
    StageRenderer stageRenderer;
    stageRenderer.render(stage, renderer);  // warm-up: caches and textures
    for (auto _ : state) stageRenderer.render(stage, renderer);
    benchmark::DoNotOptimize(renderer.quads);
}
BENCHMARK(BM_StageWalkFiveHundredBitmaps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivela
