#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "display/BitmapData.hpp"
#include "display/DisplayObject.hpp"
#include "tools/Sequence.hpp"

namespace tivela {

class CollisionObject;

// Noom, the planet's spirit. At most once a run, a little way in, he floats
// in from the right; when the hero reaches him he turns, drifts to the right
// of the screen and flies off upwards, leaving a seed. In the tutorial he
// greets the hero and then flies ahead from one marked point to the next,
// waiting at each. His look grows through six forms with the O2 level.
// Class-wide: there are no instances.
class NoomManager {
public:
    // O2 thresholds of the forms.
    static constexpr std::array<int, 7> LEVEL{3, 10, 30, 60, 90, 130, 200};
    static constexpr int FORMS = 6;

    // One form's editor clips, its frame box in design units and its particle picture.
    struct Form {
        std::string_view standing;
        std::string_view flying;
        std::string_view meeting;
        double width;
        double height;
        std::string_view particle;
    };
    static const std::array<Form, FORMS> CLIP_LIST;
    // His portrait in hint panels, per form.
    static constexpr std::array<std::string_view, FORMS> HINT_LIST{
        "Noom0HintAsset", "Noom1HintAsset", "Noom2HintAsset",
        "Noom3HintAsset", "Noom4HintAsset", "Noom5HintAsset"};

    static constexpr int DEFAULT_SPREAD = 200;  // metres, when the profile holds none
    static constexpr int GIFT_SPREAD = 50;      // metres added by every gift

    enum class Behaviour { NONE, WAITING, MOVING, MEETING, TRAVELLING };

    // The form of the profile's O2 level, 0 to 5.
    static int form();

    // Once at start-up, after Benny: the figure, the art of the form, the bus.
    static void init();
    // Prepares the art of the current form (also after a purchase that raised the O2 level).
    static void initSequence();
    // Once per tick of the run, after the cubes.
    static void update();
    // The hero reached him (or, in the tutorial, he was left behind).
    static void collide();
    // To the next tutorial point, or away with the gift.
    static void nextPoint();
    // A new portrait of the current form, for a hint panel.
    static std::shared_ptr<DisplayObject> getHint();

    // The profile's `noom`: the saved spread of his appearance, metres; 0 gives the default.
    static void load(int noom);
    static void save(nlohmann::ordered_json& record);

    // His world position; tweens move it while he travels.
    static double x() { return _x; }
    static double y() { return _y; }
    static void setX(double value) { _x = value; }
    static void setY(double value) { _y = value; }

    static Behaviour behaviour() { return _behaviour; }
    static int distanceSave() { return _distanceSave; }
    // Metres at which he appears in this run.
    static int appearance() { return _appearance; }
    // He gave his seed in this run.
    static bool gave() { return _gave; }
    static bool mirrored() { return _mirrored; }
    static const std::shared_ptr<Sequence>& figure() { return _figure; }
    static const CollisionObject* collision();
    static const Sequence::Frames& standingFrames() { return _standing; }
    static const Sequence::Frames& meetingFrames() { return _meeting; }
    static const std::shared_ptr<BitmapData>& flyingPicture() { return _flying; }

private:
    static void onStateChanged(std::string_view state);
    static void onPause();
    static void onUnpause();
    static void reset();
    static void stop();
    static void greeting();
    static void flyOff();
    static void arrive();
    static void updateWaiting();
    static void updateMoving();
    static void updateMeeting();
    static void updateTravelling();
    static void emit();
    static void placeFigure();
    // The world position from where the figure is on the screen.
    static void readBack();
    static void setMirrored(bool on);
    static void listenHide(bool on);
    static void pauseAll(bool paused);
    static void killAll();
    static bool inTutorial();

    static inline double _x = 0;
    static inline double _y = 0;
    static inline double _count = 0;
    static inline Behaviour _behaviour = Behaviour::NONE;
    static inline int _appearance = 0;
    static inline int _distanceSave = DEFAULT_SPREAD;
    static inline bool _mirrored = false;
    static inline bool _gave = false;
    static inline bool _guide = false;  // this run began as a guided one ("trust" still to come)
    static inline bool _hideListened = false;
    static inline std::shared_ptr<Sequence> _figure;
    static inline Sequence::Frames _standing;
    static inline Sequence::Frames _meeting;
    static inline std::shared_ptr<BitmapData> _flying;
    static inline std::shared_ptr<BitmapData> _particle;
};

}  // namespace tivela
