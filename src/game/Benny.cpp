/*
 * Runs the hero's companion as a small state machine: _behaviour holds the method that moves him
 * each frame, and _bits the forms that are on. He waits in updateWait until collide accepts the
 * hero; setFollow then calls changeForm, which picks picture and behaviour from _bits. switchOn
 * sets a bit and starts its timer, formEnd clears the bit when the timer is done, and both go
 * through changeForm again. release and reset drop the forms and return him to waiting. init must
 * come first, since it makes the pictures and the collision box the rest works on.
 */
#include "game/Benny.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "collision/CollisionManager.hpp"
#include "display/MovieClip.hpp"
#include "game/Hero.hpp"
#include "game/managers/BoostManager.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "models/MissionList.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "platform/Platform.hpp"
#include "tools/Ease.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

using std::numbers::pi;

// The labels stand in the order of the *_BITMAP constants, because drawPictures stores frame i + 1
// as picture i.
const AssetRegistry::Declaration zippyArt{
    "ZippyAsset",
    {},
    {{"", Benny::FORM_COUNT,
      {"normal", "surf", "magnet", "shield", "magnetShield", "magnetSurf", "shieldSurf", "sms"}}}};

// The first appearance of the app's lifetime: (5 + 0 to 4) x 10 base steps.
constexpr double FIRST_WAIT = 5;
constexpr double FIRST_WAIT_SPREAD = 4;
constexpr double FIRST_WAIT_UNIT = 10;

// Design units unless said otherwise.
constexpr double DRIFT = 1.8;            // waiting, he drifts right at the run speed over this
constexpr double FLOAT = 5;              // waiting, his bob per base step
constexpr double TUTORIAL_FLOAT = 1;     // a calmer bob while the tutorial runs
constexpr double FLOAT_PERIOD = 80;      // base steps
constexpr double GONE_LEFT = 200;        // this far off the screen's left edge he comes round again
constexpr double SHOWN_ABOVE = 60;       // the tutorial's Benny waits this high above the hero
constexpr double FOLLOW_BEHIND = 150;
constexpr double FOLLOW_ABOVE = 150;
constexpr double FOLLOW_BOB = 30;
constexpr double FOLLOW_PERIOD = 40;     // base steps
constexpr double SHIELD_AHEAD = 75;
constexpr double SHIELD_ABOVE = 30;
constexpr double SHIELD_DIP = 30;        // with the hero's flight angle
constexpr double SURF_BELOW = 30;
constexpr double BOARD_LOWER = 25;       // the board rides lower without the shield
constexpr double SQUASH_LEAST = 0.75;
constexpr double SQUASH_BEAT = 0.06;
constexpr double SQUASH_PERIOD = 36;     // base steps
constexpr double HOLE_MARGIN = 15;
constexpr double HOLE_GROWTH = 25;

constexpr double BLINK_SECONDS = 0.5;
constexpr double BLINK_ALPHA = 0.1;
constexpr int BLINKS = 5;
constexpr double BLINK_WARNING = 2;  // seconds before the form's time is up

constexpr int PUFF_BEFORE = 10;
constexpr int PUFF_AFTER = 15;
constexpr double PUFF_SECONDS = 0.5;

constexpr int HENGE_CHANNEL = 5;

std::shared_ptr<BitmapData> blank() { return std::make_shared<BitmapData>(1, 1, true, 0); }

}  // namespace

// Indexed by _bits, so the entries follow the bit sums and not the order of the art: magnet 1 +
// surf 4 = 5 finds MAGNET_SURF_BITMAP with updateSurf. Surf decides the movement when it is on,
// then shield, then plain following.
const std::array<Benny::Form, Benny::FORM_COUNT> Benny::_convertList{{
    {NORMAL_BITMAP, &Benny::updateFollow},
    {MAGNET_BITMAP, &Benny::updateFollow},
    {SHIELD_BITMAP, &Benny::updateDefence},
    {MAGNET_SHIELD_BITMAP, &Benny::updateDefence},
    {SURF_BITMAP, &Benny::updateSurf},
    {MAGNET_SURF_BITMAP, &Benny::updateSurf},
    {SHIELD_SURF_BITMAP, &Benny::updateSurf},
    {SMS_BITMAP, &Benny::updateSurf},
}};

// The order must match the *_SLOT constants. A slot number is not its bit: the shield is slot 0
// with bit 2.
const std::array<Benny::Slot, Benny::SLOTS> Benny::_slots{{
    {SHIELD_BIT, "shield"},
    {MAGNET_BIT, "magnet"},
    {SURF_BIT, "surf"},
}};

Benny& Benny::instance() {
    static Benny benny;
    return benny;
}

Benny::Benny() { _pictures.fill(blank()); }

void Benny::init() {
    drawPictures();
    _banner.init();
    _bitmap->setSmoothing(true);
    _bitmap->disableMouse();
    GameCamera::instance().addChild(_bitmap);
    _rect = CollisionManager::instance().create(0, 0);
    _rect->data = this;
    CollisionManager::instance().setBenny(this);
    CoinManager::instance().setMagnetSource(this);
    // Between 50 and 90 base steps; a draw of 0.5 gives 70. reset leaves _next alone, so this wait
    // is served once.
    _next = (FIRST_WAIT + Platform::current().random().next() * FIRST_WAIT_SPREAD) * FIRST_WAIT_UNIT;
    reset();
}

void Benny::drawPictures() {
    const auto clip = AssetLibrary::instance().createAs<MovieClip>("ZippyAsset");
    if (!clip) {
        _pictures.fill(blank());
        return;
    }
    for (int i = 0; i < FORM_COUNT; ++i) {
        clip->gotoAndStop(i + 1);
        _pictures[i] = Root::convertToBmp(clip, true, false)->bitmapData();
    }
    Root::deleteObject(clip);
}

// The box takes the unscaled picture size, while width() and height() include the scale, so squash
// does not shrink the box.
void Benny::setPicture(int index) {
    _bitmap->setBitmapData(_pictures[index]);
    _rect->width = _pictures[index]->width();
    _rect->height = _pictures[index]->height();
}

void Benny::reset() {
    dropForms();
    _activated = false;
    _added = false;
    _behaviour = &Benny::updateWait;
    _delay = 0;
    setPicture(NORMAL_BITMAP);
    _bitmap->setX(0);
    _bitmap->setY(0);
    _bitmap->setAlpha(1);
    _bitmap->setVisible(false);
    _rect->setActive(false);  // back in the pass once he shows up ahead
    _banner.bringToFront();
    _transformList.fill(false);
}

void Benny::update() {
    _rect->x = _bitmap->x();
    _rect->y = _bitmap->y();
    (this->*_behaviour)();
    centerX = _bitmap->x() + width() / 2;
    centerY = _bitmap->y() + height() / 2;
}

void Benny::updateWait() {
    const double s = Root::SCALE, t = Root::TIMELAP_SCALE;
    _delay = std::max(0, _delay - Root::TIMELAP);
    _next -= t;
    const Hero& hero = Hero::instance();
    const bool tutorial = !Tutorial::hasEnded();
    // Once _next has gone below 0 it stays there, so a cleared _added is enough to bring him back
    // one screen ahead.
    if (!_added && _next < 0) {
        _bitmap->setX(hero.x() + Root::WIDTH);
        _bitmap->setY(tutorial ? 0 : hero.y());
        appear();
    }
    // The cosine drives the vertical speed, not the height: after appear he starts at full speed
    // downwards, hangs still at step 20 of 80 and rises fastest at step 40.
    _count += t;
    // The pass sweeps his box along the same way.
    _rect->speed = {RunParam::speed / DRIFT,
                    std::cos(_count * 2 * pi / FLOAT_PERIOD) * (tutorial ? TUTORIAL_FLOAT : FLOAT) * s};
    _bitmap->setX(_bitmap->x() + _rect->speed.x * t);
    _bitmap->setY(_bitmap->y() + _rect->speed.y);
    if (_bitmap->x() - GameCamera::instance().x() < -GONE_LEFT * s) {
        // Left behind: he comes round one screen ahead on the next frame.
        _bitmap->setVisible(false);
        _added = false;
        _rect->setActive(false);
    }
    squash();
}

void Benny::appear() {
    _bitmap->setVisible(true);
    _added = true;
    _count = 0;
    _rect->setActive(true);
}

void Benny::show() {
    const Hero& hero = Hero::instance();
    _bitmap->setX(hero.x() + Root::WIDTH);
    _bitmap->setY(hero.y() - SHOWN_ABOVE * Root::SCALE);
    appear();
}

void Benny::showForTuto() {
    const double s = Root::SCALE;
    // xG and yG turn world places into screen places. The hole starts 15 units before the picture
    // and is 25 larger, which leaves 10 at the right and bottom.
    Root::showBlackScreenWithHole(_bitmap->x() + GameCamera::xG - HOLE_MARGIN * s,
                                  _bitmap->y() + GameCamera::yG - HOLE_MARGIN * s, width() + HOLE_GROWTH * s,
                                  height() + HOLE_GROWTH * s);
}

void Benny::updateFollow() {
    const double s = Root::SCALE;
    const Hero& hero = Hero::instance();
    _bitmap->setX(hero.x() - FOLLOW_BEHIND * s);
    // Here the cosine gives the place itself: between 120 and 180 units above the hero, over 40
    // base steps.
    _bitmap->setY(hero.y() - FOLLOW_ABOVE * s + std::cos(_count * 2 * pi / FOLLOW_PERIOD) * FOLLOW_BOB * s);
    _count += Root::TIMELAP_SCALE;
    squash();
}

// The shield rides in front of the hero, dipping as he falls and rising as he climbs.
void Benny::updateDefence() {
    const double s = Root::SCALE;
    const Hero& hero = Hero::instance();
    // squash may have left the scale below 1, and width() and height() include it, so it is
    // restored before they are used for centring.
    _bitmap->setScaleX(1);
    _bitmap->setScaleY(1);
    // Falling as fast as he runs gives 45 degrees, a dip of about 21 units.
    const double angle = std::atan2(hero.speed.y, hero.speed.x);
    _bitmap->setX(hero.x() + SHIELD_AHEAD * s - width() / 2);
    _bitmap->setY(hero.y() - SHIELD_ABOVE * s - height() / 2 + std::sin(angle) * SHIELD_DIP * s);
}

// The hero stands on the board.
void Benny::updateSurf() {
    const double s = Root::SCALE;
    const Hero& hero = Hero::instance();
    _bitmap->setScaleX(1);
    _bitmap->setScaleY(1);
    _bitmap->setX(hero.x() - width() / 2);
    _bitmap->setY(hero.y() - height() / 2 + (SURF_BELOW + (shield() ? 0 : BOARD_LOWER)) * s);
}

// Both scales beat between 0.75 and 0.87, a quarter beat apart.
void Benny::squash() {
    const double beat = _count * 2 * pi / SQUASH_PERIOD;
    _bitmap->setScaleY(SQUASH_LEAST + (1 + std::cos(beat)) * SQUASH_BEAT);
    _bitmap->setScaleX(SQUASH_LEAST + (1 + std::sin(beat)) * SQUASH_BEAT);
}

void Benny::collide(Object& other) {
    auto* hero = dynamic_cast<Hero*>(&other);
    // _activated makes the catch count once however long the two touch, and _delay keeps a hero
    // who has just lost him from catching him again at once.
    if (!hero || _delay > 0 || _activated || hero->isDead()) return;
    MissionManager& missions = MissionManager::instance();
    if (hero->onRock()) missions.update(MissionList::C_BENNY_WALKING);
    BoostManager::instance().reset();
    _banner.show();
    setFollow();
    ++RunStats::current.bennyCaught;
    _rect->setActive(false);
    missions.updateType("collide", "benny");
    missions.resetType("run", "noBenny");
}

void Benny::setFollow() {
    // reset goes first because it hides him and clears _activated; changeForm then finds _bits at
    // 0 and gives the plain following form.
    reset();
    _activated = true;
    changeForm();
    _bitmap->setVisible(true);
}

void Benny::release() {
    if (!_activated) return;
    _activated = false;
    _delay = LOST_DELAY_MS;
    dropForms();
    _bitmap->setAlpha(1);
    changeForm();
    // Must come after changeForm, which has just set updateFollow for the empty _bits. _added is
    // false since the catch, so updateWait places him ahead again once _next is below 0.
    _behaviour = &Benny::updateWait;
}

void Benny::setMagnet() {
    if (!switchOn(MAGNET_SLOT)) return;
    magnetG = true;
    MissionManager::instance().update(MissionList::T_MAGNET);
}

void Benny::setShield() { switchOn(SHIELD_SLOT); }

void Benny::setSurf() {
    if (!switchOn(SURF_SLOT)) return;
    Hero::instance().setOnSurf(true);
    MissionManager& missions = MissionManager::instance();
    missions.update(MissionList::T_SURF);
    missions.reset(MissionList::R_NO_GRIP_NO_SURF);
}

bool Benny::switchOn(int slot) {
    if (!_activated) return false;
    _bits |= _slots[slot].bit;
    changeForm();
    startTimer(slot);
    return true;
}

// A fruit of a kind that is on restarts its time instead of adding to it. The
// last two seconds and a half blink: five fades in from 0.1, then the bit ends.
void Benny::startTimer(int slot) {
    if (_timers[slot]) _timers[slot]->kill();
    const double seconds = Upgrades::transformationTime(_slots[slot].item, _bonus);
    _bitmap->setAlpha(1);
    // For 10 seconds the blink starts at 8 and runs 1 + 4 times for 0.5 seconds, so formEnd comes
    // at 10.5. immediateRender(false) keeps the picture from dropping to 0.1 while the delay still
    // runs.
    _timers[slot] = Tween::from(_bitmap, BLINK_SECONDS,
                                TweenVars()
                                    .set("alpha", BLINK_ALPHA)
                                    .ease(Ease::linear)
                                    .delay(seconds - BLINK_WARNING)
                                    .repeat(BLINKS - 1)
                                    .immediateRender(false)
                                    .onComplete(Callback::of<&Benny::formEnd>(this), {slot}));
}

void Benny::formEnd(int slot) {
    _timers[slot].reset();  // the engine takes the finished tween back
    const int bit = _slots[slot].bit;
    // Only this bit goes: when surf ends in the full form, 7 & ~4 = 3 leaves magnet and shield,
    // whose timers run on.
    _bits &= ~bit;
    if (bit == MAGNET_BIT) magnetG = false;
    if (bit == SURF_BIT) Hero::instance().setOnSurf(false);
    changeForm();
}

void Benny::killTimers() {
    for (std::shared_ptr<Tween>& timer : _timers) {
        // A timer left alive would call formEnd later and change the form of a Benny who is
        // already waiting.
        if (timer) timer->kill();
        timer.reset();
    }
}

void Benny::setPause(bool paused) {
    for (const std::shared_ptr<Tween>& timer : _timers)
        if (timer) timer->pause = paused;
}

void Benny::dropForms() {
    killTimers();
    // surf() reads _bits, so the hero's surf must end before _bits is cleared.
    if (surf()) Hero::instance().setOnSurf(false);
    magnetG = false;
    _bits = 0;
}

void Benny::changeForm() {
    MissionManager& missions = MissionManager::instance();
    // forms counts each call with a form on, a second fruit of the same kind included;
    // _transformList lets TRANSFORM count each mix once between resets.
    if (_bits != 0) ++RunStats::current.forms[_bits];
    if (_bits != 0 && !_transformList[_bits]) {
        _transformList[_bits] = true;
        missions.update(MissionList::TRANSFORM);
    }
    // Exact comparisons: with all three bits on only T_SMS is reported, not the pairs it contains.
    if (_bits == (SHIELD_BIT | SURF_BIT)) missions.update(MissionList::T_SHIELD_SURF);
    if (_bits == (MAGNET_BIT | SURF_BIT)) missions.update(MissionList::T_MAGNET_SURF);
    if (_bits == (MAGNET_BIT | SHIELD_BIT | SURF_BIT)) missions.update(MissionList::T_SMS);

    GameCamera& camera = GameCamera::instance();
    puff(PUFF_BEFORE, {_bitmap->x(), _bitmap->y(), width(), height()}, camera.world());
    const Form& form = _convertList[_bits];
    setPicture(form.picture);
    _behaviour = form.behaviour;
    (this->*_behaviour)();  // straight to his new place
    // The screen's puff covers where he now is on the screen.
    puff(PUFF_AFTER,
         {_bitmap->x() + GameCamera::xG, _bitmap->y() + GameCamera::yG, width(), height()}, nullptr);

    // Adding him again brings him to the front; on surf the hero is added after him and so stands
    // in front of the board.
    camera.addChild(_bitmap);
    if (surf()) camera.addChild(Hero::instance().clip());
    _bitmap->setAlpha(1);
    SoundManager::instance().playFX("henge", HENGE_CHANNEL);
}

void Benny::puff(int count, const Rectangle& area, std::shared_ptr<DisplayObjectContainer> parent) const {
    const std::shared_ptr<BitmapData> smoke = Particle::picture(Particle::SMOKE);
    if (!smoke) return;
    Particle::Settings settings;
    settings.xRange = Particle::Range(area.x, area.right());
    settings.yRange = Particle::Range(area.y, area.bottom());
    settings.scaleRange = {1, 2};
    settings.alphaRange = 1;
    settings.powerRange = {5, 8};
    settings.parent = std::move(parent);
    settings.update = &Particle::updateSmoke;
    Particle::create(smoke, count, PUFF_SECONDS, settings);
}

}  // namespace tivela
