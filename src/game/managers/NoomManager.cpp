/*
 * Drives one companion figure through a run as a state machine: waiting for a distance, drifting
 * along, meeting the hero, travelling between tutorial points, then leaving a seed and flying off.
 * Who owns the position changes with the state. While he drifts or travels, _x and _y lead and
 * placeFigure() derives the screen place; while he meets or flies off, a tween moves the figure on
 * screen and readBack() brings the world position after it. Entering the in-game state resets him,
 * and any other state stops him. init() must run before the first update.
 */
#include "game/managers/NoomManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "collision/CollisionManager.hpp"
#include "collision/CollisionObject.hpp"
#include "display/GlowFilter.hpp"
#include "display/MovieClip.hpp"
#include "enums/EEvent.hpp"
#include "game/Coin.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/Sparkle.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "state/EStates.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

// Indexed by form(), as is HINT_LIST, so the order of the rows matters. The last two forms share
// one particle picture.
const std::array<NoomManager::Form, NoomManager::FORMS> NoomManager::CLIP_LIST{{
    {"Noom0Asset", "Noom0FlyAsset", "Noom0CollideAsset", 116, 145, "Noom0ParticleAsset"},
    {"Noom1Asset", "Noom1FlyAsset", "Noom1CollideAsset", 152, 162, "Noom1ParticleAsset"},
    {"Noom2Asset", "Noom2FlyAsset", "Noom2CollideAsset", 135, 177, "Noom2ParticleAsset"},
    {"Noom3Asset", "Noom3FlyAsset", "Noom3CollideAsset", 155, 180, "Noom3ParticleAsset"},
    {"Noom4Asset", "Noom4FlyAsset", "Noom4CollideAsset", 129, 264, "Noom4ParticleAsset"},
    {"Noom5Asset", "Noom5FlyAsset", "Noom5CollideAsset", 207, 260, "Noom4ParticleAsset"},
}};

namespace {

using std::numbers::pi;

const AssetRegistry::Declaration noomArt[] = {
    {"Noom0Asset", {}, {{"", 8, {}}}},  {"Noom1Asset", {}, {{"", 8, {}}}},  {"Noom2Asset", {}, {{"", 8, {}}}},
    {"Noom3Asset", {}, {{"", 8, {}}}},  {"Noom4Asset", {}, {{"", 8, {}}}},  {"Noom5Asset", {}, {{"", 8, {}}}},
    {"Noom0CollideAsset"}, {"Noom1CollideAsset"}, {"Noom2CollideAsset"},
    {"Noom3CollideAsset"}, {"Noom4CollideAsset"}, {"Noom5CollideAsset"},
    {"Noom0FlyAsset"}, {"Noom1FlyAsset"}, {"Noom2FlyAsset"},
    {"Noom3FlyAsset"}, {"Noom4FlyAsset"}, {"Noom5FlyAsset"},
    {"Noom0ParticleAsset"}, {"Noom1ParticleAsset"}, {"Noom2ParticleAsset"},
    {"Noom3ParticleAsset"}, {"Noom4ParticleAsset"},
    {"Noom0HintAsset"}, {"Noom1HintAsset"}, {"Noom2HintAsset"},
    {"Noom3HintAsset"}, {"Noom4HintAsset"}, {"Noom5HintAsset"},
};

// Glows, design units.
constexpr double FLY_GLOW_BLUR = 15, FLY_GLOW_STRENGTH = 2;
constexpr double FRAME_GLOW_BLUR = 10, FRAME_GLOW_STRENGTH = 2;
constexpr std::uint32_t GLOW_COLOUR = 0xFFFFFF;

constexpr double LOOP_SECONDS = 1;
constexpr double AHEAD_OF_HERO = 100;        // metres after his appearance's random spread
constexpr double ABOVE_GROUND = 40;          // design units, the tutorial's Noom above the course
constexpr double SPEED_PART = 4;             // of the run speed, his drift to the right
constexpr double TUTORIAL_SPEED_PART = 8;
constexpr double BOB_PERIOD = 40;            // calls: cos(count × π / 40) pixels a frame
constexpr double HERO_LINE = 1.0 / 7;        // of the width: where the hero runs
constexpr double HERO_LINE_AHEAD = 100;      // design units
constexpr double MEET_X = 0.8;               // of the width
constexpr double MEET_SECONDS = 1;
constexpr double GREETING_DELAY = 1, FLY_OFF_DELAY = 2;
constexpr double TURN = 45;                  // degrees, on his way to a point
constexpr double QUARTER = 0.25;             // of his width, shifted when he turns
constexpr double TRAVEL_SPEED = 700;         // design units a second to the next point
constexpr double SHORTEST_TRAVEL = 0.1;      // seconds
constexpr double FLY_OFF_SECONDS = 0.5;
constexpr int EMIT_EVERY = 5;                // calls
constexpr double EMIT_LEFT = 0.2, EMIT_RIGHT = 0.4, EMIT_LOW = 0.8;  // of his size
constexpr double PARTICLE_SECONDS = 0.5;
constexpr double PARTICLE_TURN = 10;         // degrees a base step
constexpr int GIFT_STARS = 15;
constexpr double GIFT_STAR_INSET = 3;        // design units

// The motes: turning and fading over their life.
void updateMote(Particle& p) {
    p.setRotation(p.rotation() + PARTICLE_TURN * Root::TIMELAP_SCALE);
    p.fade();
}

// His collision box answers the pass for the class.
class Touch : public Object, public CollisionObject::Owner {
public:
    // The class name is needed here: a plain collide() would find this override instead of the
    // static method.
    void collide(Object&) override { NoomManager::collide(); }
};

// The class-wide position as a tween target.
class Position : public Tweenable {
public:
    // Only x and y are offered; any other property name gets NONE.
    int propertySlot(std::string_view name) const override {
        const int slot = standardSlot(name);
        return slot == X || slot == Y ? slot : NONE;
    }
    double getProperty(int slot) const override { return slot == X ? NoomManager::x() : NoomManager::y(); }
    void setProperty(int slot, double value) override {
        if (slot == X) NoomManager::setX(value);
        else NoomManager::setY(value);
    }
};

Touch touch;
std::unique_ptr<CollisionObject> rect;
// Tweens are started, paused and killed through this one object, so it has to stay the same for
// the whole program.
const std::shared_ptr<Position> position = std::make_shared<Position>();
Particle::Burst mote;
Particle::Settings giftStars;

GlowFilter glow(double blur, double strength) {
    GlowFilter g;
    g.color = GLOW_COLOUR;
    g.blurX = g.blurY = blur;
    g.strength = strength;
    return g;
}

Sequence::Frames frames(std::string_view className, const NoomManager::Form& form) {
    auto clip = AssetLibrary::instance().createAs<MovieClip>(className);
    // A missing clip gives a single transparent pixel, so the list still has a front() for
    // initSequence() to measure.
    if (!clip) return {std::make_shared<BitmapData>(1, 1, true, 0)};
    clip->setFilters({glow(FRAME_GLOW_BLUR, FRAME_GLOW_STRENGTH)});
    return Root::createBmpSequence(clip, form.width, form.height);
}

}  // namespace

// Takes the highest index whose LEVEL is at or below the player's o2level, and 0 when none is
// reached.
int NoomManager::form() {
    int k = 0;
    for (int i = 0; i < FORMS; ++i)
        if (LEVEL[i] <= Player::o2level) k = i;
    return k;
}

// Null until init() has created the box.
const CollisionObject* NoomManager::collision() { return rect.get(); }

void NoomManager::init() {
    _figure = std::make_shared<Sequence>(Sequence::Frames{std::make_shared<BitmapData>(1, 1, true, 0)}, -1,
                                         LOOP_SECONDS);
    _figure->setSmoothing(true);
    _figure->disableMouse();
    rect = CollisionManager::instance().create(0, 0);
    rect->data = &touch;
    Particle::Settings settings;
    settings.scaleRange = {1, 1.3};
    settings.powerRange = {0, 1};
    // The motes live in the camera's world, so emit() can give their area in world coordinates.
    settings.parent = GameCamera::instance().world();
    settings.update = &updateMote;
    // Registered without a picture; initSequence() below fills it in for the current form.
    mote = Particle::registerBurst(nullptr, PARTICLE_SECONDS, settings);
    giftStars.powerRange = {5, 8};
    giftStars.scaleRange = {1, 1.5};
    giftStars.parent = GameCamera::instance().world();
    giftStars.update = &Particle::updateGravity;
    // Comes after the figure, the box and the burst are made, because it sets the figure's frames,
    // the box's size and the mote's picture.
    initSequence();
    Root::addChild(_figure);
    EventManager::addListener(EEvent::STATE_CHANGED, Callback::of<&NoomManager::onStateChanged>());
    EventManager::addListener(EEvent::PAUSE, Callback::of<&NoomManager::onPause>());
    EventManager::addListener(EEvent::UNPAUSE, Callback::of<&NoomManager::onUnpause>());
    stop();
}

// Loads the pictures for the current form and can be called again when the form changes. The tests
// for _figure and rect let it run before init() too.
void NoomManager::initSequence() {
    const Form& f = CLIP_LIST[form()];
    // In his frame box, like his other pictures: mirrored and turned he stays whole.
    if (auto fly = AssetLibrary::instance().createAs<MovieClip>(f.flying)) {
        // The glow is set before the clip is drawn, so it becomes part of the bitmap.
        fly->setFilters({glow(FLY_GLOW_BLUR, FLY_GLOW_STRENGTH)});
        _flying = Root::createBmpSequence(fly, f.width, f.height).front();
    } else {
        _flying = std::make_shared<BitmapData>(1, 1, true, 0);
    }
    _meeting = frames(f.meeting, f);
    _standing = frames(f.standing, f);
    _particle = Particle::picture(f.particle);
    mote.picture = _particle;
    if (_figure) _figure->setList(_standing);
    if (rect) {
        rect->width = _standing.front()->width();
        rect->height = _standing.front()->height();
    }
}

std::shared_ptr<DisplayObject> NoomManager::getHint() { return AssetLibrary::instance().create(HINT_LIST[form()]); }

// A 0 stands for no saved value and gives the default spread; other values are taken as save()
// wrote them.
void NoomManager::load(int noom) { _distanceSave = noom == 0 ? DEFAULT_SPREAD : noom; }

void NoomManager::save(nlohmann::ordered_json& record) { record["noom"] = _distanceSave; }

void NoomManager::onStateChanged(std::string_view state) {
    if (state == EStates::INGAME) reset();
    else stop();
}

void NoomManager::onPause() { pauseAll(true); }

void NoomManager::onUnpause() { pauseAll(false); }

// Covers his figure, his world position and the two delayed calls. A new tween target or delayed
// call has to be added both here and in killAll().
void NoomManager::pauseAll(bool paused) {
    for (const auto& tween : Tween::getTweenOf(_figure)) tween->pause = paused;
    for (const auto& tween : Tween::getTweenOf(position)) tween->pause = paused;
    for (const Callback& call : {Callback::of<&NoomManager::greeting>(), Callback::of<&NoomManager::flyOff>()})
        for (const auto& tween : Tween::getTweenOf(call)) tween->pause = paused;
}

// Left from the pause screen no "unpause" comes: nothing of his may stay held.
void NoomManager::killAll() {
    Tween::killTweensOf(_figure);
    Tween::killTweensOf(position);
    Tween::killTweensOf(Callback::of<&NoomManager::greeting>());
    Tween::killTweensOf(Callback::of<&NoomManager::flyOff>());
}

bool NoomManager::inTutorial() { return !Tutorial::hasEnded(); }

void NoomManager::reset() {
    // First of all, so that no delayed call or tween from the last run reaches into this one.
    killAll();
    listenHide(false);
    _behaviour = Behaviour::WAITING;
    _gave = false;
    _count = 0;
    _figure->stop();
    _figure->setList(_standing);
    _figure->setRotation(0);
    _figure->setScaleX(1);
    // Set directly, since setMirrored() would also shift the figure, and updateWaiting() places
    // him afresh anyway.
    _mirrored = false;
    rect->setActive(false);
    _guide = Player::tutorial() && Tutorial::isValid("trust");
    // As a guide he is due at once. Otherwise, with a distance of 0, a spread of 1000 and a random
    // value of 0.5, he appears at 600 metres.
    _appearance =
        _guide ? 0 : static_cast<int>(RunParam::distance + _distanceSave * MathUtils::random() + AHEAD_OF_HERO);
}

void NoomManager::stop() {
    killAll();
    listenHide(false);
    _figure->stop();
    _behaviour = Behaviour::NONE;
    rect->setActive(false);
}

void NoomManager::listenHide(bool on) {
    // Keeps the listener from being added twice, so one hide event leads to one nextPoint().
    if (on == _hideListened) return;
    _hideListened = on;
    const Callback next = Callback::of<&NoomManager::nextPoint>();
    if (on) EventManager::addListener(EEvent::TUTORIAL_HIDE, next);
    else EventManager::removeListener(EEvent::TUTORIAL_HIDE, next);
}

void NoomManager::update() {
    switch (_behaviour) {
        case Behaviour::NONE: break;
        case Behaviour::WAITING: updateWaiting(); break;
        case Behaviour::MOVING: updateMoving(); break;
        case Behaviour::MEETING: updateMeeting(); break;
        case Behaviour::TRAVELLING: updateTravelling(); break;
    }
}

void NoomManager::updateWaiting() {
    // He enters one screen width ahead of the hero: level with him in a normal run, but at a fixed
    // height above the base line during the tutorial.
    if (RunParam::distance < _appearance) return;
    const Hero& hero = Hero::instance();
    _x = hero.x() + Root::WIDTH;
    _y = Tutorial::hasEnded() ? hero.y() : RockManager::BASE_Y - ABOVE_GROUND * Root::SCALE - _standing.front()->height();
    _behaviour = Behaviour::MOVING;
    placeFigure();
    _figure->start();
}

void NoomManager::updateMoving() {
    // A run speed of 40 gives a drift of 10, or 5 during the tutorial.
    const double speed = RunParam::speed / (inTutorial() ? TUTORIAL_SPEED_PART : SPEED_PART);
    rect->x = _x;
    rect->y = _y;
    rect->speed = {speed, 0};
    // Per frame, not per base step; the bob in plain pixels.
    _x += speed;
    // Starting from a count of 0, the added cosines carry him about 12.7 pixels (40 / π) to either
    // side, and one full swing takes 80 calls.
    _y += std::cos(_count * pi / BOB_PERIOD);
    ++_count;
    placeFigure();
    const double screenX = _figure->x();
    // With a width of 1400 and a scale of 1 the box joins below 300. Until then he can't be
    // touched, though he is already in view.
    if (screenX < Root::WIDTH * HERO_LINE + HERO_LINE_AHEAD * Root::SCALE) rect->setActive(true);
    if (screenX < -_figure->width()) {
        // The course hands out its last rock before its last zone: a guide
        // dropped behind in that stretch still meets the hero, or his gift
        // would hang on the frame rate (his drift is per frame).
        if (inTutorial() || (_guide && Tutorial::isValid("trust"))) collide();
        else stop();
    }
}

// The tween moves the figure on screen, so the world position follows it; the motes need it up to
// date.
void NoomManager::updateMeeting() {
    readBack();
    emit();
}

// Here the tween moves the world position, so the figure follows it.
void NoomManager::updateTravelling() {
    placeFigure();
    emit();
}

// A mirrored figure is drawn to the left of its x, so its width is added to keep _x at his left
// edge: with a left edge at 300 on screen and a width of 116, x becomes 416.
void NoomManager::placeFigure() {
    _figure->setX(_x + GameCamera::xG + (_mirrored ? _figure->width() : 0));
    _figure->setY(_y + GameCamera::yG);
}

// The exact inverse of placeFigure(). It relies on the width and mirroring the figure was placed
// with, so call it before changing either.
void NoomManager::readBack() {
    _x = _figure->x() - GameCamera::xG - (_mirrored ? _figure->width() : 0);
    _y = _figure->y() - GameCamera::yG;
}

// Moves x by one width along with the flip, so he turns on the spot instead of jumping sideways.
void NoomManager::setMirrored(bool on) {
    if (on == _mirrored) return;
    const double w = _figure->width();
    _mirrored = on;
    _figure->setScaleX(on ? -1 : 1);
    _figure->setX(_figure->x() + (on ? w : -w));
}

// Lets out a mote on every fifth call. The count is shared with the bob in updateMoving(), so the
// swing goes on from wherever the motes left it. A figure of 100 by 200 emits from 20 to 40 across
// and from 0 to 160 down.
void NoomManager::emit() {
    if (mote.picture && static_cast<long long>(_count) % EMIT_EVERY == 0) {
        const double w = _figure->width(), h = _figure->height();
        Particle::changeRange(mote, {_x + EMIT_LEFT * w, _x + EMIT_RIGHT * w}, {_y, _y + EMIT_LOW * h});
        Particle::createWithObject(mote, 1);
    }
    ++_count;
}

// Works only while he drifts, so further contacts during a meeting do nothing. updateMoving() also
// calls it when a guide has dropped behind the screen.
void NoomManager::collide() {
    if (_behaviour != Behaviour::MOVING) return;
    _behaviour = Behaviour::MEETING;
    rect->setActive(false);
    _figure->setList(_meeting);
    setMirrored(true);
    // These are screen coordinates: he glides to a fixed place in view while the world scrolls on
    // beneath him.
    Tween::to(_figure, MEET_SECONDS,
              TweenVars()
                  .set("x", MEET_X * Root::WIDTH)
                  .set("y", Root::HEIGHT / 2.0 - _figure->height() / 2)
                  .ease(Ease::sineInOut));
    // A tutorial guide greets after 1 second and goes on to his points; otherwise he leaves after
    // 2 seconds.
    if (Tutorial::isValid("trust") && inTutorial())
        Tween::delayedCall(GREETING_DELAY, Callback::of<&NoomManager::greeting>());
    else
        Tween::delayedCall(FLY_OFF_DELAY, Callback::of<&NoomManager::flyOff>());
}

void NoomManager::greeting() {
    // Listening starts before the hint is shown, as hiding it is what sends him on. If the hint is
    // refused, no such event follows from it, so he moves on directly.
    listenHide(true);
    if (!Tutorial::showHint("noomGreting", false, false, false, true)) nextPoint();
}

void NoomManager::nextPoint() {
    // Only while he is out in this run and has not given his seed yet.
    const bool out = _behaviour == Behaviour::MOVING || _behaviour == Behaviour::MEETING ||
                     _behaviour == Behaviour::TRAVELLING;
    if (!out || _gave) return;
    // With no point left, or the "trust" step no longer valid, the journey ends with the gift.
    if (!Tutorial::hasNextPoint() || !Tutorial::isValid("trust")) {
        flyOff();
        return;
    }
    // Has to come before the picture, the turn and the mirroring change, since it works from the
    // figure as it now stands.
    if (_behaviour == Behaviour::MEETING) readBack();
    Tween::killTweensOf(_figure);
    Tween::killTweensOf(position);
    rect->setActive(false);
    setMirrored(false);
    _figure->setList({_flying});
    _figure->setRotation(TURN);
    // Shifts him to the left for the turned picture; arrive() adds a quarter of the width again
    // when he straightens up.
    _x -= QUARTER * _figure->width();
    _behaviour = Behaviour::TRAVELLING;
    const Point p = Tutorial::getNextNoomPoint();
    // A point at or behind him still takes a moment.
    const double seconds = std::max(SHORTEST_TRAVEL, (p.x - _x) / Root::SCALE / TRAVEL_SPEED);
    // The time follows the horizontal distance alone: at a scale of 1, a point 1400 units ahead
    // takes 2 seconds.
    Tween::to(position, seconds,
              TweenVars().set("x", p.x).set("y", p.y).ease(Ease::sineOut).onComplete(
                  Callback::of<&NoomManager::arrive>()));
    placeFigure();
}

// Back to drifting, mirrored this time. updateMoving() switches the box on again, so the next
// contact starts another meeting and leads to the next point.
void NoomManager::arrive() {
    _figure->setList(_meeting);
    _figure->setRotation(0);
    _x += QUARTER * _figure->width();
    setMirrored(true);
    _behaviour = Behaviour::MOVING;
    placeFigure();
}

void NoomManager::flyOff() {
    if (_gave || _behaviour == Behaviour::NONE || _behaviour == Behaviour::WAITING) return;
    // Set before anything else, so later calls in the same run turn back at the test above and he
    // gives one seed at most.
    _gave = true;
    // While travelling the world position already leads; in the other states it is taken from the
    // figure before the picture changes.
    if (_behaviour != Behaviour::TRAVELLING) readBack();
    Tween::killTweensOf(position);
    Tween::killTweensOf(Callback::of<&NoomManager::flyOff>());
    const double w = _figure->width(), h = _figure->height(), s = Root::SCALE;
    // The seed goes one width to his left, at half his height. With the cube pool empty there is
    // neither seed nor stars, and he still flies off.
    if (Coin* seed = CoinManager::instance().addOneCoin(_x - w, _y + h / 2)) {
        seed->setSeed(true);
        giftStars.xRange = Particle::Range{_x - w + GIFT_STAR_INSET * s, _x - w + GIFT_STAR_INSET * s + seed->width()};
        giftStars.yRange = Particle::Range{_y + GIFT_STAR_INSET * s, _y + GIFT_STAR_INSET * s + seed->height()};
        Particle::create(Sparkle::STAR, GIFT_STARS, PARTICLE_SECONDS, giftStars);
    }
    listenHide(false);
    rect->setActive(false);
    _figure->setList({_flying});
    _figure->setRotation(0);
    // This state makes update() read the position back from the figure, so the motes trail him on
    // his way up.
    _behaviour = Behaviour::MEETING;
    // Ends the glide of the meeting, which would otherwise pull at the same y as the tween below.
    Tween::killTweensOf(_figure);
    // The target is one full height above the top edge, so he is out of sight when stop() ends his
    // part in the run.
    Tween::to(_figure, FLY_OFF_SECONDS,
              TweenVars().set("y", -_figure->height()).ease(Ease::sineIn).onComplete(
                  Callback::of<&NoomManager::stop>()));
    // Widens the random spread that reset() uses, so after each gift he tends to appear later in a
    // run.
    _distanceSave += GIFT_SPREAD;
    if (RunStats::open) RunStats::current.noomGift = true;
}

}  // namespace tivela
