#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "components/ContinueComponent.hpp"
#include "components/PauseComponent.hpp"
#include "display/Bitmap.hpp"
#include "display/PointerEvent.hpp"
#include "display/Sprite.hpp"
#include "state/IState.hpp"
#include "tools/BitmapText.hpp"

namespace tivela {

// The run ("ingame"). It owns the run's controls (the jump and grip buttons,
// the pause button, the distance counter), turns touches into the hero's
// actions (the right half jumps and feeds the tricks, the left half fires
// the grip, the top right corner pauses), runs the run's modules once per
// tick in their fixed order, speeds the run up, measures the distance,
// feeds the missions' per-tick counters and sets the music and the wind by
// the hero's height. It pauses for the pause screen, for tutorial hints and
// for the continue offer after a fall below the world, and ends the run when
// the hero is lost.
class IngameStat final : public IState {
public:
    // Control names on the display root, for the bot and the tests.
    static constexpr std::string_view JUMP_BUTTON = "jumpButton";
    static constexpr std::string_view GRIP_BUTTON = "gripButton";
    static constexpr std::string_view PAUSE_BUTTON = "pauseButton";
    static constexpr std::string_view COUNTER = "counter";

    static constexpr double TOP_AREA = 0.2;      // of the screen height: the pause corner and no controls
    static constexpr double PAUSE_CORNER = 0.9;  // of the screen width, rightwards
    static constexpr double FADE_STEP = 0.05;    // a press's fade of a control for experienced players
    static constexpr double FADE_REMOVED = 0.1;  // below this the faded control leaves the screen
    static constexpr int FADE_ABOVE_LEVEL = 2;
    static constexpr double SPEED_GROWTH = 0.001;  // design units per base step, each base step

    // The controls and both panels built once, hidden; "unpause" answered for good.
    IngameStat();
    ~IngameStat() override;

    void init() override;
    void update() override;
    void close() override;
    void activate(bool active) override;

    // Toggles the pause with the pause screen (the pause corner, the back
    // key, going to the background, and "unpause" from the screen itself).
    void pause();
    // A tutorial hint opens or closes: the run stands still without the pause
    // screen. Its own flag, so that the pause screen and a hint never undo each other.
    void softPause(bool on);
    bool paused() const { return _pause; }
    bool softPaused() const { return _softPause; }

private:
    static constexpr std::int32_t NO_TOUCH = -1;
    // Arrow keys held (desktop keyboard).
    enum ArrowKey : unsigned { LEFT = 1, RIGHT = 2, UP = 4, DOWN = 8 };

    void buildControls();
    // The counter and the three buttons.
    std::array<DisplayObject*, 4> controls() const;
    void slideIn();
    void onTouchBegin(PointerEvent* e);
    void onTouchMove(PointerEvent* e);
    void onTouchEnd(PointerEvent* e);
    void onKeyDown(PointerEvent* e);
    void onKeyUp(PointerEvent* e);
    void onArrowDown(ArrowKey key);
    void showButton(std::string_view which);
    // The player's pad was pulled out.
    void onPadLost();
    void onHintShown() { softPause(true); }
    void onHintHidden() { softPause(false); }
    // The hints a run start asks for, by the missions held.
    void startHints();
    // The back key, and "P" on a desktop keyboard.
    void backKey();
    // A press on a control: experienced players see it fade away.
    static void fadeControl(const std::shared_ptr<Bitmap>& control);
    // Controls let go when the run stops: a finger lifted during the pause never reaches the run.
    void releaseControls();

    void listenTouches(bool on, bool withMove);
    void listenInput(bool on);
    // Stands still for the continue offer (or the end, with the offer used).
    void offerContinue();
    // The offer is over: the run goes on, or the end has taken over.
    void onContinueClosed() { _pause = false; }
    void putAwayRun();

    // The tick's distance: minus the whole pixels run forward (0 when moving back).
    int advance();
    void showMetres(int metres);
    void countMissions(int d);
    void setVolumes();

    std::shared_ptr<Bitmap> _jumpBtn;
    std::shared_ptr<Bitmap> _grapleBtn;
    std::shared_ptr<Bitmap> _pauseBtn;
    std::shared_ptr<Sprite> _counter;  // the plate drawn as a bitmap, and the text of the metres
    std::shared_ptr<BitmapText> _counterText;
    std::unique_ptr<PauseComponent> _pauseComponent;
    std::unique_ptr<ContinueComponent> _continuePanel;
    bool _pause = false;
    bool _softPause = false;
    std::int32_t _jumpId = NO_TOUCH;
    std::int32_t _gripId = NO_TOUCH;
    double _lastHeroX = 0;
    int _lastDistance = 0;
    bool _spaceMusic = false;
    unsigned _keyPressed = 0;
    std::string_view _endCause;  // why the run ends, for its record
};

}  // namespace tivela
