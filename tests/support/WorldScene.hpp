#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "display/Stage.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela::test {

// The world of a run without the rest of the game: a display root, the
// screen metrics, a new player, the test rocks of tests/fixtures/art-world,
// and the terrain, the camera and the hero set up as start-up does. Ticks are
// made by hand: `tick` sets the frame time the modules read.
class WorldScene {
public:
    static std::filesystem::path fixtureArt();

    explicit WorldScene(std::uint64_t seed = 1, int width = 1280, int height = 720,
                        const std::filesystem::path& art = fixtureArt());
    ~WorldScene();
    WorldScene(const WorldScene&) = delete;
    WorldScene& operator=(const WorldScene&) = delete;

    // The frame time of the next tick, as the frame clock would set it.
    static void tick(int ms);
    // The hero standing still at world (x, y), the camera following him there.
    static void placeHero(double x, double y);

    InstalledPlatform installed;
    std::shared_ptr<Stage> stage;

private:
    std::filesystem::path _folder;
    std::shared_ptr<Stage> _stage;
    unsigned _width, _height;
    double _scale, _scaleW;
    int _bound;
};

}  // namespace tivela::test
