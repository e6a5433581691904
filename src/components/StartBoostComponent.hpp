#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace tivela {

class Button;
class MovieClip;
class Sprite;

// The panel between the menu's play and the run: for seeds, a later start
// (1000, 2000 or 4000 m) and longer forms of Benny (2, 4 or 8 s), at most one
// of each kind, the seeds taken when chosen and given back when dropped or
// replaced. Each boost comes in with a hint of its own, one a visit; "next"
// sends "launchGame" with the begin distance. All members are class-wide.
class StartBoostComponent {
public:
    static constexpr std::string_view LIST = "startBoost";
    static constexpr std::string_view NAME = "startBoost";  // the panel on the stage
    // Below both, the panel has nothing to offer and the run starts at once.
    static constexpr int MIN_HIGHSCORE = 2000;
    static constexpr int MIN_LEVEL = 6;

    enum Kind { BEGIN = 0, TIME = 1 };
    struct Boost {
        std::string_view id;
        Kind kind;
        int price;  // seeds
        int value;  // metres, or seconds added to each form
    };
    // In the order their conditions are tested.
    static const std::array<Boost, 6> BOOSTS;

    // Opens the panel; false, opening nothing, for a player it has nothing for.
    static bool show();
    // "next": the run is launched, the panel leaves.
    static void hide();
    // The screen darkened but for the boost's button (its hint points at it).
    static void highlightButton(std::string_view id);

    // From `show` until the panel has left.
    static bool shown() { return _panel != nullptr; }
    // The boost's button; null when not offered.
    static std::shared_ptr<Button> button(std::string_view id);
    static const std::shared_ptr<Button>& nextButton() { return _nextBtn; }
    static int beginDistance() { return _beginDistance; }
    // Released at once, as a game's end does (nothing sent).
    static void destroy();

private:
    struct Chosen {
        std::shared_ptr<Button> button;
        int price = 0;
    };

    static void build();
    static bool offered(const Boost& boost);
    static void scheduleHint(std::string_view id);
    static void showHint(std::string_view id);
    static void choose(int index);
    static void refuse(const Button& button);
    static void drop(Chosen& chosen, const Boost& boost);
    static Chosen& chosenOf(Kind kind) { return kind == BEGIN ? _lastBeginBtn : _lastTimeBtn; }
    static void gone();

    static inline std::shared_ptr<MovieClip> _panel;
    static inline std::shared_ptr<Sprite> _list;
    static inline std::shared_ptr<Button> _nextBtn;
    static inline std::shared_ptr<MovieClip> _nextClip;  // kept: the button forgets it once disarmed
    static inline std::vector<std::pair<std::string_view, std::shared_ptr<Button>>> _buttonDico;
    static Chosen _lastBeginBtn;  // defined out of line: the nested type is complete only after the class
    static Chosen _lastTimeBtn;
    static inline int _beginDistance = 0;
    static inline bool _tutoDisplayed = false;
    static inline bool _closing = false;
};

}  // namespace tivela
