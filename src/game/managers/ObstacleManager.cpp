#include "game/managers/ObstacleManager.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/BitmapData.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Obstacle.hpp"
#include "game/Particle.hpp"
#include "game/Tutorial.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration obstacleArt{"ObstacleAsset"};

// The countdown, ms: 8 s less a metre's worth per metre run, less up to half as much again at random.
constexpr int BASE_WAIT = 8000;
constexpr int SPACE_WAIT = 500;  // at most, while the hero is up in space
constexpr int MIN_WAIT = 300;
constexpr double SPACE_Y = -9000;  // world pixels (not design units): higher up is space
// The drift: a sixth of the run speed, falling with the distance to nothing at 10000 m.
constexpr double DRIFT = 6;
constexpr double DRIFT_LOSS = 60000;  // metres
constexpr int STEPS_PER_FRAME = 2;

}  // namespace

ObstacleManager& ObstacleManager::instance() {
    static ObstacleManager manager;
    return manager;
}

void ObstacleManager::init() {
    clear();
    std::shared_ptr<BitmapData> picture;
    if (std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create("ObstacleAsset"))
        picture = Root::convertToBmp(art)->bitmapData();
    Obstacle::debris = Particle::picture(Particle::SMALL_ROCK);
    Obstacle::smoke = Particle::picture(Particle::SMOKE);
    _all.reserve(POOL_SIZE);
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        _all.push_back(std::make_shared<Obstacle>(picture));
        Root::addChild(_all.back());
    }
    std::size_t next = 0;
    _pool.add(POOL_SIZE, [&] { return _all[next++]; });
    _countdown = FIRST_WAIT;
}

// Forgets the rocks of an earlier `init` (a new game in the same process).
void ObstacleManager::clear() {
    for (const auto& obstacle : _all) {
        if (obstacle->parent()) obstacle->parent()->removeChild(obstacle.get());
    }
    _all.clear();
    _pool = Pool<Obstacle>{};
}

void ObstacleManager::reset() {
    _countdown = FIRST_WAIT;
    for (const auto& obstacle : _pool.buffer()) obstacle->kill();
    _pool.pushList(_pool.buffer());
}

void ObstacleManager::putAway() {
    for (const auto& obstacle : _pool.buffer()) obstacle->park();
    _pool.pushList(_pool.buffer());
}

void ObstacleManager::update() {
    if (!Tutorial::hasEnded()) return;
    const Benny& benny = Benny::instance();
    Obstacle::bennyOrNot = benny.shield() ? &benny.rect() : nullptr;
    const double d = RunParam::distance;
    Obstacle::obstacleSpeed = RunParam::speed / DRIFT - RunParam::speed * d / DRIFT_LOSS;

    _countdown -= Root::TIMELAP;
    // With every rock out the countdown stays below 0: the next frame that frees one sends it again.
    if (_countdown < 0 && _pool.length() > 0) {
        _pool.pop()->init();
        _countdown = static_cast<int>(BASE_WAIT - d - Platform::current().random().next() * d / 2);
        if (Hero::instance().y() < SPACE_Y && _countdown > SPACE_WAIT) _countdown = SPACE_WAIT;
        if (_countdown < MIN_WAIT) _countdown = MIN_WAIT;
    }
    updateAll();
}

void ObstacleManager::updateAll() {
    const std::vector<std::shared_ptr<Obstacle>>& live = _pool.buffer();
    for (std::size_t i = live.size(); i-- > 0;) {
        bool going = true;
        for (int step = 0; step < STEPS_PER_FRAME; ++step) going = live[i]->update();
        if (!going) _pool.push(live[i]);
    }
}

}  // namespace tivela
