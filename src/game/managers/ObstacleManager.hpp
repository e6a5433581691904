#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "tools/Pool.hpp"

namespace tivela {

class Obstacle;

// The flying rocks of a run: a fixed pool of 15 `Obstacle`s sharing one
// picture, sent one screen ahead of the hero by a countdown that shortens as
// the run goes on (every 8 s at the start, never under 0.3 s, at most 0.5 s
// high up in space). Nothing comes while the tutorial runs, and the first rock
// of a run waits 30 s. Each frame it tells the rocks how fast they drift and
// whether Benny's shield guards the hero, and moves them two steps. One
// instance, made on first use.
class ObstacleManager : public Object {
public:
    static constexpr std::size_t POOL_SIZE = 15;
    static constexpr int FIRST_WAIT = 30000;  // ms of frame time before the first rock of a run

    static ObstacleManager& instance();

    // Once at start-up: the picture drawn, the 15 rocks made and put on the display root.
    void init();
    // At every run start: the first wait again; every rock in the world breaks up and is pooled.
    void reset();
    // When the run closes: every rock in the world parked and pooled quietly,
    // so that none stands frozen over the screens after it.
    void putAway();
    // Once per tick of the run, after the terrain and before Benny.
    void update();
    // Every rock in the world two steps on, newest first; the finished ones back to the pool.
    void updateAll();

    // The rocks in the world, oldest first.
    const std::vector<std::shared_ptr<Obstacle>>& obstacles() const { return _pool.buffer(); }
    std::size_t freeCount() const { return _pool.length(); }
    // Ms until the next rock.
    int countdown() const { return _countdown; }

private:
    ObstacleManager() = default;

    void clear();

    std::vector<std::shared_ptr<Obstacle>> _all;
    Pool<Obstacle> _pool;
    int _countdown = FIRST_WAIT;
};

}  // namespace tivela
