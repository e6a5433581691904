#pragma once

#include "base/Callback.hpp"
#include "platform/Clock.hpp"
#include "platform/Display.hpp"
#include "platform/FrameLog.hpp"
#include "platform/InputEvent.hpp"
#include "platform/Random.hpp"
#include "platform/Store.hpp"
#include "platform/Timers.hpp"

namespace tivela {

class AudioDevice;
class Renderer;
class Services;

// Receives every input event the platform reads (touches, keys).
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void onInput(const InputEvent& event) = 0;
};

// Everything the platform supplies, reached through `Platform::current()`.
// The desktop and the headless twin each make one and install it before the
// game starts; the game never knows which it has.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Clock& clock() = 0;
    virtual Timers& timers() = 0;
    virtual Random& random() = 0;
    virtual Display& display() = 0;
    virtual Store& store() = 0;
    // Null when nothing is drawn (a headless run without screenshots).
    virtual Renderer* renderer() = 0;
    // The sound card, or null when there is none (headless, or it would not open).
    virtual AudioDevice* audio() { return nullptr; }
    // The outside services, or null until a game session sets them up (not owned).
    Services* services() const { return _services; }
    void setServices(Services* services) { _services = services; }

    // The per-frame tick: connected, disconnected by the game (Algorithm of the frame clock).
    void connectTick(Callback tick) { _tick = tick; }
    void disconnectTick() { _tick = Callback(); }
    bool tickConnected() const { return static_cast<bool>(_tick); }
    // Runs after the tick of every display frame, connected or not (clips
    // advance, the tree is drawn).
    void connectFrameEnd(Callback frameEnd) { _frameEnd = frameEnd; }

    // Where the platform delivers input, activation and deactivation.
    void setInputSink(InputSink* sink) { _input = sink; }
    // Input that did not come from the device (the bot in the window), delivered at once.
    void injectInput(const InputEvent& event) const { deliverInput(event); }
    void setActivationHandlers(Callback onActivate, Callback onDeactivate) {
        _activate = onActivate;
        _deactivate = onDeactivate;
    }
    // The game's save on its way out, for a platform that must end the
    // process at once because what it runs on is gone (the display's
    // connection broke): the program cannot return through its own exit.
    void setExitSave(Callback save) { _exitSave = save; }

    // The wall-clock figures of the platform's display frames (off until enabled).
    FrameLog& frameLog() { return _frameLog; }

    static Platform& current();
    static bool installed();
    static void install(Platform* platform);

protected:
    // For the platform's own loop.
    // Copies first: a tick may connect another tick (or disconnect itself).
    void runTick() const {
        const Callback tick = _tick;
        tick();
    }
    void runFrameEnd() const {
        const Callback frameEnd = _frameEnd;
        frameEnd();
    }
    void deliverInput(const InputEvent& event) const {
        if (_input) _input->onInput(event);
    }
    void notifyActivate() const { _activate(); }
    void notifyDeactivate() const { _deactivate(); }
    void runExitSave() const {
        const Callback save = _exitSave;
        save();
    }

private:
    Callback _tick;
    Callback _frameEnd;
    InputSink* _input = nullptr;
    Callback _activate;
    Callback _deactivate;
    Callback _exitSave;
    Services* _services = nullptr;
    FrameLog _frameLog;
};

}  // namespace tivela
