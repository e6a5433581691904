#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "components/LeaderboardComponent.hpp"

namespace tivela {

class BitmapText;
class Button;
class DisplayObject;
class MovieClip;
class Sprite;

// The first screen after a run: a gauge on which a marker with the metres
// travels from 0 to the run's distance, paying bonus cubes at the milestones
// it passes, flashing a mark for a new best, with a button to the
// leaderboard. The end of the run opens it with its "next" button, which
// fades in once the count is done. One screen at a time; all class-wide.
class DistanceComponent {
public:
    // Metres; the last one only closes the gauge's scale.
    static constexpr std::array<int, 10> SEPARATOR_LIST{0, 50, 100, 250, 500, 1000, 2000, 4000, 8000, 100000};
    // Cubes for passing the milestone of the same index.
    static constexpr std::array<int, 9> BONUS_LIST{0, 10, 25, 50, 50, 50, 100, 100, 200};
    static constexpr int LAST_BONUS = 8;
    static constexpr int MAX_TRAVEL = 429;   // gauge units
    static constexpr double MASK_LEAD = 7;   // the fill's edge ahead of the travel, gauge units
    static constexpr double MARKER_OFFSET = 5;
    static constexpr double DELAY = 0.5;
    static constexpr double BEST_DELAY = 0.5;  // more before the caller's button after a new best
    static constexpr double SLIDE_IN = 0.3;
    static constexpr double SLIDE_OUT = 0.4;
    static constexpr double BUTTON_FADE = 0.4;
    static constexpr double BUTTON_WIDTH = 0.15;  // of the screen width
    static constexpr double MARGIN = 5;           // design units
    static constexpr double SCROLL = 13;          // the world's scroll under the screen, per base step

    // Opens the screen; `next` fades in when the count is done.
    static void show(std::shared_ptr<Button> next);
    // Slides the screen out and releases it; nothing when none is open.
    static void hide();
    // Whatever the screen still owes, paid at once: the milestones up to the
    // distance and the leaderboard entry (a quit during the count).
    static void settle();
    // Everything let go of at once (the state is left).
    static void release();

    // The count's length in whole seconds for a distance in metres.
    static int duration(int distance);
    // Where a distance lies on the gauge (its units), before the travel's cap.
    static double gaugePosition(const MovieClip& gauge, int distance);

    // What the screen shows, for tests: null when closed.
    static const std::shared_ptr<MovieClip>& screen() { return _screen; }
    static const std::shared_ptr<Sprite>& marker() { return _marker; }
    static const std::shared_ptr<BitmapText>& counter() { return _counter; }
    static const std::shared_ptr<Button>& leaderboardButton() { return _leaderboardBtn; }
    // The cubes the milestones paid since the screen opened.
    static int bonusPaid() { return _bonusPaid; }
    static bool newBest() { return _newBest; }

private:
    static void open();
    static void hintClosed();
    static void check();
    static void counted();
    static void pay(int index);
    static void credit(int bonus);
    static void showBonus(int index);
    static void releaseBonus(std::shared_ptr<DisplayObject> bonus);
    static void showBest();
    static void stopGauge();
    static void showLeaderboard();
    static std::shared_ptr<DisplayObject> part(std::string_view path);

    static inline std::shared_ptr<MovieClip> _screen;
    static inline std::shared_ptr<MovieClip> _gauge;
    static inline std::shared_ptr<DisplayObject> _mask;
    static inline std::shared_ptr<Sprite> _marker;
    static inline std::shared_ptr<BitmapText> _counter;
    static inline std::shared_ptr<Button> _leaderboardBtn;
    static inline std::unique_ptr<LeaderboardComponent> _leaderboard;
    static inline std::shared_ptr<Button> _next;
    static inline int _index = 1;
    static inline int _distance = 0;
    static inline int _travel = 0;
    static inline int _bonusPaid = 0;
    static inline bool _newBest = false;
    static inline bool _scored = false;   // the distance is in the local leaderboard
    static inline bool _waiting = false;  // for the tumble hint to close
    static inline bool _open = false;     // opened since the state began: its debts stand
    static inline std::array<double, LAST_BONUS + 1> _milestoneX{};
};

}  // namespace tivela
