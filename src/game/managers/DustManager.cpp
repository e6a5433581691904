/*
 * Lends out pooled puffs for the hero's steps and throws smoke particles for his jumps. A puff
 * leaves the pool in showFeetDust(), plays once and comes back through onPuffEnd(), so puffs still
 * playing limit how many can start. The sprays share one routine and differ in their count and in
 * the settings that init() prepares.
 */
#include "game/managers/DustManager.hpp"

#include <numbers>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/MovieClip.hpp"
#include "game/Hero.hpp"
#include "models/RunParam.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration feetDustArt{"FeetDustAsset", {}, {{"", 2, {}}}};

constexpr double PUFF_WIDTH = 37, PUFF_HEIGHT = 20;  // design units
constexpr double ODD_STEP_HIGHER = 5;                // design units
// The spray's spread about the hero, design units.
constexpr double SPRAY_BEHIND = 30, SPRAY_AHEAD = 40, SPRAY_BELOW = 30;

Particle::Settings spraySettings(double scaleLow, double scaleHigh, double powerLow, double powerHigh) {
    const double s = Root::SCALE;
    Particle::Settings settings;
    settings.scaleRange = {scaleLow * s, scaleHigh * s};
    settings.alphaRange = {0.75, 1};
    settings.range = {0, std::numbers::pi};  // the lower half: y points down
    settings.powerRange = {powerLow * s, powerHigh * s};
    settings.update = &Particle::updateFireworkCamera;
    return settings;
}

}  // namespace

DustManager& DustManager::instance() {
    static DustManager manager;
    return manager;
}

void DustManager::init() {
    // Puffs of an earlier init() are killed before the pool is replaced.
    _pool.reset();
    while (const std::shared_ptr<Sequence> old = _pool.pop()) old->kill();
    _pool = Pool<Sequence>();
    _ground.reset();
    _steps = 0;
    if (auto art = AssetLibrary::instance().createAs<MovieClip>("FeetDustAsset")) {
        const Sequence::Frames frames = Root::createBmpSequence(art, PUFF_WIDTH, PUFF_HEIGHT);
        const Callback ended = Callback::of<&DustManager::onPuffEnd>(this);
        _pool.add(PUFFS, [&] {
            auto puff = std::make_shared<Sequence>(frames, 1, PUFF_SECONDS, ended);
            GameCamera::instance().addChild(puff);
            return puff;
        });
    }
    _smoke = Particle::picture(Particle::SMOKE);
    _jumpDust = spraySettings(0.25, 0.6, 2, 3);
    _doubleJumpDust = spraySettings(0.5, 1, 3, 5);
}

void DustManager::showFeetDust(double x, double y) {
    // The first call puffs at once, as no distance is held yet. At a scale of 1 and a speed of 30,
    // the next puff comes on the fifth call after it. Any distance beyond STEP_LENGTH is dropped.
    if (_ground) {
        *_ground += RunParam::speed / Root::SCALE;
        if (*_ground < STEP_LENGTH) return;
    }
    _ground = 0;
    // Counted before the pool is asked, so the left and right alternation goes on even when no
    // puff is free.
    ++_steps;
    const std::shared_ptr<Sequence> puff = _pool.pop();
    if (!puff) return;
    puff->setX(x);
    puff->setY(_steps % 2 == 0 ? y : y - ODD_STEP_HIGHER * Root::SCALE);
    puff->start();
}

void DustManager::showJumpDust(std::optional<Point> hero) { spray(hero, JUMP_DUST, _jumpDust); }

void DustManager::showDoubleJumpDust(std::optional<Point> hero) {
    spray(hero, DOUBLE_JUMP_DUST, _doubleJumpDust);
}

// Writes the start area into the stored settings, replacing that of the last spray; the scale,
// power and update rule stay as init() set them.
void DustManager::spray(std::optional<Point> hero, int count, Particle::Settings& settings) {
    const Point at = hero ? *hero : Point{Hero::instance().x(), Hero::instance().y()};
    const double s = Root::SCALE;
    const double x = at.x + GameCamera::xG;
    settings.xRange = Particle::Range{x - SPRAY_BEHIND * s, x + SPRAY_AHEAD * s};
    settings.yRange = Particle::Range{at.y + SPRAY_BELOW * s + GameCamera::yG};
    Particle::create(_smoke, count, DUST_SECONDS, settings);
}

void DustManager::onPuffEnd(std::shared_ptr<Sequence> puff) { _pool.push(std::move(puff)); }

}  // namespace tivela
