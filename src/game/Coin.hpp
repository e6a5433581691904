#pragma once

#include <memory>
#include <vector>

#include "collision/CollisionObject.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "enums/ECoinType.hpp"

namespace tivela {

class Sequence;

// One cube of the run: a bitmap on the display root that places itself on the
// screen from its world position every tick, bobbing and spinning, drawn to a
// magnet Benny, and bursting when the hero or Benny touches it. It can also
// be a seed or a merkaba. Cubes are made once by `CoinManager` and lent out
// again and again; the art and the seed rule are shared by all of them.
class Coin : public Bitmap, public CollisionObject::Owner {
public:
    using Frames = std::vector<std::shared_ptr<BitmapData>>;

    // Drawn sizes, design units.
    static constexpr double SIZE = 64;
    static constexpr double EXPLOSION_SIZE = 128;
    static constexpr double STAR_SIZE = 32;
    // The seed rule's limit since the app started, and with the seed mission current.
    static constexpr int SEED_MAX = 5;
    static constexpr int SEED_MAX_WITH_MISSION = 7;

    // The art, drawn once by `CoinManager::init`: the spin, the burst and the
    // seed's star as frame lists, the seed and the merkabas as one-frame lists.
    static inline Frames MAIN_SEQ;
    static inline Frames EXPLOSION_SEQ;
    static inline Frames STAR_SEQ;
    static inline Frames SEED;
    static inline Frames MERKABA_0;
    static inline Frames MERKABA_1;

    // Seeds the seed rule placed since the app started, and in this run.
    static inline int todaySeed = 0;
    static inline int runSeed = 0;
    // The rule stops once more seeds than this were placed since the app started.
    static inline int seedMax = SEED_MAX;
    // Metres after which the next cube placed near the hero becomes the run's
    // seed; every cube placed brings it one closer.
    static inline int seedDistance = 0;
    // How near Benny's centre a magnet Benny starts drawing a cube, pixels.
    static inline double magnetRadius = 0;
    // Benny's box while his magnet is on, else null.
    static inline const Rectangle* bennyOrNot = nullptr;

    // The per-run seed state: a new threshold, no seed yet, the usual limit.
    static void init();

    // Pooled: dead, hidden, parked off screen.
    Coin();

    // Placed at world (x, y) as a plain cube; it may become the run's seed.
    void init(double x, double y);
    // Becomes a seed, unless the rule refuses it. A forced seed (a gift) is
    // never refused and counts nothing.
    void setSeed(bool force = false);
    // A plain cube becomes a green merkaba, anything else a red one.
    void upgrade();
    // `ECoinType::MERKABA0` or `MERKABA1`: the merkaba's picture, kept centred.
    void changeType(int kind);
    // The tick; false once the cube is finished and back to be pooled.
    bool update();
    // Touched by the hero or by Benny: pays once and bursts.
    void collide(Object& other) override;
    // Back to the pooled state.
    void erase();

    int type() const { return _type; }
    bool dead() const { return _dead; }
    bool following() const { return _follow; }
    bool bursting() const { return _frames == &EXPLOSION_SEQ; }
    bool onScreen() const { return _onScreen; }
    // World position and resting height, pixels.
    double worldX() const { return _x; }
    double worldY() const { return _y; }
    int restY() const { return _ySave; }
    // The size of the picture shown now, pixels.
    int coinWidth() const { return _width; }
    int coinHeight() const { return _height; }
    const CollisionObject& collision() const { return *_cObject; }
    const std::shared_ptr<Sequence>& star() const { return _star; }

private:
    void showFrames(const Frames& frames);
    void showFrame(std::size_t frame);
    void showStar(bool on);
    void placeOnScreen(int sx, int sy);
    void magnetPull();

    double _x = 0;
    double _y = 0;
    int _ySave = 0;
    double _speedY = 0;
    int _type = ECoinType::NORMAL;
    bool _follow = false;
    bool _dead = true;
    const Frames* _frames = &MAIN_SEQ;
    double _index = 0;
    bool _onScreen = false;
    int _width = 0;
    int _height = 0;
    std::unique_ptr<CollisionObject> _cObject;
    std::shared_ptr<Sequence> _star;
};

}  // namespace tivela
