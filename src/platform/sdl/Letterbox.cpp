/*
 * Works out the one scale and the two offsets that centre the game's frame in the output.
 */
#include "platform/sdl/Letterbox.hpp"

#include <algorithm>

namespace tivela {

Letterbox Letterbox::fit(int gameWidth, int gameHeight, int outputWidth, int outputHeight) {
    Letterbox box;
    box.gameWidth = gameWidth;
    box.gameHeight = gameHeight;
    // A size of zero keeps scale 1, so gameX and gameY never divide by zero.
    if (gameWidth <= 0 || gameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return box;
    // The smaller ratio fits both ways: 800x600 in 1920x1080 gives 2.4 and 1.8, so scale 1.8 and
    // offsetX (1066.67 - 800) / 2, cut to 133.
    box.scale = std::min(static_cast<double>(outputWidth) / gameWidth, static_cast<double>(outputHeight) / gameHeight);
    box.offsetX = static_cast<int>((outputWidth / box.scale - gameWidth) / 2);
    box.offsetY = static_cast<int>((outputHeight / box.scale - gameHeight) / 2);
    return box;
}

}  // namespace tivela
