/*
 * Makes the offscreen renderer, then the game that draws through it; without a renderer the
 * constructor stops and no game exists.
 */
#include "OffscreenGame.hpp"

#include <cstdlib>

namespace tivela::bench {

OffscreenGame::OffscreenGame(HeadlessPlatform::Options options) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    _renderer = SdlRenderer::createOffscreen(WIDTH, HEIGHT);
    if (!_renderer) return;
    options.renderer = _renderer.get();
    _game = std::make_unique<test::HeadlessGame>(options);
}

}  // namespace tivela::bench
