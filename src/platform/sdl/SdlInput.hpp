#pragma once

#include <array>
#include <cstdint>

#include "platform/InputEvent.hpp"
#include "platform/sdl/Letterbox.hpp"

union SDL_Event;

namespace tivela {

// SDL's mouse, finger and key events as the game's input events, in game
// pixels through the letterbox. One source of touch points: SDL is told to
// make no fingers of the mouse and no mouse of fingers, so the mouse is touch
// point 0 and each finger on a touch screen is a touch point from 1 up.
class SdlInput {
public:
    static constexpr int MAX_FINGERS = 10;

    // Before SDL starts: no touch events from the mouse, no mouse from touches.
    static void chooseOneTouchSource();

    // The window as it is now: its size in points (mouse coordinates), its
    // output in pixels, and where the game's frame sits in that output.
    void setView(const Letterbox& box, int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    // False when the event is nothing the game takes (a right click, a key
    // repeat, a key it has no code for, a finger beyond the tenth).
    bool translate(const SDL_Event& event, InputEvent& out);

private:
    struct Finger {
        bool down = false;
        std::int64_t device = 0;
        std::int64_t id = 0;
    };

    // The touch point of a finger (0 when unknown); `begin` gives it one.
    int touchPointOf(std::int64_t device, std::int64_t finger, bool begin);
    void fromWindowPoint(double x, double y, InputEvent& out) const;
    void fromOutputFraction(double x, double y, InputEvent& out) const;

    Letterbox _box;
    double _pixelsPerPointX = 1;
    double _pixelsPerPointY = 1;
    int _outputWidth = 0;
    int _outputHeight = 0;
    std::array<Finger, MAX_FINGERS> _fingers{};
};

}  // namespace tivela
