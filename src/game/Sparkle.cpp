#include "game/Sparkle.hpp"

#include <cmath>
#include <numbers>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/MovieClip.hpp"
#include "game/Coin.hpp"
#include "game/Hero.hpp"
#include "game/managers/CoinManager.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration sparkArt{"SparkleAsset"};
const AssetRegistry::Declaration starArt{"SparkleStarAsset"};
const AssetRegistry::Declaration lineArt{"SparkleLineAsset"};
const AssetRegistry::Declaration trickBurstArt{"TricksExplosionAsset", {}, {{"", 2, {}}}};

constexpr double TRICK_BURST_SIZE = 256;  // design units, drawn centred on the hero
// The destination: ahead of the hero by this much of the screen width, in the
// middle band of its height.
constexpr double AHEAD_FROM = 0.7, AHEAD_SPREAD = 0.7;
constexpr double BAND_FROM = 0.2, BAND_SPREAD = 0.6;
constexpr double SPEED_FOR_DOUBLE_RATE = 20;  // run speed at which a spark flies twice as fast
// The curve's bulges, design units: sideways either way, and back.
constexpr double H_SPREAD = 400, H_FROM = -200;
constexpr double W_SPREAD = -100, W_FROM = -200;

constexpr int LINES = 8;
constexpr double LINE_SECONDS = 0.4;
constexpr double TRAIL_SECONDS = 0.2;
constexpr int LANDING_STARS = 10;
constexpr double LANDING_STAR_SECONDS = 0.4;
constexpr double STAR_SPIN = 10;  // degrees per base step

}  // namespace

Sparkle::Sparkle(std::shared_ptr<BitmapData> picture) : Bitmap(std::move(picture), true) {
    setVisible(false);
    disableMouse();
}

void Sparkle::init() {
    _pool.reset();
    while (const std::shared_ptr<Sparkle> old = _pool.pop())
        if (old->parent()) old->parent()->removeChild(old.get());
    _pool = Pool<Sparkle>();
    if (_trickBurst) _trickBurst->kill();
    _trickBurst.reset();

    STAR = Particle::picture("SparkleStarAsset");
    _line = Particle::picture("SparkleLineAsset");
    const std::shared_ptr<BitmapData> spark = Particle::picture("SparkleAsset");
    _pool.add(SPARKS, [&] {
        auto sparkle = std::make_shared<Sparkle>(spark);
        sparkle->reset();
        Root::addChild(sparkle);
        return sparkle;
    });
    if (auto art = AssetLibrary::instance().createAs<MovieClip>("TricksExplosionAsset")) {
        _trickBurst =
            std::make_shared<Sequence>(Root::createBmpSequence(art, TRICK_BURST_SIZE, TRICK_BURST_SIZE), 1);
        _trickBurst->disableMouse();
        Root::addChild(_trickBurst);
    }

    Particle::Settings trail;
    trail.scaleRange = {0.5, 1};
    trail.update = &Particle::updateRotate;
    _trail = Particle::registerBurst(STAR, TRAIL_SECONDS, trail);

    _lineBurst = {};
    _lineBurst.powerRange = {8, 12};
    _lineBurst.scaleRange = {0.5, 1};
    _lineBurst.rotationSpeed = true;
    _lineBurst.update = &Particle::updateFirework;

    _landingStars = {};
    _landingStars.powerRange = {5, 8};
    _landingStars.scaleRange = {0.8, 1.5};
    _landingStars.update = &Sparkle::updateStar;
}

void Sparkle::launch(int num, std::optional<Point> from) {
    if (!from && _trickBurst) {
        _trickBurst->start();
        placeTrickBurst();
    }
    const Point start = from ? *from : Point{Hero::instance().x(), Hero::instance().y()};
    std::shared_ptr<Sparkle> last;
    for (int i = 0; i < num; ++i) {
        std::shared_ptr<Sparkle> spark = _pool.pop();
        if (!spark) break;
        // Each pair of the count flies as one red spark.
        const bool red = i <= num - 2;
        if (red) ++i;
        spark->init(start, red);
        last = std::move(spark);
    }
    if (!last) return;
    _lineBurst.target = last.get();
    Particle::create(_line, LINES, LINE_SECONDS, _lineBurst);
    _lineBurst.target = nullptr;
}

void Sparkle::updateAll() {
    placeTrickBurst();
    const std::vector<std::shared_ptr<Sparkle>>& sparks = _pool.buffer();
    for (std::size_t i = 0; i < sparks.size();) {
        if (sparks[i]->update()) ++i;
        else _pool.push(sparks[i]);
    }
}

void Sparkle::resetAll() { _pool.reset(); }

void Sparkle::placeTrickBurst() {
    if (!_trickBurst) return;
    const GameCamera& camera = GameCamera::instance();
    const Hero& hero = Hero::instance();
    const double half = TRICK_BURST_SIZE / 2 * Root::SCALE;
    _trickBurst->setX(hero.x() - camera.x() - half);
    _trickBurst->setY(hero.y() - camera.y() - half);
}

void Sparkle::init(Point start, bool red) {
    const GameCamera& camera = GameCamera::instance();
    const double s = Root::SCALE;
    _red = red;
    _start = start;
    _destination.x = camera.x() + (AHEAD_FROM + MathUtils::random() * AHEAD_SPREAD) * Root::WIDTH;
    _destination.y = camera.y() + Root::HEIGHT * (BAND_FROM + MathUtils::random() * BAND_SPREAD);
    _distance = {_destination.x - start.x, _destination.y - start.y};
    _length = std::hypot(_distance.x, _distance.y);
    // One screen width a second at a standstill, faster in a faster run.
    _rate = _length > 0 ? Root::WIDTH / _length * (1 + RunParam::speed / SPEED_FOR_DOUBLE_RATE) : 0;
    _h = (MathUtils::random() * H_SPREAD + H_FROM) * s;
    _w = (W_SPREAD * MathUtils::random() + W_FROM) * s;
    _elapsed = 0;
    _position = start;
    setX(start.x - camera.x());
    setY(start.y - camera.y());
    setVisible(true);
}

bool Sparkle::update() {
    _elapsed += Root::TIMELAP;
    // A spark that starts where it lands has no way to go: it lands at once.
    const double u = _length > 0 ? _rate * _elapsed / 1000 : 1;
    if (u >= 1) {
        land();
        return false;
    }
    const double bulge = std::sin(u * std::numbers::pi);
    _position = {_start.x + _distance.x * u + bulge * _w, _start.y + _distance.y * u + bulge * _h};
    const GameCamera& camera = GameCamera::instance();
    setX(_position.x - camera.x());
    setY(_position.y - camera.y());
    Particle::changeTarget(_trail, *this);
    Particle::createWithObject(_trail, 1);
    return true;
}

// A cube where it lands, made a green merkaba, or red for a red spark; none when the cubes are all out.
void Sparkle::land() {
    reset();
    Coin* cube = CoinManager::instance().addOneCoin(_position.x, _position.y);
    if (!cube) return;
    cube->upgrade();
    if (_red) cube->upgrade();
    _landingStars.target = cube;
    Particle::create(STAR, LANDING_STARS, LANDING_STAR_SECONDS, _landingStars);
    _landingStars.target = nullptr;
}

void Sparkle::reset() {
    setVisible(false);
    setX(-100);
    setY(-100);
}

// Falling stars that drift back with the world while they turn.
void Sparkle::updateStar(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.setX(p.x() + (p.speed.x - RunParam::speed) * t);
    p.setY(p.y() + p.speed.y * t);
    p.setRotation(p.rotation() + STAR_SPIN * t);
    p.fall();
}

}  // namespace tivela
