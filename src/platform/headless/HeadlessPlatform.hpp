#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/FileStore.hpp"
#include "platform/Platform.hpp"
#include "platform/TemporaryFolder.hpp"
#include "platform/headless/HeadlessAudioDevice.hpp"
#include "platform/headless/HeadlessDisplay.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "platform/headless/VirtualClock.hpp"
#include "platform/headless/VirtualTimers.hpp"

namespace tivela {

// The real game with no window: a virtual clock moved by a frame-time pattern,
// scripted input, a seeded random source. `frame` is one display frame.
class HeadlessPlatform final : public Platform {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::uint64_t seed = 1;
        std::vector<int> frameMs{17, 17, 16};  // a 60 Hz display
        // Where the profile is kept; empty: a fresh temporary folder of the platform's own.
        std::filesystem::path profileDir;
        // Draws the frames when set (screenshots); not owned.
        Renderer* renderer = nullptr;
        // A sound device that mixes every frame's share of samples (false: none, as muted).
        bool audio = true;
    };

    explicit HeadlessPlatform(const Options& options);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Clock& clock() override { return _clock; }
    Timers& timers() override { return _timers; }
    Random& random() override { return _random; }
    Display& display() override { return _display; }
    Store& store() override { return _store; }
    // Null in the frames that are not drawn.
    Renderer* renderer() override { return _drawing ? _renderer : nullptr; }
    // Whether the coming frames are drawn (when there is a renderer; on at first).
    // Nothing in the game reads what is drawn: a run draws only the frames it keeps.
    void setDrawing(bool drawing) { _drawing = drawing; }
    AudioDevice* audio() override { return _audio.isOpen() ? &_audio : nullptr; }

    HeadlessDisplay& headlessDisplay() { return _display; }
    VirtualTimers& virtualTimers() { return _timers; }
    HeadlessAudioDevice& headlessAudio() { return _audio; }

    // One display frame: the clock moves by the next step of the pattern
    // (timers falling inside it fire on the way), queued input is delivered,
    // then the connected tick runs.
    void frame();
    // The same with an explicit step, for tests.
    void frame(int elapsedMs);
    // Moves the clock without a frame (timers fire, the sound device mixes what
    // was played up to now; no tick).
    void advance(int elapsedMs);

    void queueInput(const InputEvent& event) { _input.push_back(event); }
    void deactivate() { notifyDeactivate(); }
    void activate() { notifyActivate(); }

private:
    VirtualClock _clock;
    VirtualTimers _timers{_clock};
    SeededRandom _random;
    HeadlessDisplay _display;
    // The platform's own folder when it was given none (a fresh one for every
    // game, so that tests never touch a player's profile); removed with it.
    std::unique_ptr<TemporaryFolder> _temporaryFolder;
    FileStore _store;
    std::vector<int> _pattern;
    std::size_t _patternIndex = 0;
    std::vector<InputEvent> _input;
    std::vector<InputEvent> _delivering;  // the frame's input, its storage kept
    Renderer* _renderer;
    bool _drawing = true;
    HeadlessAudioDevice _audio;
};

}  // namespace tivela
