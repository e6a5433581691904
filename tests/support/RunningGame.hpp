#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela::test {

// The whole game from its menu on a profile folder of its own: runs started
// with the play button, panels pressed with a finger, keys pressed, as a
// player does; the saved profile read back from the disk.
class RunningGame {
public:
    // `profile`: the saved record's "player" entry; `services`: settings
    // over the services' defaults (docs/services.md); both JSON, empty for none.
    explicit RunningGame(const std::string& profile = {}, const std::string& services = {});
    ~RunningGame();

    // Presses play once it takes a press and waits out the entrance; false if no run began.
    bool startRun();
    void frames(int count);
    void seconds(double s) { frames(static_cast<int>(s * 60)); }
    // A key pressed and let go, taken in by one frame.
    void key(std::int32_t code);
    // A finger's tap on the middle of what is on the screen, taken in by one frame.
    void tap(const std::shared_ptr<DisplayObject>& object);
    // Runs the run without a touch until the hero falls below the world's
    // lower border (the frame that finds him there is the next one); false if he never does.
    bool fall();

    std::shared_ptr<DisplayObject> onStage(std::string_view name) const;
    // The first part of that name anywhere under `object`.
    static std::shared_ptr<DisplayObject> part(const std::shared_ptr<DisplayObject>& object, std::string_view name);
    // The "player" entry of the profile file as the game last wrote it.
    nlohmann::json saved() const;
    std::string_view state() const;

    ScratchFolder folder;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace tivela::test
