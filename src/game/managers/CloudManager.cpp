/*
 * Runs a two-phase cycle, advanced by each update() call. While waiting, a countdown runs as long
 * as the hero is inside the height band and clouds are still due; then the cloud is placed ahead
 * of him and starts to drift. The drift ends with a hit or with the cloud leaving on the left, and
 * both go back through park(). The world position lives in _x and _y, and place() derives the
 * bitmaps' screen positions from it. init() has to come first, because the other steps use the
 * bitmaps without testing them.
 */
#include "game/managers/CloudManager.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "enums/EBiom.hpp"
#include "enums/ESound.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "game/SkyBgManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration cloudArt{"CloudAsset"};
const AssetRegistry::Declaration counterArt{"CloudCounterAsset", {"label"}};

constexpr double PARKED = -100;  // pixels
// Clouds come between these heights of the hero, design units (negative is up).
constexpr double LOWEST = -500, HIGHEST = -4000;
constexpr double DRIFT = 6;  // the cloud drifts right at a sixth of the run speed
constexpr double HERO_AT_WIDTH = 1.0 / 7;
constexpr double REACH_RIGHT_OF_HERO = 100;  // design units: the cloud joins the pass this close
constexpr double COUNTER_X = 79, COUNTER_Y = 27;  // design units from the cloud's corner
// With a HEIGHT of 660 the random part runs from 0 to 300, so the cloud's top starts between 330
// and 30 above the hero's y.
constexpr double SPREAD = 2.2;  // the cloud comes within HEIGHT / SPREAD below the top half

constexpr int BURST_CHANNEL = 5;
constexpr double BURST_VOLUME = 1.4;
constexpr int SMOKE_COUNT = 8;
constexpr double SMOKE_SECONDS = 0.5;

}  // namespace

CloudManager& CloudManager::instance() {
    static CloudManager manager;
    return manager;
}

CloudManager::CloudManager() : _cObject(std::make_unique<CollisionObject>(0, 0)) { _cObject->data = this; }

void CloudManager::clear() {
    // Both pointers are still null on the first init(), hence the test before asking for a parent.
    for (const auto* bitmap : {&_cloud, &_counter}) {
        if (*bitmap && (*bitmap)->parent()) (*bitmap)->parent()->removeChild(bitmap->get());
    }
}

void CloudManager::init() {
    clear();
    AssetLibrary& library = AssetLibrary::instance();
    // The empty bitmap stays when the art can't be made, so _cloud can be used by everything
    // below.
    _cloud = std::make_shared<Bitmap>();
    if (auto art = std::dynamic_pointer_cast<MovieClip>(library.create("CloudAsset"))) {
        art->gotoAndStop(1);
        _cloud = Root::convertToBmp(art);
    }
    for (int i = 0; i < COUNT_TOTAL; ++i) {
        std::shared_ptr<DisplayObject> art = library.create("CloudCounterAsset");
        if (!art) continue;
        if (auto* container = art->asContainer()) {
            // Slot i shows the number i + 1, which is why wait() looks up _count - 1.
            if (auto label = std::dynamic_pointer_cast<TextField>(container->getChildByName("label")))
                label->setText(std::to_string(i + 1));
        }
        _counterPictures[i] = Root::convertToBmp(art)->bitmapData();
    }
    _counter = std::make_shared<Bitmap>(_counterPictures[COUNT_TOTAL - 1], true);
    _smoke = Particle::picture(Particle::SMOKE);
    for (const auto& bitmap : {_cloud, _counter}) {
        bitmap->disableMouse();
        Root::addChild(bitmap);
    }
    _cObject->width = _cloud->width();
    _cObject->height = _cloud->height();
    _count = COUNT_TOTAL;
    hide();
    _moving = false;
    drawCountdown();
}

void CloudManager::drawCountdown() {
    _countdown = NEXT_CLOUD;
    _cObject->setActive(false);
}

void CloudManager::hide() {
    for (const auto& bitmap : {_cloud, _counter}) {
        bitmap->setVisible(false);
        bitmap->setX(PARKED);
        bitmap->setY(PARKED);
    }
}

// Leaves _count alone: after this call move() refills it, while collide() takes one off.
void CloudManager::park() {
    hide();
    _moving = false;
    drawCountdown();
}

void CloudManager::update() {
    if (_moving) move();
    else wait();
}

void CloudManager::wait() {
    const Hero& hero = Hero::instance();
    const double y = hero.y();
    const double s = Root::SCALE;
    // After the eighth hit _count is 0 and no further cloud comes until it is refilled here.
    if (y > 0) _count = COUNT_TOTAL;
    if (y < HIGHEST * s || y > LOWEST * s || _count <= 0) return;
    // Time spent outside the height band doesn't count. With steps of 1 the countdown goes from 10
    // to 0 in ten calls, and the eleventh brings the cloud.
    _countdown -= Root::TIMELAP_SCALE;
    if (_countdown >= 0) return;
    _cloud->setVisible(true);
    _counter->setVisible(true);
    // The test above has turned 0 away, so _count is 1 to 8 and the index stays inside the array.
    _counter->setBitmapData(_counterPictures[_count - 1]);
    _x = hero.x() + Root::WIDTH;
    _y = y - Root::HEIGHT / 2.0 + MathUtils::random() * Root::HEIGHT / SPREAD;
    place();
    _moving = true;
}

void CloudManager::place() {
    const GameCamera& camera = GameCamera::instance();
    _cloud->setX(_x - camera.x());
    _cloud->setY(_y - camera.y());
    _counter->setX(_cloud->x() + COUNTER_X * Root::SCALE);
    _counter->setY(_cloud->y() + COUNTER_Y * Root::SCALE);
}

void CloudManager::move() {
    const double s = Root::SCALE;
    const double drift = RunParam::speed / DRIFT;
    // The box takes the position from before this frame's step.
    _cObject->x = _x;
    _cObject->y = _y;
    _cObject->speed = {drift, 0};
    _x += Root::TIMELAP_SCALE * drift;
    place();
    const double screenX = _cloud->x();
    // At a width of 700 and a scale of 1, the box joins once the cloud's left edge is below 200.
    if (screenX < Root::WIDTH * HERO_AT_WIDTH + REACH_RIGHT_OF_HERO * s) _cObject->setActive(true);
    if (screenX < -_cloud->width()) {
        // Let by: the chain starts again.
        park();
        _count = COUNT_TOTAL;
    }
}

void CloudManager::collide(Object&) {
    // A second contact of the same pass finds the cloud gone.
    if (!_cloud->visible()) return;
    SoundManager::instance().playFX(ESound::CLOUD, BURST_CHANNEL, false, BURST_VOLUME);
    Particle::Settings puff;
    // The smoke's area has to be read before park() moves the cloud to PARKED.
    puff.xRange = Particle::Range{_cloud->x(), _cloud->x() + _cloud->width()};
    puff.yRange = Particle::Range{_cloud->y(), _cloud->y() + _cloud->height()};
    puff.scaleRange = {1, 2};
    puff.powerRange = {5, 8};
    puff.update = &Particle::updateSmokeSpeed;
    Particle::create(_smoke, SMOKE_COUNT, SMOKE_SECONDS, puff);
    park();
    MissionManager::instance().updateType("collide", "cloud");
    if (RunStats::open) ++RunStats::current.clouds;
    // Seven hits in a row take the count from 8 to 1 and end here; the eighth brings it to 0 and
    // opens the temple.
    if (--_count > 0) return;
    SoundManager::instance().playFX(ESound::SKY, RockManager::SKY_MUSIC_CHANNEL, true, 1, true);
    RockManager::instance().changeBiom(EBiom::SKY_TEMPLE);
    SkyBgManager::start();
    if (RunStats::open) ++RunStats::current.skyTemples;
}

}  // namespace tivela
