#pragma once

namespace tivela {

// Where the game's frame, whose size is fixed at start-up, sits in a window of
// any size: scaled to fit, centred, with bars on the two spare sides. All in
// the window's output pixels. The offsets are whole game pixels, as the
// renderer's viewport takes them, so drawing and input agree to the pixel.
struct Letterbox {
    int gameWidth = 0;
    int gameHeight = 0;
    double scale = 1;
    int offsetX = 0;  // in game pixels, before scaling
    int offsetY = 0;

    static Letterbox fit(int gameWidth, int gameHeight, int outputWidth, int outputHeight);

    // Nothing to scale or move: the frame fills the window exactly.
    bool identity() const { return scale == 1 && offsetX == 0 && offsetY == 0; }
    // A point of the window's output into game pixels (outside the frame it
    // lies beyond the game's edges, as a touch dragged off screen does).
    double gameX(double outputX) const { return outputX / scale - offsetX; }
    double gameY(double outputY) const { return outputY / scale - offsetY; }
};

}  // namespace tivela
