#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "base/Object.hpp"
#include "display/BitmapData.hpp"
#include "display/Point.hpp"
#include "game/Particle.hpp"
#include "tools/Pool.hpp"
#include "tools/Sequence.hpp"

namespace tivela {

// The dust at the hero's feet: a puff behind his steps while he runs on a
// rock (spaced by the ground covered, so a faster run puffs more often, each
// puff a little higher or lower than the last like left and right feet), and
// a spray of smoke under him at a jump, a double jump and a landing. The
// spray stays where it was kicked up while the camera moves on. One
// instance, made on first use.
class DustManager : public Object {
public:
    static constexpr int PUFFS = 15;                // feet-dust sequences in the pool
    static constexpr double PUFF_SECONDS = 0.6;     // one play of a puff
    static constexpr double STEP_LENGTH = 150;      // run distance between puffs, design units
    static constexpr int JUMP_DUST = 10;            // smoke particles of a jump or a landing
    static constexpr int DOUBLE_JUMP_DUST = 7;
    static constexpr double DUST_SECONDS = 0.5;

    static DustManager& instance();

    // Once at start-up, once the camera's world exists: the puffs drawn and pooled.
    void init();
    // Every frame he runs on a rock, at world (x, y) behind his feet.
    void showFeetDust(double x, double y);
    // At the first jump from a rock and at a landing from a jump; at the
    // second jump. At the hero's world position, or at his current one.
    void showJumpDust(std::optional<Point> hero = std::nullopt);
    void showDoubleJumpDust(std::optional<Point> hero = std::nullopt);

    // Puffs free to start, and puffs shown so far.
    std::size_t freePuffs() const { return _pool.length(); }
    int steps() const { return _steps; }

private:
    DustManager() = default;

    void spray(std::optional<Point> hero, int count, Particle::Settings& settings);
    void onPuffEnd(std::shared_ptr<Sequence> puff);

    Pool<Sequence> _pool;
    std::optional<double> _ground;  // run distance since the last puff; none before the first
    int _steps = 0;
    std::shared_ptr<BitmapData> _smoke;
    Particle::Settings _jumpDust;
    Particle::Settings _doubleJumpDust;
};

}  // namespace tivela
