/*
 * Turns one player's pad into touches and keys for the next input sink. Buttons, triggers and the
 * stick are numbered controls that all go through press and release; triggers and stick first pass
 * two thresholds that make presses out of their values. press asks the run whether it takes the
 * pad, acts as in the run or as in the menu, and notes in _held what it did. release reads that
 * note, so a change between menu and run in the meantime cannot leave a touch or key held.
 */
#include "tools/PadControls.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/Root.hpp"

namespace tivela {

namespace {

using Type = InputEvent::Type;

// One Run for the whole process. setRun replaces it, and the next press asks the new one.
PadControls::Run& currentRun() {
    static PadControls::Run run;
    return run;
}

bool runTakesPad() {
    const PadControls::Run& run = currentRun();
    return run.takesPad && run.takesPad();
}

// Only a press makes a pad the player's: a resting stick's jitter does not.
bool presses(const InputEvent& e) {
    // The sign is dropped because left and up are negative: -0.7 claims the pad, 0.2 does not.
    return e.type == Type::PAD_DOWN || (e.type == Type::PAD_AXIS && std::abs(e.value) >= PadControls::PRESS);
}

std::int32_t arrowOf(double dx, double dy) {
    // A tie goes to the horizontal: (0.7, 0.7) is right. As y grows downwards, (0.2, -0.8) is up.
    if (std::abs(dx) >= std::abs(dy)) return dx > 0 ? InputEvent::KEY_RIGHT : InputEvent::KEY_LEFT;
    return dy > 0 ? InputEvent::KEY_DOWN : InputEvent::KEY_UP;
}

// The d-pad's buttons as directions, right and down positive.
std::pair<int, int> dpadDirection(int control) {
    switch (control) {
        case InputEvent::PAD_DPAD_UP: return {0, -1};
        case InputEvent::PAD_DPAD_DOWN: return {0, 1};
        case InputEvent::PAD_DPAD_LEFT: return {-1, 0};
        case InputEvent::PAD_DPAD_RIGHT: return {1, 0};
        default: return {0, 0};
    }
}

bool isDpad(int control) { return dpadDirection(control) != std::pair{0, 0}; }

}  // namespace

void PadControls::setRun(Run run) { currentRun() = std::move(run); }

void PadControls::onInput(const InputEvent& event) {
    switch (event.type) {
        case Type::PAD_DOWN:
        case Type::PAD_UP:
        case Type::PAD_AXIS: fromPad(event); break;
        case Type::PAD_ADDED: break;
        case Type::PAD_REMOVED: {
            // Pulling out a pad that is not the player's changes nothing.
            if (event.pad != _player) break;
            _player.reset();
            // As when the window loses the focus: the run stops first, then the pad's fingers lift.
            const std::function<void()> lost = currentRun().padLost;
            // Called through a copy, since the callback may set another run and so replace the
            // very function being run.
            if (lost) lost();
            letGoAll();
            break;
        }
        default: _next.onInput(event); break;
    }
}

void PadControls::fromPad(const InputEvent& e) {
    if (e.pad != _player) {
        if (!presses(e)) return;
        // What the former pad held is let go before the new one takes over, or its touches and
        // keys would never end.
        letGoAll();
        _player = e.pad;
    }
    switch (e.type) {
        case Type::PAD_DOWN:
            // The bounds keep a button inside the arrays and off the indices from PAD_BUTTONS up,
            // which stand for the triggers and the stick.
            if (e.control >= 0 && e.control < InputEvent::PAD_BUTTONS) press(e.control);
            break;
        case Type::PAD_UP:
            if (e.control >= 0 && e.control < InputEvent::PAD_BUTTONS) release(e.control);
            break;
        default: onAxis(e.control, e.value); break;
    }
}

void PadControls::onAxis(std::int32_t axis, double value) {
    switch (axis) {
        case InputEvent::PAD_LEFT_X: _stickX = value; onStick(); break;
        case InputEvent::PAD_LEFT_Y: _stickY = value; onStick(); break;
        case InputEvent::PAD_LEFT_TRIGGER: onTrigger(LEFT_TRIGGER, value); break;
        case InputEvent::PAD_RIGHT_TRIGGER: onTrigger(RIGHT_TRIGGER, value); break;
        default: break;  // the right stick does nothing
    }
}

// Pressed past PRESS, let go under RELEASE: a trigger resting near the line does not chatter.
void PadControls::onTrigger(int control, double value) {
    const std::size_t c = static_cast<std::size_t>(control);
    // The values 0.5, 0.65, 0.4, 0.2 in turn give nothing, a press, nothing, a release.
    if (!_down[c] && value >= PRESS) press(control);
    else if (_down[c] && value < RELEASE) release(control);
}

// A flick of the stick is one press in its direction; it flicks again once it has come back.
void PadControls::onStick() {
    // Measured from the centre, so a slanting push counts in full: (0.5, 0.5) is about 0.71 out
    // and presses, though neither axis reaches 0.6.
    const double out = std::hypot(_stickX, _stickY);
    if (!_down[STICK] && out >= PRESS) press(STICK);
    else if (_down[STICK] && out < RELEASE) release(STICK);
}

void PadControls::press(int control) {
    const std::size_t c = static_cast<std::size_t>(control);
    // A second press without a release between is ignored, so a touch or key does not begin twice.
    if (_down[c]) return;
    _down[c] = true;
    if (runTakesPad()) pressInRun(control);
    else pressInMenu(control);
}

void PadControls::pressInRun(int control) {
    switch (control) {
        case InputEvent::PAD_A:
        case RIGHT_TRIGGER: hold(control, Held::JUMP); break;
        case InputEvent::PAD_X:
        case LEFT_TRIGGER: hold(control, Held::GRIP); break;
        case InputEvent::PAD_START:
        case InputEvent::PAD_BACK: holdKey(control, InputEvent::KEY_BACK); break;
        case STICK: {
            // Eight ways, as a finger can swipe straight or slanting.
            constexpr double EIGHTH = std::numbers::pi / 4;
            // Rounds to the nearest 45 degrees: a push to (0.8, 0.3), about 21 degrees, goes
            // straight right. Cosine and sine then give a length of 1, so slanting flicks are as
            // long as straight ones.
            const double angle = std::round(std::atan2(_stickY, _stickX) / EIGHTH) * EIGHTH;
            flick(std::cos(angle), std::sin(angle));
            break;
        }
        default:
            if (isDpad(control)) {
                const auto [dx, dy] = dpadDirection(control);
                flick(dx, dy);
            }
            break;
    }
}

void PadControls::pressInMenu(int control) {
    switch (control) {
        case InputEvent::PAD_A:
        case InputEvent::PAD_START: holdKey(control, InputEvent::KEY_ENTER); break;
        case InputEvent::PAD_B:
        case InputEvent::PAD_BACK: holdKey(control, InputEvent::KEY_BACK); break;
        // The arrow is settled as the stick passes PRESS; turning the stick while it is out does
        // not change the key.
        case STICK: holdKey(control, arrowOf(_stickX, _stickY)); break;
        default:
            if (isDpad(control)) {
                const auto [dx, dy] = dpadDirection(control);
                holdKey(control, arrowOf(dx, dy));
            }
            break;
    }
}

void PadControls::release(int control) {
    const std::size_t c = static_cast<std::size_t>(control);
    if (!_down[c]) return;
    _down[c] = false;
    // Cleared before holds is asked below, or this control would count itself. With A and the
    // right trigger both down, letting go of A still finds the trigger and sends no touch end.
    const Held held = std::exchange(_held[c], Held::NOTHING);
    switch (held) {
        case Held::JUMP:
            // The finger lifts where the flicks have taken it, not where it began.
            if (!holds(Held::JUMP)) touch(Type::TOUCH_END, JUMP_TOUCH, _jumpX, _jumpY);
            break;
        case Held::GRIP:
            if (!holds(Held::GRIP)) touch(Type::TOUCH_END, GRIP_TOUCH, GRIP_X * Root::WIDTH, TOUCH_Y * Root::HEIGHT);
            break;
        // The code stored at the press goes up again, even if the stick points elsewhere by now.
        case Held::KEY: key(Type::KEY_UP, _keys[c]); break;
        case Held::NOTHING: break;
    }
}

void PadControls::letGoAll() {
    for (int c = 0; c < CONTROLS; ++c) release(c);
    // Both axes arrive as separate events, so an old value left here would be joined to the next
    // event of the other axis.
    _stickX = _stickY = 0;
}

void PadControls::hold(int control, Held what) {
    // A and the trigger are one finger: the second press adds nothing, the last release lifts it.
    const bool first = !holds(what);
    // Noted only after the check above; the other way round this press would find itself and no
    // touch would begin.
    _held[static_cast<std::size_t>(control)] = what;
    if (!first) return;
    if (what == Held::JUMP) {
        // Each new hold starts from the fixed point again, so flicks add up within one hold only.
        _jumpX = JUMP_X * Root::WIDTH;
        _jumpY = TOUCH_Y * Root::HEIGHT;
        touch(Type::TOUCH_BEGIN, JUMP_TOUCH, _jumpX, _jumpY);
    } else {
        touch(Type::TOUCH_BEGIN, GRIP_TOUCH, GRIP_X * Root::WIDTH, TOUCH_Y * Root::HEIGHT);
    }
}

void PadControls::holdKey(int control, std::int32_t code) {
    const std::size_t c = static_cast<std::size_t>(control);
    _held[c] = Held::KEY;
    _keys[c] = code;
    key(Type::KEY_DOWN, code);
}

// The jump finger moves one swipe that way; without the jump held a flick does nothing.
void PadControls::flick(double dx, double dy) {
    if (!holds(Held::JUMP)) return;
    // Centimetres to pixels, with 2.54 cm to the inch: at 254 DPI a flick of 1 cm is 100 pixels.
    const double length = FLICK_CM * Root::DPI / 2.54;
    _jumpX += dx * length;
    _jumpY += dy * length;
    touch(Type::TOUCH_MOVE, JUMP_TOUCH, _jumpX, _jumpY);
}

bool PadControls::holds(Held what) const { return std::find(_held.begin(), _held.end(), what) != _held.end(); }

// Only the touch fields are filled in, as key fills in only the key code, so the receiver has to
// go by the type.
void PadControls::touch(Type type, std::int32_t id, double x, double y) {
    InputEvent e;
    e.type = type;
    e.touchId = id;
    e.x = x;
    e.y = y;
    _next.onInput(e);
}

void PadControls::key(Type type, std::int32_t code) {
    InputEvent e;
    e.type = type;
    e.key = code;
    _next.onInput(e);
}

}  // namespace tivela
