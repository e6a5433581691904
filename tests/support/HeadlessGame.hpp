#pragma once

#include <memory>
#include <string>

#include "app/GameSession.hpp"
#include "display/DisplayObject.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/local/LocalServices.hpp"

namespace tivela::test {

// Forgets what an earlier game in this process left in the game-wide modules
// (states, sound channels, the profile), so that the next game starts new.
void freshGameState();

// The whole game on the headless platform, as the runner builds it (Main
// placed: tick 0), with frames moved by hand.
class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessPlatform::Options options = {}, std::string startState = "menu");
    ~HeadlessGame();

    // One frame of `ms` milliseconds (the tick runs if connected).
    void frame(int ms) { platform.frame(ms); }
    void frames(int count, int ms) {
        for (int i = 0; i < count; ++i) frame(ms);
    }
    // A finger's press and release at the middle of the object as the stage
    // shows it, then one frame of `ms` that takes them in.
    void tap(const DisplayObject& object, int ms = 17);
    void tapAt(double x, double y, int ms = 17);
    // Through the end screens as a player goes: "next" tapped whenever it has
    // fully shown, until the menu (at most `maxFrames` frames of `ms`).
    void passEndScreens(int maxFrames = 3000, int ms = 17);

    HeadlessPlatform platform;
    std::unique_ptr<GameSession> session;
    Stage* stage = nullptr;
    Main* main = nullptr;
};

// A new player's game on `profile` (a folder of the case's own), settled on
// the menu by `frames` frames of `ms`: the title's entrance over.
std::unique_ptr<HeadlessGame> settledMenu(const std::filesystem::path& profile, int frames, int ms);

// Writes `services.json` (an object of settings to override) into the profile folder.
void writeServiceSettings(const std::filesystem::path& folder, const std::string& json);

// A headless platform installed for the length of a test that needs only the
// platform (clock, random source, the services' stand-ins without panels), not
// the game. `services` overrides the services' settings as a profile's
// `services.json` would.
class InstalledPlatform {
public:
    explicit InstalledPlatform(HeadlessPlatform::Options options = {}, const std::string& services = {});
    ~InstalledPlatform();
    HeadlessPlatform platform;
    std::unique_ptr<LocalServices> services;
};

}  // namespace tivela::test
