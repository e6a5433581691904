#pragma once

#include <memory>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/Point.hpp"

namespace tivela {

// Space above the sky: from 7000 design units up a picture of deep space
// fades in over the farthest background layer (opaque 1000 pixels higher),
// with four layers of big stars just in front of it that drift against the
// hero's movement, the nearer ones faster. Made by `BackgroundManager`.
class SpaceBgManager {
public:
    static constexpr double SPACE_FROM = -7000;  // design units
    static constexpr double FADE = 1000;         // pixels

    // The picture drawn at `scale` into an opaque bitmap of the screen's size,
    // and the stars, all hidden, on the display root.
    void init(double scale);
    // Every frame, from the background.
    void update(double speed);

    const std::shared_ptr<Bitmap>& picture() const { return _picture; }
    const std::vector<std::shared_ptr<Bitmap>>& stars() const { return _stars; }

private:
    void clear();
    void hide();

    std::shared_ptr<Bitmap> _picture;
    std::vector<std::shared_ptr<Bitmap>> _stars;
    Point _last;  // the hero's position at the last frame
    bool _shown = false;
};

}  // namespace tivela
