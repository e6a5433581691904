#include "game/Obstacle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enums/ESound.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "game/Sparkle.hpp"
#include "models/MissionList.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

constexpr double PARKED = -100;             // where a pooled rock waits, pixels
constexpr double BOB_PERIOD = 80;           // steps of one bob
constexpr double HERO_AT_WIDTH = 1.0 / 7;   // the hero's place on the screen, of the width
constexpr double REACH_RIGHT_OF_HERO = 100;  // design units: the rock joins the collision list this close

constexpr int DEBRIS_COUNT = 10;
constexpr double DEBRIS_SECONDS = 1;
constexpr int SMOKE_COUNT = 7;
constexpr double SMOKE_SECONDS = 0.7;

constexpr int SOUND_CHANNEL = 4;
constexpr double SOUND_VOLUME = 0.7;

}  // namespace

Obstacle::Obstacle(std::shared_ptr<BitmapData> picture)
    : Bitmap(std::move(picture), true), _cObject(std::make_unique<CollisionObject>(0, 0)) {
    setScaleX(SHOWN_SCALE);
    setScaleY(SHOWN_SCALE);
    disableMouse();
    _width = width();
    _height = height();
    _cObject->width = _width;
    _cObject->height = _height;
    _cObject->data = this;
    park();
}

void Obstacle::init() {
    const Hero& hero = Hero::instance();
    _x = hero.x() + Root::WIDTH;
    _y = hero.y() + Root::HEIGHT * MathUtils::random() - Root::HEIGHT / 2.0;
    _count = 0;
    _hit = false;
}

bool Obstacle::update() {
    const double s = Root::SCALE;
    // The box is where the last step left the rock: the pass moves it no further.
    _cObject->other = bennyOrNot;
    _cObject->x = _x;
    _cObject->y = _y;

    // From 10000 m on the drift would turn back towards the hero: the rock stands still.
    _x += Root::TIMELAP_SCALE * std::max(0.0, obstacleSpeed);
    _y += std::cos(_count * std::numbers::pi / (BOB_PERIOD / 2)) * s;

    const int sx = static_cast<int>(_x + GameCamera::xG);
    const int sy = static_cast<int>(_y + GameCamera::yG);
    setX(sx);
    setY(sy);
    if (sx < -_width) {
        park();
        return false;
    }
    const bool onScreen = sx + _width > 0 && sy + _height > 0 && sy < static_cast<int>(Root::HEIGHT) &&
                          sx < static_cast<int>(Root::WIDTH);
    if (onScreen != _onScreen) {
        _onScreen = onScreen;
        setVisible(onScreen);
    }
    ++_count;
    if (!_cObject->added() && sx < static_cast<int>(Root::WIDTH * HERO_AT_WIDTH + REACH_RIGHT_OF_HERO * s))
        _cObject->setActive(true);
    return true;
}

void Obstacle::collide(Object&) {
    // The hero's box and Benny's may both meet the rock in one sub-step: it breaks once.
    if (_hit) return;
    _hit = true;
    MissionManager& missions = MissionManager::instance();
    const Benny& benny = Benny::instance();
    if (benny.shield()) {
        int sparks = 1;
        missions.update(MissionList::C_OBSTACLE_SHIELD);
        if (benny.surf()) {
            missions.update(MissionList::C_OBSTACLE_SHIELD_SURF);
            ++sparks;
        }
        if (benny.magnet()) ++sparks;
        Sparkle::launch(sparks, Point{_x + _width / 2, _y + _height / 2});
    } else {
        Hero::instance().startFall();
    }
    kill();
    missions.resetType("run", "noObstacle");
    missions.updateType("collide", "obstacle");
    SoundManager::instance().playFX(ESound::OBSTACLE, SOUND_CHANNEL, false, SOUND_VOLUME);
}

void Obstacle::kill() {
    Particle::Settings chips;
    chips.target = this;
    chips.scaleRange = {1, 1.5};
    Particle::create(debris, DEBRIS_COUNT, DEBRIS_SECONDS, chips);

    Particle::Settings puff;
    puff.target = this;
    puff.scaleRange = {1, 1.5};
    puff.alphaRange = {0.75, 1};
    puff.powerRange = {5, 8};
    puff.update = &Particle::updateFireworkSpeed;
    Particle::create(smoke, SMOKE_COUNT, SMOKE_SECONDS, puff);
    park();
}

// A parked rock is far left of the screen: its next update finishes it.
void Obstacle::park() {
    _x = _y = PARKED;
    setX(PARKED);
    setVisible(false);
    _onScreen = false;
    _cObject->setActive(false);
}

}  // namespace tivela
