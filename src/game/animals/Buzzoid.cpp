/*
 * Flies one shop animal from a screen ahead of the hero until it is caught or leaves the screen.
 * Its place is kept in world pixels; each frame the collision box takes it first, then the motion
 * is applied and the picture is set from it less the camera. A catch starts the burst and the
 * payment from that same place. Both ends, caught and gone, go through reset().
 */
#include "game/animals/Buzzoid.hpp"

#include <cmath>
#include <numbers>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/MovieClip.hpp"
#include "enums/ESound.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Sparkle.hpp"
#include "models/MissionList.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration beeArt{"BeeAsset", {}, {{"", 6, {}}}};
const AssetRegistry::Declaration burstArt{"ChestExplosionAsset"};

constexpr double AHEAD = 100;  // design units right of the screen
constexpr double DRIFT = 6;    // approaching at a sixth of the run speed
constexpr double FLEE_SURFED = 0.8, FLEE = 1.1;  // of the run speed
constexpr double CLIMB = 5;                      // design units per base step, fleeing
constexpr double BOB_PERIOD = 80;                // frames of one bob
constexpr double FLEES_BELOW = 0.4;              // of the screen width
constexpr double HERO_AT_WIDTH = 1.0 / 7;
constexpr double REACH_RIGHT_OF_HERO = 100;  // design units: it joins the pass this close
constexpr double GONE_ABOVE = -250;          // design units above the screen

constexpr int SOUND_CHANNEL = 3;
constexpr int SURFED_PAY = 1, PAY = 2;  // a green merkaba, a red one

}  // namespace

Buzzoid::Buzzoid() : Animal("buzzoid", "BeeAsset") {
    Sequence::Frames frames;
    // Without the art the burst is still made, from an empty frame list, so the rest of the class
    // can use it unchecked.
    if (auto art = AssetLibrary::instance().createAs<MovieClip>("ChestExplosionAsset"))
        frames = Root::createBmpSequence(art, BURST_WIDTH, BURST_HEIGHT);
    _burst = std::make_shared<Sequence>(std::move(frames), 1);
    _burst->disableMouse();
    Root::addChild(_burst);
}

Buzzoid::~Buzzoid() {
    if (_burst->parent()) _burst->parent()->removeChild(_burst.get());
}

void Buzzoid::initPosition() {
    const Hero& hero = Hero::instance();
    // With WIDTH 700 and SCALE 1, a hero at world x 2000 puts it at 2800.
    _x = hero.x() + Root::WIDTH + AHEAD * Root::SCALE;
    _y = hero.y();
}

bool Buzzoid::updateMove() {
    const double s = Root::SCALE;
    const double t = Root::TIMELAP_SCALE;
    // The box gets the place from before this frame's step, with the speed set below; the picture
    // gets the place after it.
    _cObject->x = _x;
    _cObject->y = _y;
    // The bob is a step a frame, whatever the frame's length.
    const double bob = std::cos(_count * std::numbers::pi / (BOB_PERIOD / 2)) * s;
    if (_state == APPROACHING) {
        const double vx = RunParam::speed / DRIFT;
        _cObject->speed = {vx, 0};
        _x += t * vx;
        // The cosine is added to the height rather than being the height, so the steps sum to a
        // wave: about 13 design units up or down from the start, over 80 frames.
        _y += bob;
    } else {
        const double vx = (Benny::instance().surf() ? FLEE_SURFED : FLEE) * RunParam::speed;
        _cObject->speed = {vx, 0};
        _x += t * vx;
        _y -= t * CLIMB * s + bob;
    }
    const GameCamera& camera = GameCamera::instance();
    const double sx = _x - camera.x();
    const double sy = _y - camera.y();
    _sequence->setX(sx);
    _sequence->setY(sy);
    _sequence->setVisible(true);
    // The turn to fleeing shows from the next frame on. No branch here turns it back, even if the
    // animal gains ground and passes the mark again.
    if (sx < FLEES_BELOW * Root::WIDTH) _state = FLEEING;
    // At WIDTH 700 and SCALE 1 the box joins the pass left of 200. Further right it could not meet
    // the hero yet.
    if (sx < Root::WIDTH * HERO_AT_WIDTH + REACH_RIGHT_OF_HERO * s) _cObject->setActive(true);
    if (sx < -_sequence->width() || sy < GONE_ABOVE * s) {
        reset();
        return false;
    }
    ++_count;
    return true;
}

void Buzzoid::collide(Object& other) {
    // A touch counts while the animal is out; after the reset() below, a further one in the same
    // pass must pay nothing.
    if (&other != &Hero::instance() || !_moving) return;
    SoundManager::instance().playFX(ESound::BEE, SOUND_CHANNEL);
    // Centred on the animal: at x 300, 100 wide, with a burst 156 wide, the burst goes to 300 + 50
    // - 78 = 272.
    _burst->setX(_sequence->x() + _sequence->width() / 2 - _burst->width() / 2);
    _burst->setY(_sequence->y() + _sequence->height() / 2 - _burst->height() / 2);
    _burst->start();
    Root::addChild(_burst);
    MissionManager::instance().update(MissionList::R_BEE, -1);
    const double burstHeight = BURST_HEIGHT * Root::SCALE;
    Sparkle::launch(Benny::instance().surf() ? SURFED_PAY : PAY,
                    Point{_x + _sequence->width() / 2, _y + burstHeight / 2});
    if (RunStats::open) ++RunStats::current.beesCaught;
    reset();
}

}  // namespace tivela
