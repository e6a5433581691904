#pragma once

#include <cstddef>
#include <memory>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/Point.hpp"

namespace tivela {

// The game's one particle system: smoke puffs, rock debris, dust, stars and
// sparks. Every particle is a small bitmap from a fixed set of 300 made once
// and taken in ring order, so a burst allocates nothing; a burst that finds
// the set used up is cut short without a word. Each living particle moves by
// its motion rule once a frame until its lifetime runs out, then hides where
// it is parented until a later burst takes it (to a new parent if need be).
// Pictures are shared pixels: a particle only points to them.
class Particle : public Bitmap {
public:
    // Moves one living particle by one frame.
    using Rule = void (*)(Particle&);

    // Uniform between two numbers; one number means that number.
    struct Range {
        double low = 0;
        double high = 0;
        constexpr Range() = default;
        constexpr Range(double value) : low(value), high(value) {}  // implicit: a number reads as a range
        constexpr Range(double lowEnd, double highEnd) : low(lowEnd), high(highEnd) {}
        double pick() const;
    };

    // What a burst is asked for; every key has its default. `parent`,
    // `xRange` and `yRange` given with a `target` win over the target's.
    struct Settings {
        // The spawn box becomes this object's box and its parent the particles' parent.
        const DisplayObject* target = nullptr;
        std::optional<Range> xRange;
        std::optional<Range> yRange;
        Range scaleRange{1, 1};
        Range alphaRange{1, 1};
        Range range{0, 2 * std::numbers::pi};  // directions, radians, y down
        Range powerRange{10, 20};              // initial speed, pixels per base step
        std::shared_ptr<DisplayObjectContainer> parent;  // none: the display root
        Rule update = &updateGravity;
        // Each particle turned along its direction (streaks point outwards).
        bool rotationSpeed = false;
    };

    // Settings resolved once, for an emitter that bursts again and again;
    // its ranges may be rewritten in place between bursts.
    struct Burst {
        Range xRange;
        Range yRange;
        std::shared_ptr<DisplayObjectContainer> parent;
        Range powerRange;
        Range alphaRange;
        Range scaleRange;
        Range range;
        std::shared_ptr<BitmapData> picture;
        double lifeTime = 0;  // seconds
        Rule update = &updateGravity;
    };

    static constexpr int COUNT = 300;
    // The pictures several modules burst.
    static constexpr std::string_view SMOKE = "ObstacleSmokeAsset";
    static constexpr std::string_view SMALL_ROCK = "ObstacleMoonAsset";

    // Makes the set of particles; once at start-up, before any burst.
    static void init();
    // A burst of `count` particles living `lifeTime` seconds, their directions
    // spread evenly over the range with a little jitter. The number made.
    static int create(const std::shared_ptr<BitmapData>& picture, int count, double lifeTime,
                      const Settings& settings);
    // The settings with their defaults, as a record for `createWithObject`; makes no particle.
    static Burst registerBurst(std::shared_ptr<BitmapData> picture, double lifeTime,
                               const Settings& settings);
    // A burst from a record, each direction at random within its range. The number made.
    static int createWithObject(const Burst& burst, int count);
    // The record's spawn box and parent from an object, as `target` does.
    static void changeTarget(Burst& burst, const DisplayObject& target);
    static void changeRange(Burst& burst, Range x, Range y);
    // Once a frame, in every state: every living particle one frame on.
    static void updateAll();
    // Every living particle hidden and free at once (the run is over).
    static void endAll();
    static const std::vector<std::shared_ptr<Particle>>& masterList() { return _masterList; }

    // An art class drawn once at the screen's scale, shared by every burst that names it; null when
    // the class is missing.
    static std::shared_ptr<BitmapData> picture(std::string_view className);

    // Motion rules.
    static void updateGravity(Particle& p);     // falls, x speed damped, fades
    static void gravityDisappear(Particle& p);  // falls, fades at a steady pace
    static void updateFirework(Particle& p);    // damped, fades
    // Damped and fading, held in place in the world while drawn on the display root.
    static void updateFireworkCamera(Particle& p);
    static void updateFireworkSpeed(Particle& p);  // damped, fades, left behind by the run
    static void updateSmoke(Particle& p);          // damped, shrinks with its remaining life
    static void updateSmokeSpeed(Particle& p);     // damped, shrinks, left behind by the run
    static void updateRotate(Particle& p);         // in place, spinning and shrinking

    Particle() : Bitmap(nullptr, true) {}

    bool sharesPicture() const override { return true; }

    // Speed of `power` in `direction` (radians).
    void initSpeed(double direction, double power);

    // What the motion rules are made of, for rules of the callers' own.
    void dampX();     // the x speed loses a tenth per base step
    void dampBoth();  // both speeds do
    void fall();      // x damped, y speed grows up to a falling speed
    void fade();      // alpha = the life left
    void shrink();    // scale loses a fortieth per base step, never below 0

    Point speed;              // pixels per base step
    double lifeTime = 0;      // ms left; 0 or less: free
    double lifeTimeSave = 0;  // ms at the burst
    Rule updateInner = nullptr;
    // Its position against the camera's offset at the burst: where it is in the world.
    int xCam = 0;
    int yCam = 0;

private:
    static inline std::vector<std::shared_ptr<Particle>> _masterList;
    static inline std::size_t _index = 0;  // where the search for a free particle starts

    static std::shared_ptr<Particle> takeFree();
    static Burst resolve(std::shared_ptr<BitmapData> picture, double lifeTime, const Settings& settings);
    // One taken particle set going: picture, look, speed, life, place and parent.
    void start(const Burst& burst, double direction, bool turned);
};

}  // namespace tivela
