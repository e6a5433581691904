#include "game/Coin.hpp"

#include <cmath>

#include "enums/ESound.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/CoinManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

constexpr double PARKED = -100;  // where a pooled cube waits, pixels
constexpr double PLACE_JITTER = 4;  // design units of random drop when placed
constexpr double BOB_SPEED = 2;  // design units per base step
constexpr double BOB_HEIGHT = 15;  // design units below the resting height
constexpr double LOST_BEHIND = 100;  // design units left of the screen
constexpr double FOLLOWER_LOST_BEHIND = 400;
constexpr double HERO_AT_WIDTH = 1.0 / 7;  // the hero's place on the screen, of the width
constexpr double REACH_RIGHT_OF_HERO = 100;  // design units: cubes join the collision list this close
constexpr double PULL = 1.3;  // of the run speed: how fast a magnet draws a cube
constexpr double GREEN_SHIFT = 10;  // design units left: half what the merkabas are wider than a cube
constexpr double RED_SHIFT = 20;
// Where the seed's star twinkles, of the seed's size.
constexpr double STAR_AT_X = 0.27;
constexpr double STAR_AT_Y = 0.11;

constexpr int FIRST_SEED_AFTER = 300;  // metres
constexpr int SEED_SPREAD_PER_LEVEL = 50;  // metres

constexpr int COIN_CHANNEL = 3;
constexpr double COIN_VOLUME = 0.2;
constexpr double SEED_VOLUME = 0.8;
constexpr int CUBE_VALUE = 1;
constexpr int GREEN_VALUE = 10;
constexpr int RED_VALUE = 20;

}  // namespace

void Coin::init() {
    const double spread = MathUtils::random() * SEED_SPREAD_PER_LEVEL * Player::level;
    seedDistance = static_cast<int>(spread + FIRST_SEED_AFTER);
    runSeed = 0;
    seedMax = SEED_MAX;
}

Coin::Coin() : _cObject(std::make_unique<CollisionObject>(0, 0)), _star(std::make_shared<Sequence>(STAR_SEQ)) {
    _cObject->data = this;
    setSmoothing(true);
    disableMouse();
    _star->disableMouse();
    erase();
}

void Coin::init(double x, double y) {
    const double s = Root::SCALE;
    _dead = false;
    _type = ECoinType::NORMAL;
    _x = x;
    _y = y + MathUtils::random() * PLACE_JITTER * s;
    _ySave = static_cast<int>(y);
    _speedY = BOB_SPEED * s;
    const GameCamera& camera = GameCamera::instance();
    setX(_x - camera.x());
    setY(_y - camera.y());

    --seedDistance;
    const bool nearHero = std::abs(Hero::instance().y() - _y) < Root::HEIGHT / 2.0;
    if (RunParam::distance > seedDistance && Tutorial::hasEnded() && nearHero) setSeed();
}

void Coin::setSeed(bool force) {
    if (!force) {
        if (todaySeed > seedMax || runSeed > 0) return;
        ++todaySeed;
        ++runSeed;
    }
    _type = ECoinType::SEED;
    showFrames(SEED);
    showStar(true);
}

void Coin::upgrade() { changeType(_type == ECoinType::NORMAL ? ECoinType::MERKABA0 : ECoinType::MERKABA1); }

void Coin::changeType(int kind) {
    if (kind != ECoinType::MERKABA0 && kind != ECoinType::MERKABA1) return;
    const bool green = kind == ECoinType::MERKABA0;
    _type = kind;
    showStar(false);
    showFrames(green ? MERKABA_0 : MERKABA_1);
    _x -= (green ? GREEN_SHIFT : RED_SHIFT) * Root::SCALE;
    if (green) Root::addChild(shared_from_this());
}

void Coin::showFrames(const Frames& frames) {
    _frames = &frames;
    _index = 0;
    showFrame(0);
}

void Coin::showFrame(std::size_t frame) {
    const std::shared_ptr<BitmapData>& bmp = frame < _frames->size() ? (*_frames)[frame] : nullptr;
    setBitmapData(bmp);
    _width = bmp ? bmp->width() : 0;
    _height = bmp ? bmp->height() : 0;
    _cObject->width = _width;
    _cObject->height = _height;
}

// The star twinkles on seeds only, and only while the seed is drawn.
void Coin::showStar(bool on) {
    if (!on) {
        _star->stop();
        return;
    }
    _star->start();
    _star->setVisible(_onScreen);
}

void Coin::placeOnScreen(int sx, int sy) {
    setX(sx);
    setY(sy);
    if (_type != ECoinType::SEED) return;
    const double half = STAR_SIZE * Root::SCALE / 2;
    _star->setX(sx + _width * STAR_AT_X - half);
    _star->setY(sy + _height * STAR_AT_Y - half);
}

bool Coin::update() {
    const double s = Root::SCALE;
    const double t = Root::TIMELAP_SCALE;
    _cObject->other = bennyOrNot;
    _cObject->x = _x;
    _cObject->y = _y;

    // A burst stays where it went off.
    if (!bursting()) {
        _y += _speedY * t;
        if (_y > _ySave + BOB_HEIGHT * s) _speedY = -BOB_SPEED * s;
        else if (_y < _ySave) _speedY = BOB_SPEED * s;
    }
    if (_type == ECoinType::MERKABA0 || _type == ECoinType::MERKABA1) _x += t * RunParam::speed / 2;

    const int sx = static_cast<int>(_x + GameCamera::xG);
    const int sy = static_cast<int>(_y + GameCamera::yG);
    const bool onScreen = sx + _width > 0 && sy + _height > 0 && sy < static_cast<int>(Root::HEIGHT) &&
                          sx < static_cast<int>(Root::WIDTH);
    if (onScreen != _onScreen) {
        _onScreen = onScreen;
        setVisible(onScreen);
        if (_type == ECoinType::SEED && !bursting()) _star->setVisible(onScreen);
    }
    if (!onScreen) {
        // Cubes drawn by the magnet may fall further behind before they are given up.
        if (sx < -(_follow ? FOLLOWER_LOST_BEHIND : LOST_BEHIND) * s) {
            erase();
            return false;
        }
        return true;
    }
    placeOnScreen(sx, sy);
    magnetPull();

    // Near the hero's column the cube is tested on every second pass. A burst
    // has paid and is never tested again.
    const int reach = static_cast<int>(Root::WIDTH * HERO_AT_WIDTH + REACH_RIGHT_OF_HERO * s);
    if (!_cObject->added() && sx < reach && !bursting()) _cObject->setActive(true);
    else if (_cObject->added()) _cObject->setActive(false);

    const auto before = static_cast<std::size_t>(_index);
    _index += t;
    if (_index >= static_cast<double>(_frames->size())) {
        if (bursting()) {
            erase();
            return false;
        }
        _index = 0;
    }
    if (static_cast<std::size_t>(_index) != before) showFrame(static_cast<std::size_t>(_index));
    return true;
}

// While Benny's magnet is on, a cube in his reach (or one he has already
// caught) flies to his centre; its collision box carries the tick's pull so
// that the pass sweeps it along the way. With the magnet off nothing pulls,
// and the box must not sweep toward where Benny was.
void Coin::magnetPull() {
    Point& pull = _cObject->speed;
    const CoinManager::MagnetSource* benny = CoinManager::instance().magnetSource();
    if (!benny || !benny->magnetOn()) {
        pull = {};
        return;
    }
    const Point centre = benny->magnetCentre();
    pull = {centre.x - _x, centre.y - _y};
    const double length = std::hypot(pull.x, pull.y);
    if (!_follow && length >= magnetRadius) {
        pull = {};
        return;
    }
    _follow = true;
    // Right on his centre: reached, with no way to go.
    if (length == 0) return;
    const double scale = PULL * RunParam::speed * Root::TIMELAP_SCALE / length;
    pull.x *= scale;
    pull.y *= scale;
    _x += pull.x;
    _y += pull.y;
}

void Coin::collide(Object&) {
    if (bursting()) return;
    const int width = _width;
    const int height = _height;
    showStar(false);
    showFrames(EXPLOSION_SEQ);
    // The burst keeps the cube's centre.
    const double dx = (width - _width) / 2.0;
    const double dy = (height - _height) / 2.0;
    _x += dx;
    _y += dy;
    setX(x() + dx);
    setY(y() + dy);

    MissionManager& missions = MissionManager::instance();
    SoundManager& sounds = SoundManager::instance();
    int value = 0;
    switch (_type) {
        case ECoinType::SEED:
            sounds.playFX(ESound::SEED, COIN_CHANNEL, false, SEED_VOLUME);
            ++Player::seed;
            ++RunStats::current.seeds;
            missions.update(MissionList::C_SEED);
            break;
        case ECoinType::MERKABA0:
            missions.update(MissionList::C_GREEN_MERKABA);
            ++RunStats::current.merkabas;
            value = GREEN_VALUE;
            break;
        case ECoinType::MERKABA1:
            missions.update(MissionList::C_RED_MERKABA);
            ++RunStats::current.merkabas;
            value = RED_VALUE;
            break;
        default:
            missions.reset(MissionList::R_NO_CUBES);
            ++RunStats::current.cubes;
            value = CUBE_VALUE;
            break;
    }
    _cObject->setActive(false);
    if (value == 0) return;  // a seed pays no cubes
    sounds.playFX(ESound::COIN, COIN_CHANNEL, false, COIN_VOLUME);
    Player::coins += value;
    missions.update(MissionList::C_COIN, -value);
    const CoinManager::MagnetSource* benny = CoinManager::instance().magnetSource();
    if (!benny || !benny->magnetOn()) return;
    missions.update(MissionList::C_COIN_MAGNET, -value);
    if (benny->surfOn()) missions.update(MissionList::C_COIN_MAGNET_SURF, -value);
}

void Coin::erase() {
    _follow = false;
    _dead = true;
    showStar(false);
    showFrames(MAIN_SEQ);
    _x = _y = PARKED;
    setX(PARKED);
    setY(PARKED);
    _cObject->x = _cObject->y = PARKED;
    _cObject->speed = {};
    _cObject->setActive(false);
    _onScreen = false;
    setVisible(false);
}

}  // namespace tivela
