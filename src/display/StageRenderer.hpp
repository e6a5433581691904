#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/Matrix.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

class BitmapData;
class DisplayObject;
class Renderer;
class Stage;

// Draws the stage through a Renderer once a frame: clears with the stage's
// colour and walks the tree back to front, each visible bitmap one textured
// quad with its concatenated transform and alpha, clipped to the screen
// bounds of the scrollRect windows and masks above it. Shapes, texts, vector
// art and anything with filters are drawn through cached bitmaps, drawn again
// only when they change or their scale moves off the cached one. Textures are
// uploaded once per pixel version and released once their pixels are gone.
// Whatever lies off screen, is hidden or has alpha 0 is skipped. After
// warm-up a frame allocates nothing. It does not present the frame.
class StageRenderer {
public:
    StageRenderer();
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    void render(const Stage& stage, Renderer& renderer);

    // Cached drawings held (for tests and the frame meter).
    std::size_t cachedDrawings() const { return _cache.size(); }

private:
    struct Clip {
        Rectangle box;  // within the screen
        bool active;    // a scrollRect or a mask narrowed it
    };
    struct Texture {
        std::weak_ptr<const BitmapData> data;
        std::uint64_t version;
    };
    struct Cached {
        std::weak_ptr<const DisplayObject> owner;
        std::shared_ptr<BitmapData> bitmap;
        std::uint64_t signature = 0;
        double scaleX = 0, scaleY = 0;
        double left = 0, top = 0;  // the bitmap's corner, in the scaled drawing's pixels
        std::uint64_t lastFrame = 0;
    };

    void visit(const DisplayObject& object, const Matrix& m, double alpha, Clip clip);
    // whole: the object with its children and filters, else its own drawing alone.
    void drawCached(const DisplayObject& object, const Matrix& m, double alpha, const Clip& clip, bool whole);
    void drawTexture(const std::shared_ptr<BitmapData>& data, const Matrix& m, double alpha, const Clip& clip,
                     bool smoothing);
    void sweep();

    Renderer* _renderer = nullptr;
    std::unordered_map<std::uint64_t, Texture> _textures;
    std::unordered_map<const DisplayObject*, Cached> _cache;
    std::vector<const DisplayObject*> _masks;
    std::string _quality;
    std::uint64_t _frame = 0;
};

}  // namespace tivela
