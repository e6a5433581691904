#include "game/managers/BoostManager.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/Upgrades.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

// The fruits by kind, as PLANT_LIST orders them, and the burst's two bubbles.
constexpr std::array<std::string_view, BoostManager::PLANT_LIST.size()> FRUIT_ART{
    "ShieldBoostAsset", "MagnetBoostAsset", "OnSurfBoostAsset"};
constexpr std::string_view BUBBLE_ART = "BubbleParticleAsset";
constexpr std::string_view BUBBLES_ART = "BubbleParticle1Asset";
const AssetRegistry::Declaration fruitArt[] = {
    {std::string(FRUIT_ART[0])}, {std::string(FRUIT_ART[1])}, {std::string(FRUIT_ART[2])},
    {std::string(BUBBLE_ART)},   {std::string(BUBBLES_ART)},
};

constexpr std::size_t MAX_LEVEL = 5;
constexpr double PARKED = -100;  // where the fruit waits, world pixels
// The wait, seconds: 20 less 2.5 a level, plus up to 7 less one a level at random.
constexpr double BASE_WAIT = 20;
constexpr double WAIT_PER_LEVEL = 2.5;
constexpr double SPREAD = 7;
constexpr double SLOWER = 5;  // the fruit drifts right at a fifth of the run speed
constexpr double BUBBLE_SECONDS = 1;

std::shared_ptr<BitmapData> draw(std::string_view className) {
    std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create(className);
    return art ? Root::convertToBmp(art)->bitmapData() : nullptr;
}

}  // namespace

BoostManager& BoostManager::instance() {
    static BoostManager manager;
    return manager;
}

void BoostManager::init() {
    for (std::size_t kind = 0; kind < PLANT_LIST.size(); ++kind) _pictures[kind] = draw(FRUIT_ART[kind]);
    _bubble = Particle::picture(BUBBLE_ART);
    _bubbles = Particle::picture(BUBBLES_ART);
    if (_fruit && _fruit->parent()) _fruit->parent()->removeChild(_fruit.get());
    _fruit = std::make_shared<Bitmap>(nullptr, true);
    _fruit->disableMouse();
    _fruit->setVisible(false);
    GameCamera::instance().addChild(_fruit);
    _randList.clear();
    _randList.reserve(PLANT_LIST.size() * MAX_LEVEL * MAX_LEVEL);
    _next = NO_FRUIT;
    _countdown = NEVER;
    _moving = false;
    if (_cObject) _cObject->destroy();
    _cObject = std::make_unique<CollisionObject>(0, 0);
    _cObject->data = this;
}

void BoostManager::buildWeights() {
    _randList.clear();
    for (std::size_t kind = 0; kind < PLANT_LIST.size(); ++kind) {
        const int level = Upgrades::getRealLevelOf(PLANT_LIST[kind]);
        _randList.insert(_randList.end(), static_cast<std::size_t>(level * level), static_cast<int>(kind));
    }
}

void BoostManager::initNext() {
    _fruit->setVisible(false);
    _next = NO_FRUIT;
    if (_randList.empty()) buildWeights();
    if (_randList.empty()) {
        _countdown = NEVER;
        return;
    }
    _next = _randList[static_cast<std::size_t>(MathUtils::random() * static_cast<double>(_randList.size()))];
    // The level as it is now, even when the kind was drawn from older weights.
    const int level = Upgrades::getRealLevelOf(PLANT_LIST[static_cast<std::size_t>(_next)]);
    _countdown = (BASE_WAIT - WAIT_PER_LEVEL * level + MathUtils::random() * (SPREAD - level)) * 1000;
}

void BoostManager::reset() {
    if (!_fruit) return;  // before start-up made the fruit there is nothing to restart
    _moving = false;
    initNext();
    Particle::Settings burst;
    burst.target = _fruit.get();
    burst.scaleRange = {1, 1.5};
    burst.alphaRange = {0.75, 1};
    burst.powerRange = {3, 5};
    burst.update = &Particle::gravityDisappear;
    Particle::create(_bubble, BUBBLES, BUBBLE_SECONDS, burst);
    Particle::create(_bubbles, BUBBLES, BUBBLE_SECONDS, burst);
    _fruit->setX(PARKED);
    _fruit->setY(PARKED);
    _cObject->setActive(false);
    buildWeights();
}

void BoostManager::putAway() {
    if (!_fruit) return;
    _moving = false;
    _fruit->setVisible(false);
    _fruit->setX(PARKED);
    _fruit->setY(PARKED);
    _cObject->setActive(false);
}

void BoostManager::update() {
    if (_moving) updateMove();
    else updateWait();
}

void BoostManager::updateWait() {
    _countdown -= Root::TIMELAP;
    if (_next == NO_FRUIT || _countdown >= 0 || !Benny::instance().activated()) return;
    const std::shared_ptr<BitmapData>& picture = _pictures[static_cast<std::size_t>(_next)];
    _fruit->setBitmapData(picture);
    const std::shared_ptr<DisplayObject> clip = Hero::instance().clip();
    _fruit->setX(clip->x() + Root::WIDTH);
    _fruit->setY(clip->y());
    _fruit->setVisible(true);
    _cObject->width = picture ? picture->width() : 0;
    _cObject->height = picture ? picture->height() : 0;
    _cObject->x = _fruit->x();
    _cObject->y = _fruit->y();
    _cObject->setActive(true);
    _moving = true;
}

void BoostManager::updateMove() {
    if (!Benny::instance().activated()) {
        reset();
        return;
    }
    const double speed = RunParam::speed / SLOWER;
    _cObject->x = _fruit->x();
    _cObject->y = _fruit->y();
    _cObject->speed = {speed, 0};
    _fruit->setX(_fruit->x() + Root::TIMELAP_SCALE * speed);
    if (_fruit->x() - GameCamera::instance().x() < -_fruit->width()) {
        // Missed: the next one, without a burst; its box leaves the pass with it.
        initNext();
        _cObject->setActive(false);
        _moving = false;
    }
}

void BoostManager::collide(Object& other) {
    // Benny's own touch does not eat; nor does the hero's once Benny is lost
    // (an obstacle may have knocked him loose earlier in this pass).
    Benny& benny = Benny::instance();
    if (&other != &Hero::instance() || !benny.activated()) return;
    switch (_next) {
        case SURF: benny.setSurf(); break;
        case MAGNET: benny.setMagnet(); break;
        case SHIELD: benny.setShield(); break;
        default: break;
    }
    reset();
}

}  // namespace tivela
