#pragma once

#include <memory>
#include <string>

#include "app/FpsMeter.hpp"
#include "display/Sprite.hpp"
#include "platform/Timers.hpp"

namespace tivela {

// The entry object. Placed on the display root it measures the screen; on the
// next tick it initialises every module once, in a fixed order, and from then
// on drives the whole game from one per-frame tick.
class Main : public Sprite {
public:
    static constexpr int ACTIVATION_CONFIRM_MS = 100;
    static constexpr int MAX_TIMELAP = 40;
    static constexpr double ACTIVE_TICK_RATE = 60;
    static constexpr double INACTIVE_TICK_RATE = 1;

    // `startState` is the state entered at the end of initialisation ("menu" in the game).
    explicit Main(std::string startState = "menu");
    ~Main() override;

    void onAddedToStage() override;
    // The per-frame tick.
    void update();

    bool initialised() const { return _initialised; }
    bool active() const { return !_deactivated; }

    // The platform's activation notices (public for the platform and tests).
    void onDeactivateNotice();
    void onActivateNotice();

private:
    void firstTick();
    void initialise();
    void registerStates();
    void registerSounds();
    void confirmDeactivation();
    void confirmActivation();
    void restoreFullScreen();
    void showLogo();
    void removeLogo();

    std::string _startState;
    bool _initialised = false;
    bool _deactivated = false;  // a confirmed deactivation is in force
    Timers::Id _activating = 0;
    Timers::Id _deactivating = 0;
    std::unique_ptr<FpsMeter> _fpsMeter;
    std::shared_ptr<DisplayObject> _logo;  // from placement to the end of initialisation
};

}  // namespace tivela
