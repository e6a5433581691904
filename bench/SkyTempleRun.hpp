#pragma once

#include <filesystem>

#include "app/Autoplayer.hpp"
#include "platform/Renderer.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela::bench {

// A busy sky-temple moment for the run's benchmarks: the bot plays a player
// with the boost plants grown and the transformations and the magnet's reach
// upgraded (the grown-plants and transformations fixtures in one profile).
// Inside a run the sky temple is entered, and entered again when it closes;
// Benny is caught as soon as the hero can catch him and kept a magnet and a
// shield, through the calls the collision pass and the fruit make. The surf
// comes only with its fruit: the bot cannot ride it, and a surf kept on
// would lose every run within seconds.
class SkyTempleRun {
public:
    // With a renderer, every frame is drawn through it.
    explicit SkyTempleRun(Renderer* renderer = nullptr);
    ~SkyTempleRun();
    SkyTempleRun(const SkyTempleRun&) = delete;
    SkyTempleRun& operator=(const SkyTempleRun&) = delete;

    // Before each frame: the bot's touches and, inside a run, the temple and Benny kept.
    void prepare();

    test::HeadlessGame& game() { return _game; }

private:
    std::filesystem::path _folder;  // the profile, made for this scene and removed with it
    test::HeadlessGame _game;
    Autoplayer _bot;
};

}  // namespace tivela::bench
