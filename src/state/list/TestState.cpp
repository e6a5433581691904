#include "state/list/TestState.hpp"

#include "collision/CollisionManager.hpp"
#include "game/Hero.hpp"
#include "game/SkyBgManager.hpp"
#include "game/Tutorial.hpp"
#include "game/animals/Animal.hpp"
#include "game/managers/CloudManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/RunParam.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {

void TestState::init() {
    RunParam::speed = 10 * Root::SCALE * Root::WIDTH / Root::HEIGHT * 600 / 800;
    RunParam::pixelDistance = 0;
    RockManager& rocks = RockManager::instance();
    rocks.reset();
    GameCamera& camera = GameCamera::instance();
    camera.reset();
    // A run's opening ground: every lane starts at its end, ahead of the
    // target, instead of at the world's origin behind it.
    rocks.initMenu();
    // Not a run: a new player's course, its hints and its seen marks stay for the runs.
    Tutorial::skip();
    _target = std::make_shared<DisplayObject>();
    _target->setX(TARGET_START_X);
    _target->setY(height ? *height * Root::SCALE : RockManager::BOUND - Root::HEIGHT / 2.0);
    camera.setTarget(_target);
    Hero& hero = Hero::instance();
    hero.setX(_target->x());
    hero.setY(heroY());
    hero.speed = {};
}

double TestState::heroY() const {
    if (!height) return RockManager::BOUND;
    // A playground aid: the hero meets each flying cloud, so that the chain opens the sky temple.
    const CloudManager& clouds = CloudManager::instance();
    if (clouds.moving()) return clouds.worldY() + clouds.cloud()->height() / 2;
    return _target->y();
}

void TestState::update() {
    if (!height) CollisionManager::instance().update();
    const double step = PACE * Root::TIMELAP_SCALE * Root::SCALE;
    RunParam::pixelDistance += step;
    _target->setX(_target->x() + step);
    // The terrain is made ahead of the hero: he keeps up with the target.
    Hero& hero = Hero::instance();
    hero.setX(_target->x());
    if (!height) {
        RockManager::instance().update();
        GameCamera::instance().update();
        return;
    }
    hero.setY(heroY());
    hero.speed = {};
    // The run's order, for what the sky holds.
    GameCamera::instance().update();
    SkyBgManager::update();
    RockManager::instance().update();
    CloudManager::instance().update();
    Animal::updateAll();
    CollisionManager::instance().update();
}

void TestState::close() {
    // Along the lower border nothing of the sky ran (and a reset would draw from the random source).
    if (!height) return;
    SkyBgManager::end();
    CloudManager::instance().park();
    Animal::resetAll();
}

}  // namespace tivela
