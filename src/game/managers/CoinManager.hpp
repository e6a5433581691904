#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "display/Point.hpp"
#include "display/Rectangle.hpp"
#include "tools/Pool.hpp"

namespace tivela {

class Coin;

// The cubes of a run: a fixed pool of 40 `Coin`s, laid as a curved row
// beside a rock, a straight row over a sky-temple rock, or one at a time for
// whoever asks (the tutorial course, Noom's seeds, the sparkles' merkabas).
// Rows are laid only once the run has activated the manager, and only near
// the hero's height; when the pool runs dry a row is cut short. Each tick it
// tells the cubes where a magnet Benny is and retires the finished ones.
// One instance, made on first use.
class CoinManager : public Object {
public:
    static constexpr std::size_t POOL_SIZE = 40;

    // What the cubes ask of Benny: whether his magnet (and surf) form is on,
    // his collision box and his centre, both in the world. Benny hands
    // himself over with `setMagnetSource`; without one no magnet is ever on.
    class MagnetSource {
    public:
        virtual ~MagnetSource() = default;
        virtual bool magnetOn() const = 0;
        virtual bool surfOn() const = 0;
        virtual const Rectangle& magnetRect() const = 0;
        virtual Point magnetCentre() const = 0;
    };

    static CoinManager& instance();

    // Once at start-up: the art drawn, the 40 cubes made and put on the
    // display root, no seed placed yet since the app started.
    void init();
    // At every run start: every cube back in the pool, the row countdown at
    // 0, the run's seed rule renewed, the magnet's reach from the shop.
    void reset();
    // Rows are laid only while it is on; the run turns it on.
    void setActivated(bool on) { _activated = on; }
    bool activated() const { return _activated; }

    // A curved row beside a rock whose left end is at world x, top line at y, width w.
    void addCoins(double x, double y, double w);
    // A straight row centred over a sky-temple rock.
    void addSkyCoins(double x, double y, double w);
    // One cube at world (x, y), or null when the pool is empty.
    Coin* addOneCoin(double x, double y);
    // Once per tick, after Benny and before the collision pass.
    void update();

    void setMagnetSource(const MagnetSource* source) { _magnet = source; }
    const MagnetSource* magnetSource() const { return _magnet; }

    // The cubes in the world, oldest first.
    const std::vector<std::shared_ptr<Coin>>& coins() const { return _pool.buffer(); }
    std::size_t freeCount() const { return _pool.length(); }
    // Rocks still to pass before the next curved row.
    int rowCountdown() const { return _countdown; }

private:
    CoinManager() = default;

    static void drawArt();
    void clear();

    std::vector<std::shared_ptr<Coin>> _allCoins;
    Pool<Coin> _pool;
    bool _activated = false;
    int _countdown = 0;
    const MagnetSource* _magnet = nullptr;
};

}  // namespace tivela
