#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "game/BackgroundChild.hpp"
#include "game/SpaceBgManager.hpp"

namespace tivela {

class MovieClip;

// The planet behind the rocks: the layers of `BackgroundAsset`, farthest
// first, drawn once at a scale that covers the screen and scrolled at their
// own speeds as the camera moves (the farthest not at all, the front band at
// the lower border faster than the world). The grass level picks every
// layer's frame; the O2 percentage greens the far horizon, fills the sea and
// the waterfall and scatters plants over two near ranges. It also sets up
// space above the sky. One instance, made on first use.
class BackgroundManager : public Object {
public:
    // The art's own units: a screen of this height.
    static constexpr double ART_HEIGHT = 480;

    static BackgroundManager& instance();

    // Once at start-up, before the rocks: space, then every layer drawn into a
    // new bitmap on the display root; the camera's scroll reaches `update`.
    void init();
    // After purchases: every layer's art drawn again into its bitmap, cleared first.
    void initChild();
    // Every frame, from the camera: `speed` is how far its view moved right.
    void update(double speed);
    // The front band in front of everything on the display root, at the lower border.
    void pushBGToFront();

    // A layer, 0 the farthest; null past the last.
    BackgroundChild* getBg(std::size_t index) const;
    std::size_t count() const { return _layers.size(); }
    // F: the art's units to pixels.
    double scale() const { return _scale; }
    const SpaceBgManager& space() const { return _space; }

private:
    BackgroundManager() = default;

    void clear();
    // Layer i of n at the planet's state, drawn into `into`.
    void drawLayer(MovieClip& clip, std::size_t i, std::size_t n, BitmapData& into) const;

    std::vector<std::shared_ptr<BackgroundChild>> _layers;
    double _scale = 1;
    SpaceBgManager _space;
};

}  // namespace tivela
