#pragma once

#include <memory>
#include <string>

#include "app/Main.hpp"
#include "display/Stage.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace tivela::test {

// The whole game on the headless platform, as the runner builds it: a stage,
// `Main` placed on it (tick 0), and frames moved by hand.
class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessPlatform::Options options = {}, std::string startState = "menu");
    ~HeadlessGame();

    // One frame of `ms` milliseconds (the tick runs if connected).
    void frame(int ms) { platform.frame(ms); }
    void frames(int count, int ms) {
        for (int i = 0; i < count; ++i) frame(ms);
    }

    HeadlessPlatform platform;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Main> main;
};

// A headless platform installed for the length of a test that needs only the
// platform (clock, random source), not the game.
class InstalledPlatform {
public:
    explicit InstalledPlatform(HeadlessPlatform::Options options = {});
    ~InstalledPlatform();
    HeadlessPlatform platform;
};

}  // namespace tivela::test
