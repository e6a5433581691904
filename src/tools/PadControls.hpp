#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/InputEvent.hpp"
#include "platform/Platform.hpp"

namespace tivela {

// A game pad as the inputs the game already reads, in front of the display
// root's input (every other event passes through as it came). While a run
// takes the pad, A or the right trigger is a finger held on the jump half, X
// or the left trigger a finger on the grip half, the left stick or the d-pad
// flicked while the jump is held moves the jump finger a swipe that way (a
// flip or a trick, as a finger's swipe), and Start or Back is the back key.
// Elsewhere the d-pad and the left stick are the arrows of the buttons'
// focus, A and Start are Enter, B and Back are Escape. Of several pads the
// last one pressed is the player's; pulling it out tells the run.
class PadControls final : public InputSink {
public:
    // The pad's fingers: touch points no mouse or touch screen uses.
    static constexpr std::int32_t JUMP_TOUCH = 1001;
    static constexpr std::int32_t GRIP_TOUCH = 1002;
    // Where they press, as fractions of the screen: the middle of each half, below the run's top fifth.
    static constexpr double JUMP_X = 0.75;
    static constexpr double GRIP_X = 0.25;
    static constexpr double TOUCH_Y = 0.6;
    static constexpr double FLICK_CM = 1;   // a flick's swipe: twice what turns the figure
    static constexpr double PRESS = 0.6;    // a stick this far out, or a trigger this far in, is pressed
    static constexpr double RELEASE = 0.3;  // and let go again below this

    // The run while one is on: whether it takes the pad now (not under its
    // pause screen or an offer), and what it does when the player's pad goes.
    struct Run {
        std::function<bool()> takesPad;
        std::function<void()> padLost;
    };
    // An empty Run: no run is on.
    static void setRun(Run run);

    explicit PadControls(InputSink& next) : _next(next) {}
    void onInput(const InputEvent& event) override;

private:
    // What a press did, so that its release undoes that, whatever the same
    // control would do by then (A pressed on "play" is let go in the run).
    enum class Held : std::uint8_t { NOTHING, JUMP, GRIP, KEY };
    // The buttons, then the two triggers and the left stick as buttons of their own.
    static constexpr int LEFT_TRIGGER = InputEvent::PAD_BUTTONS;
    static constexpr int RIGHT_TRIGGER = LEFT_TRIGGER + 1;
    static constexpr int STICK = RIGHT_TRIGGER + 1;
    static constexpr int CONTROLS = STICK + 1;

    void fromPad(const InputEvent& event);
    void onAxis(std::int32_t axis, double value);
    void onTrigger(int control, double value);
    void onStick();
    void press(int control);
    void pressInRun(int control);
    void pressInMenu(int control);
    void release(int control);
    // Lets go of everything the player's pad holds, as if every control came back.
    void letGoAll();
    void hold(int control, Held what);
    void holdKey(int control, std::int32_t key);
    void flick(double dx, double dy);
    bool holds(Held what) const;
    void touch(InputEvent::Type type, std::int32_t id, double x, double y);
    void key(InputEvent::Type type, std::int32_t code);

    InputSink& _next;
    std::optional<std::int32_t> _player;
    std::array<bool, CONTROLS> _down{};  // the controls pressed, whatever they did
    std::array<Held, CONTROLS> _held{};
    std::array<std::int32_t, CONTROLS> _keys{};  // the key code of each control held as a key
    double _stickX = 0;
    double _stickY = 0;
    double _jumpX = 0;  // where the jump finger is now: flicks move it
    double _jumpY = 0;
};

}  // namespace tivela
