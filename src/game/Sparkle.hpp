#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Point.hpp"
#include "game/Particle.hpp"
#include "tools/Pool.hpp"
#include "tools/Sequence.hpp"

namespace tivela {

// The sparks a trick, a broken obstacle or a caught animal pays with: each
// flies from where it was earned to a point ahead of the hero fixed at the
// launch, on a curve that first swings back, trailing stars, and lands there
// as a merkaba: a red one (20 cubes) for each pair of the count, a green one
// (10) for an odd one left over. A launch from a trick also flashes a burst
// on the hero. Class-wide: a pool of 20 sparks on the display root; the run
// moves them once a frame and takes them all back at its end.
class Sparkle : public Bitmap {
public:
    static constexpr int SPARKS = 20;

    // The trail's star, also borrowed by Noom.
    static inline std::shared_ptr<BitmapData> STAR;

    // Once at start-up: the pictures, the trick burst and the pool.
    static void init();
    // `num` cubes' worth of sparks (a red spark for each pair, a green one for
    // an odd one), from a world point, or from the hero with the trick burst.
    // A dry pool cuts the launch short.
    static void launch(int num = 1, std::optional<Point> from = std::nullopt);
    // Once a frame of the run, after the tricks and before the collision pass.
    static void updateAll();
    // The run is over: every spark back to the pool, hidden.
    static void resetAll();

    static std::size_t freeSparks() { return _pool.length(); }
    // The sparks in flight, oldest first.
    static const std::vector<std::shared_ptr<Sparkle>>& flying() { return _pool.buffer(); }
    static const std::shared_ptr<Sequence>& trickBurst() { return _trickBurst; }

    explicit Sparkle(std::shared_ptr<BitmapData> picture);

    // Sets off from world `start`, towards a point ahead in the view as it is now.
    void init(Point start, bool red);
    // One frame of flight; false once it has landed.
    bool update();
    // Hidden, off the screen.
    void reset();

    bool red() const { return _red; }
    const Point& position() const { return _position; }
    const Point& destination() const { return _destination; }

private:
    static void placeTrickBurst();
    static void updateStar(Particle& p);
    void land();

    static inline Pool<Sparkle> _pool;
    static inline std::shared_ptr<Sequence> _trickBurst;
    static inline std::shared_ptr<BitmapData> _line;
    static inline Particle::Burst _trail;
    static inline Particle::Settings _lineBurst;
    static inline Particle::Settings _landingStars;

    Point _position;     // world
    Point _start;        // world
    Point _destination;  // world
    Point _distance;     // start to destination
    double _length = 0;  // of the distance
    double _rate = 0;    // of the way, per second
    double _h = 0;       // the curve's bulges, pixels
    double _w = 0;
    int _elapsed = 0;  // ms
    bool _red = false;
};

}  // namespace tivela
