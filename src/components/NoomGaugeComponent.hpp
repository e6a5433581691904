#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace tivela {

class BitmapData;
class Button;
class DisplayObject;
class MovieClip;
class Particle;

// The screen on the menu's upper floor that shows Noom growing with the
// planet's O2 level: after plants were bought the shop hands over the level
// the planet had when it opened, a gauge fills from there to the present
// level, and at each of Noom's thresholds a beam of light turns him into his
// next form before the fill goes on. A home button, shown once everything has
// played, takes the view down. Class-wide: there are no instances.
class NoomGaugeComponent {
public:
    static constexpr std::array<std::string_view, 7> STATE_LIST{"EARTH", "WATER", "FIRE",     "AIR",
                                                                "ETHER", "SPIRIT", "VIBRATION"};
    static constexpr std::array<std::string_view, 6> NOOM_LIST{
        "NoomTransform0Asset", "NoomTransform1Asset", "NoomTransform2Asset",
        "NoomTransform3Asset", "NoomTransform4Asset", "NoomTransform5Asset"};
    static constexpr std::array<std::string_view, 6> NOOM_LIGHT_LIST{
        "Noom0LightAsset", "Noom1LightAsset", "Noom2LightAsset",
        "Noom3LightAsset", "Noom4LightAsset", "Noom5LightAsset"};
    // How a form's signs come in: how many (a single one is named "sign", more
    // are "sign0", "sign1"...) and what they come from.
    struct SignEntrance {
        int count = 0;
        double rotation = 0;
        double scale = 1;
    };
    static constexpr std::array<SignEntrance, 6> NOOM_SIGN_INIT_LIST{
        SignEntrance{0, 0, 1}, SignEntrance{3, 0, 1.8}, SignEntrance{4, 180, 2},
        SignEntrance{1, 180, 2}, SignEntrance{2, 180, 2}, SignEntrance{3, 180, 3}};
    static constexpr int LAST_FORM = 5;

    // Opens the screen and fills the gauge from the O2 level `lastO2`, the
    // planet's when the shop opened, to the profile's.
    static void show(int lastO2);
    // The home button's handler: the view goes down and the screen with it.
    static void hide();
    // Closed at once, nothing pending (a game ending, or a new one in the same process).
    static void reset();
    // The petals' motion, given to the particle system.
    static void updateParticle(Particle& p);

    // Noom's state at an O2 level: the last threshold reached, kept to his six
    // forms (a damaged profile may hold any level).
    static int stateOf(int o2);
    // The fill's width at an O2 level within the state shown as current:
    // from 50 at the state's start to the span less 50 just before its end,
    // the whole span once the next state is reached.
    static int fillWidth(int o2);

    // What the screen shows, for the shop and the tests.
    static bool shown() { return _screen != nullptr; }
    static const std::shared_ptr<MovieClip>& screen() { return _screen; }
    static const std::shared_ptr<Button>& homeButton() { return _homeBtn; }
    static const std::shared_ptr<DisplayObject>& form() { return _noom; }
    static const std::shared_ptr<DisplayObject>& glow() { return _light; }
    static const std::shared_ptr<MovieClip>& ray() { return _ray; }
    static int index() { return _index; }
    static int lastO2() { return _lastO2; }
    static bool changeNoom() { return _changeNoom; }
    // How many transformations this screen has played.
    static int transformations() { return _transformations; }

private:
    static void cancelPending();
    static void setEmblems();
    static void fill();
    static void stopGaugeSound();
    static void chakra();
    static void burstPetals(double x, double y, double half);
    static void playRay();
    static void transformation();
    static void endOfForm();
    static void askHints();
    static void askStronger();
    static void showHome(double delay);
    static void makeForm(int form);
    static void enterSigns(int form);
    static void releaseRay();
    static void releaseStreak(std::shared_ptr<DisplayObject> streak);
    static void releaseForm();
    static void releaseObject(std::shared_ptr<DisplayObject> object);
    static int span();

    static inline std::shared_ptr<MovieClip> _screen;
    static inline std::shared_ptr<Button> _homeBtn;
    static inline std::shared_ptr<BitmapData> _petal;
    static inline std::shared_ptr<DisplayObject> _noom;
    static inline std::shared_ptr<DisplayObject> _light;
    static inline std::shared_ptr<MovieClip> _ray;
    static inline int _index = 0;
    static inline int _lastO2 = 0;
    static inline bool _changeNoom = false;
    static inline int _transformations = 0;
    static inline double _scale = 1;
};

}  // namespace tivela
