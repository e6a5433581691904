/*
 * Runs one fixed pool of short-lived bitmaps. A burst's settings are first resolved into a record;
 * each particle taken from the pool then draws its own look, speed and place from that record's
 * ranges. The frame update ages the living particles and hands each to the motion rule its burst
 * chose, and those rules are put together from the small damping, falling, fading and shrinking
 * steps. Remaining life is the shared state: at 0 or below a particle is free to be taken again.
 * The pool must be made before the first burst, since an empty one yields no particles.
 */
#include "game/Particle.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/Stage.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration smokeArt{std::string(Particle::SMOKE)};
const AssetRegistry::Declaration smallRockArt{std::string(Particle::SMALL_ROCK)};

constexpr double DAMPING = 0.1;         // of the speed, per base step
constexpr double GRAVITY = 2;           // design units per base step, per base step
constexpr double MAX_FALL = 40;         // design units per base step
constexpr double STEADY_FADE = 0.025;   // alpha or scale per base step
constexpr double SPIN = 10;             // degrees per base step
constexpr double HIDDEN_AT = -100;      // where a finished particle waits, pixels

}  // namespace

// With equal ends the random number drops out, so a single-value range gives exactly that value.
double Particle::Range::pick() const { return low + (high - low) * MathUtils::random(); }

void Particle::init() {
    // The old particles leave their parents before the list is cleared, or a second call would
    // leave them in the display tree with nothing here to update or hide them.
    for (const auto& p : _masterList)
        if (p->parent()) p->parent()->removeChild(p.get());
    _masterList.clear();
    _masterList.reserve(COUNT);
    // Shared ownership is required: start() hands a particle to its parent through
    // shared_from_this().
    for (int i = 0; i < COUNT; ++i) _masterList.push_back(std::make_shared<Particle>());
    _index = 0;
}

std::shared_ptr<BitmapData> Particle::picture(std::string_view className) {
    static std::map<std::string, std::shared_ptr<BitmapData>, std::less<>> drawn;
    // The transparent comparator lets a string_view be looked up without building a string. A
    // missing class is not stored, so it is tried again at the next call.
    if (const auto found = drawn.find(className); found != drawn.end()) return found->second;
    std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create(className);
    if (!art) return nullptr;
    std::shared_ptr<BitmapData> pixels = Root::convertToBmp(art)->bitmapData();
    drawn.emplace(std::string(className), pixels);
    return pixels;
}

// Searches at most one full turn from the slot after the last one taken, so the longest-idle slots
// tend to come first. An empty or fully busy pool gives null.
std::shared_ptr<Particle> Particle::takeFree() {
    const std::size_t count = _masterList.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = (_index + n) % count;
        if (_masterList[i]->lifeTime <= 0) {
            _index = (i + 1) % count;
            return _masterList[i];
        }
    }
    return nullptr;
}

Particle::Burst Particle::resolve(std::shared_ptr<BitmapData> picture, double lifeTime,
                                  const Settings& settings) {
    Burst burst;
    burst.picture = std::move(picture);
    burst.lifeTime = lifeTime;
    burst.update = settings.update;
    burst.powerRange = settings.powerRange;
    burst.alphaRange = settings.alphaRange;
    burst.scaleRange = settings.scaleRange;
    burst.range = settings.range;
    // The target goes first because it writes both ranges and the parent; the explicit settings
    // below then overwrite what they name.
    if (settings.target) changeTarget(burst, *settings.target);
    if (settings.xRange) burst.xRange = *settings.xRange;
    if (settings.yRange) burst.yRange = *settings.yRange;
    if (settings.parent) burst.parent = settings.parent;
    if (!burst.parent) burst.parent = Root::STAGE;
    return burst;
}

Particle::Burst Particle::registerBurst(std::shared_ptr<BitmapData> picture, double lifeTime,
                                        const Settings& settings) {
    return resolve(std::move(picture), lifeTime, settings);
}

int Particle::create(const std::shared_ptr<BitmapData>& picture, int count, double lifeTime,
                     const Settings& settings) {
    const Burst burst = resolve(picture, lifeTime, settings);
    const double low = burst.range.low, high = burst.range.high;
    // For 4 particles over 0 to 8 the step is 2, and each direction lies 1 to 3 past the one
    // before. A count of 0 must not reach the division.
    const double step = count > 0 ? (high - low) / count : 0;
    double direction = low;
    int made = 0;
    for (; made < count; ++made) {
        const std::shared_ptr<Particle> p = takeFree();
        if (!p) break;
        p->start(burst, direction, settings.rotationSpeed);
        // Half a step to one and a half on, so that even spreads do not look combed.
        direction += 0.5 * step + step * MathUtils::random();
        // One subtraction is enough: with two or more particles an advance is at most three
        // quarters of the range. From 7, an advance of 3 gives 10, which wraps to 2.
        if (direction > high) direction -= high - low;
    }
    return made;
}

int Particle::createWithObject(const Burst& burst, int count) {
    int made = 0;
    for (; made < count; ++made) {
        const std::shared_ptr<Particle> p = takeFree();
        if (!p) break;
        // A record carries no turning flag, so these particles start upright.
        p->start(burst, burst.range.pick(), false);
    }
    return made;
}

// Takes a snapshot: a target that moves later needs another call. A target at x 100, 50 wide,
// under a parent scaled by 2 gives the range 100 to 200.
void Particle::changeTarget(Burst& burst, const DisplayObject& target) {
    DisplayObjectContainer* parent = target.parent();
    const double sx = parent ? parent->scaleX() : 1;
    const double sy = parent ? parent->scaleY() : 1;
    burst.xRange = {target.x(), target.x() + target.width() * sx};
    burst.yRange = {target.y(), target.y() + target.height() * sy};
    if (parent) burst.parent = std::static_pointer_cast<DisplayObjectContainer>(parent->shared_from_this());
    else burst.parent = Root::STAGE;
}

void Particle::changeRange(Burst& burst, Range x, Range y) {
    burst.xRange = x;
    burst.yRange = y;
}

void Particle::start(const Burst& burst, double direction, bool turned) {
    setBitmapData(burst.picture);
    const double scale = burst.scaleRange.pick();
    setScaleX(scale);
    setScaleY(scale);
    setAlpha(burst.alphaRange.pick());
    // A reused particle starts upright unless it points along its way.
    setRotation(turned ? MathUtils::radToDegree(direction) : 0);
    initSpeed(direction, burst.powerRange.pick());
    // Seconds become milliseconds, the unit updateAll() subtracts; the saved copy stays fixed as
    // the divisor for fading.
    lifeTime = lifeTimeSave = burst.lifeTime * 1000;
    setX(burst.xRange.pick());
    setY(burst.yRange.pick());
    // Must follow the placing above, as it reads the new position.
    xCam = static_cast<int>(x() - GameCamera::xG);
    yCam = static_cast<int>(y() - GameCamera::yG);
    updateInner = burst.update;
    // Added only when the parent changes, so a particle reused under the same parent stays where
    // it is among the children.
    if (burst.parent && parent() != burst.parent.get()) burst.parent->addChild(shared_from_this());
    setVisible(true);
}

void Particle::initSpeed(double direction, double power) {
    speed.x = std::cos(direction) * power;
    speed.y = std::sin(direction) * power;
}

void Particle::updateAll() {
    for (const std::shared_ptr<Particle>& p : _masterList) {
        // Exactly 0 passes: fresh particles and those stopped by endAll() go through the hiding
        // branch, which takes them below 0, and are skipped from then on.
        if (p->lifeTime < 0) continue;
        p->lifeTime -= Root::TIMELAP;
        if (p->lifeTime <= 0) {
            p->setVisible(false);
            p->setX(HIDDEN_AT);
            p->setY(HIDDEN_AT);
        } else if (p->updateInner) {
            p->updateInner(*p);
        }
    }
}

void Particle::endAll() {
    for (const std::shared_ptr<Particle>& p : _masterList) {
        if (p->lifeTime <= 0) continue;
        p->lifeTime = 0;
        p->setVisible(false);
        p->setX(HIDDEN_AT);
        p->setY(HIDDEN_AT);
    }
}

void Particle::dampX() { speed.x -= DAMPING * speed.x * Root::TIMELAP_SCALE; }

void Particle::dampBoth() {
    dampX();
    speed.y -= DAMPING * speed.y * Root::TIMELAP_SCALE;
}

void Particle::fall() {
    dampX();
    // The limit is tested before adding, so the last step may pass it: at scale 1 and one base
    // step, 39 becomes 41 and then stays.
    if (speed.y < MAX_FALL * Root::SCALE) speed.y += GRAVITY * Root::TIMELAP_SCALE * Root::SCALE;
}

// Relies on updateAll() calling rules only while life remains, so the saved life is above 0 here.
void Particle::fade() { setAlpha(lifeTime / lifeTimeSave); }

void Particle::shrink() {
    // From scale 1 this reaches 0 after 40 base steps, whatever the lifetime.
    const double scale = std::max(0.0, scaleX() - STEADY_FADE * Root::TIMELAP_SCALE);
    setScaleX(scale);
    setScaleY(scale);
}

void Particle::updateGravity(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.setX(p.x() + p.speed.x * t);
    p.setY(p.y() + p.speed.y * t);
    p.fall();
    p.fade();
}

void Particle::gravityDisappear(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.setX(p.x() + p.speed.x * t);
    p.setY(p.y() + p.speed.y * t);
    p.fall();
    // Independent of the lifetime, unlike fade(): the particle stays taken until its life runs
    // out, even if already transparent.
    p.setAlpha(p.alpha() - STEADY_FADE * t);
}

void Particle::updateFirework(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.setX(p.x() + p.speed.x * t);
    p.setY(p.y() + p.speed.y * t);
    p.dampBoth();
    p.fade();
}

void Particle::updateFireworkCamera(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.xCam = static_cast<int>(p.xCam + p.speed.x * t);
    p.yCam = static_cast<int>(p.yCam + p.speed.y * t);
    // The screen position is rebuilt each frame from the stored world position, so a camera move
    // shifts the particle along with the scenery.
    p.setX(p.xCam + GameCamera::xG);
    p.setY(p.yCam + GameCamera::yG);
    p.dampBoth();
    p.fade();
}

void Particle::updateFireworkSpeed(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    // The particle's own speed counts twice against the run's: at 5 against 8, one base step moves
    // it 2 pixels right. As damping wears its speed down, it drifts left at nearly the run's
    // speed.
    p.setX(p.x() + (2 * p.speed.x - RunParam::speed) * t);
    p.setY(p.y() + p.speed.y * t);
    p.dampBoth();
    p.fade();
}

void Particle::updateSmoke(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.setX(p.x() + p.speed.x * t);
    p.setY(p.y() + p.speed.y * t);
    p.dampBoth();
    // Replaces the scale drawn at the burst, so the burst's scale range has no lasting effect
    // under this rule.
    const double scale = std::max(0.0, p.lifeTime / p.lifeTimeSave);
    p.setScaleX(scale);
    p.setScaleY(scale);
}

void Particle::updateSmokeSpeed(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.setX(p.x() + (p.speed.x - RunParam::speed) * t);
    p.setY(p.y() + p.speed.y * t);
    p.dampBoth();
    p.shrink();
}

void Particle::updateRotate(Particle& p) {
    p.setRotation(p.rotation() + SPIN * Root::TIMELAP_SCALE);
    p.shrink();
    // Opacity follows the scale just shrunk, overriding the burst's alpha range. Speed is never
    // applied here.
    p.setAlpha(p.scaleX());
}

}  // namespace tivela
