#pragma once

#include <memory>

#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela::bench {

// The whole game on the headless platform with every frame drawn by the
// offscreen GL renderer at 1280 x 720, as the window draws it.
class OffscreenGame {
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    // `options` as the game's platform takes them, the renderer put in.
    explicit OffscreenGame(HeadlessPlatform::Options options = {});

    // No offscreen renderer could be made: nothing to draw on, and no game.
    bool failed() const { return !_game; }
    SdlRenderer& renderer() { return static_cast<SdlRenderer&>(*_renderer); }
    test::HeadlessGame& game() { return *_game; }

private:
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<test::HeadlessGame> _game;
};

}  // namespace tivela::bench
