#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/InputEvent.hpp"
#include "platform/headless/SeededRandom.hpp"

namespace tivela {

class DisplayObject;
class HeadlessPlatform;
class Rock;

// A bot that plays runs through the touches a player makes (`--autoplay`).
// Before each frame it looks at the game as the last frame left it: in the
// menu it presses the play button; in a run it reads the hero and the rocks
// ahead, jumps off the end of his rock with a hold chosen to land on a rock
// further on, grips when a fall would carry him past every rock, and jumps
// off the swing once the jump lands him, or before the swing turns back or
// sinks too low. With Benny it jumps again in a fall that misses every
// rock, if that lands. On the surf it rides at a buzzoid or the next cloud,
// else climbs to the clouds, and once they have opened the sky temple (or
// the surf has just the time the climb takes) on towards space. It closes a
// hint with a touch once its OK button is there, and pays the seed when a
// fall brings the continue offer; it resumes a run paused behind its back
// (the window lost the focus). A player who owns a flip swipes it into a
// jump long enough to turn one. Its attention wanes as a run goes on, so
// every run ends. Its choices come from its own generator, seeded from the
// game's seed: the same seed plays the same runs, and the game's random
// numbers stay the game's.
class Autoplayer {
public:
    // A run the bot is still in after this many ticks (10 minutes) ends the
    // headless game: something keeps it from ending.
    static constexpr long long MAX_TICKS_PER_RUN = 36000;

    Autoplayer(std::uint64_t seed, int runs);

    // Where the bot's touches go.
    using Sink = std::function<void(const InputEvent&)>;

    // Before a frame: queues the touches for the coming frame (headless), or
    // hands them to `sink` at once (the window).
    void play(HeadlessPlatform& platform);
    void play(const Sink& sink);
    // Every run played, and the game back in the menu; asked of a running
    // game only (the menu is gone with its session).
    bool done() const;

private:
    // A finger of the bot: which touch point, where, and for how many more frames it stays down.
    struct Finger {
        std::int32_t id = 0;
        double x = 0;
        double y = 0;
        bool down = false;
        int hold = 0;
    };

    // A service's panel or the rating prompt on the display root, or null.
    static std::shared_ptr<DisplayObject> openPanel();
    static bool panelOpen();
    // True while a panel is up: the bot deals with it and nothing else.
    bool closePanel();
    // True while the continue offer is up: the bot pays its seed once the button takes a press.
    bool payContinue();
    // The start-boost panel: its hint closed, then "next" as soon as it takes a press.
    bool passStartBoost();
    // True while the pause screen is up: the bot resumes the run.
    bool resumePause();
    void playMenu();
    void playRun();
    // The end screens: "next" pressed once it has fully shown.
    void playEnd();
    // True while a hint is up: it is closed once it can be.
    bool readHint();
    void onRock();
    void inAir();
    void onGrip();
    // On the surf: rides at a buzzoid or the next cloud, or climbs.
    void onSurf();
    // The height (world y) the surf rides to now.
    double surfTarget() const;
    void newRun();

    void press(Finger& finger, int frames);
    // The menu finger on the middle of what the stage shows of the object.
    void pressMiddleOf(const DisplayObject& object);
    // Counts down the frames of every held finger and lifts those whose time is up.
    void releaseDue();
    void release(Finger& finger);
    void send(InputEvent::Type type, const Finger& finger) const;

    // Where the hero would land with the jump held for `hold` frames (0: no
    // jump, the fall he is in), and how far into that rock; null: nowhere.
    struct Landing {
        const Rock* rock = nullptr;
        double run = 0;  // pixels of the rock left to run on after landing
        int frames = 0;  // of flight before it
    };
    Landing landing(int hold, double vx, double vy) const;
    // The jump's hold that lands furthest into a rock other than his own, or -1.
    int chooseHold();
    // For a player who owns a flip: the hold that turns one whole flip and
    // still lands well, or 0.
    int flipHold() const;
    // The swipe of the held jump finger that starts the flip.
    void swipe();
    // A roll of the bot's generator against its chance to slip now.
    bool slips();

    SeededRandom _random;
    int _runs;
    Finger _jump;   // right half: jump while held
    Finger _grip;   // left half: the grip while held
    Finger _menu;   // the play button
    int _wait = 0;  // frames before the bot next acts on its own
    long long _runTicks = 0;
    long long _focusTicks = 0;  // frames of the run the bot plays with full attention
    double _lead = 0;           // pixels before his rock's end where the bot jumps
    int _swipeMoves = 0;        // moves of the jump finger still to make
    int _swipeDirection = 0;    // 1 to the right (a front flip), -1 to the left
    bool _doubled = false;      // the second jump of this flight was tried
    bool _surfing = false;      // the last frame was on the surf: its finger is the bot's to lift
    double _surfMs = 0;         // on the surf so far
    std::string _state;
    const Sink* _sink = nullptr;  // during `play`  // the state the last frame left
};

}  // namespace tivela
