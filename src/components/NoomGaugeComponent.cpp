/*
 * Plays a chain of timed steps in which one step schedules the next with Tween::delayedCall. show
 * builds the screen and calls fill; a fill that reaches the next threshold leads through chakra,
 * playRay and transformation, which either has fill run again or, with the level exactly on the
 * threshold, ends the chain by showing the home button. A fill that stops short ends it too. The
 * steps share static state: _lastO2 is how far the gauge has been played, and setEmblems derives
 * _index from it. cancelPending stops the steps still waiting when the screen closes.
 */
#include "components/NoomGaugeComponent.hpp"

#include <algorithm>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Matrix.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "enums/ESound.hpp"
#include "game/Particle.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/NoomManager.hpp"
#include "models/Player.hpp"
#include "models/ScreenLog.hpp"
#include "tools/Button.hpp"
#include "tools/Ease.hpp"
#include "tools/MathUtils.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration screenArt{
    "NoomGaugeAsset",
    {"changeTxt", "gauge", "gauge/fluide", "current", "current/chakra", "current/chakra/light",
     "current/chakra/border", "current/noom", "current/element", "current/lvl", "next", "next/chakra",
     "next/chakra/light", "next/chakra/border", "next/noom", "next/element", "next/lvl"},
    {{"current", 7, {}}, {"next", 7, {}}}};
const AssetRegistry::Declaration rayArt{"TransformRayAsset", {"inner"}};
const AssetRegistry::Declaration streakArt{"TransformRaySmallAsset"};
const AssetRegistry::Declaration petalArt{"PetalAsset"};
const AssetRegistry::Declaration homeArt{"HomeButtonAsset"};
// The place in the list is the form number, and the sign names must agree with
// NOOM_SIGN_INIT_LIST: form 2 has count 4 and so sign0 to sign3, form 3 has count 1 and so a plain
// sign.
const AssetRegistry::Declaration formArt[] = {
    {"NoomTransform0Asset"},
    {"NoomTransform1Asset", {"sign0", "sign1", "sign2"}},
    {"NoomTransform2Asset", {"sign0", "sign1", "sign2", "sign3"}},
    {"NoomTransform3Asset", {"sign"}},
    {"NoomTransform4Asset", {"sign0", "sign1"}},
    {"NoomTransform5Asset", {"sign0", "sign1", "sign2"}}};
const AssetRegistry::Declaration lightArt[] = {{"Noom0LightAsset"}, {"Noom1LightAsset"}, {"Noom2LightAsset"},
                                               {"Noom3LightAsset"}, {"Noom4LightAsset"}, {"Noom5LightAsset"}};

constexpr double SCREEN_WIDTH = 0.9;  // of the screen width
constexpr double HOME_WIDTH = 0.15;
constexpr double HOME_MARGIN = 5;  // design units from the right and bottom edges
constexpr double FADE_IN = 0.4;
constexpr double FILL_DELAY = 0.5;
constexpr double FILL_BASE = 0.3;  // seconds added to the fill's run
constexpr int FILL_EDGE = 50;      // the fill's width at a state's start, and what it lacks at its end
constexpr double HOME_FADE = 0.5;
constexpr double CHAKRA_AFTER_FILL = 0.5;
constexpr double RAY_AFTER_FILL = 1.5;
constexpr double RAY_TO_TRANSFORMATION = 2;
constexpr double FORM_LEAVES = 2.7;  // after the transformation
// Comes 0.1 s before the leaving form has faded (2.7 + 0.3 = 3.0), so the releaseForm inside fill
// finds it still tweening and leaves it to its onComplete.
constexpr double FILL_AGAIN = 2.9;
constexpr double HOME_AFTER_LAST = 3;
constexpr double STRONGER_AFTER_LAST = 2.7;
constexpr double RELEASE_FORM = 0.5;  // after closing
constexpr double GAUGE_MUSIC = 0.15;
constexpr double MENU_MUSIC = 0.5;
// Kept apart from the effects' channel, as stopGaugeSound stops this channel at the moment chakra
// starts its own sound.
constexpr int GAUGE_CHANNEL = 6;
constexpr int EFFECT_CHANNEL = 5;
constexpr double PETAL_LIFE = 0.5;
constexpr int CHAKRA_PETALS = 20;
constexpr int FORM_PETALS = 40;
constexpr int STREAKS = 10;
constexpr int STREAK_REPEATS = 3;
// At 0.05 s each the repeats last 2.5 s after a 0.4 s delay, longer than the ray, which goes about
// 2.5 s after playRay; releaseRay therefore has to kill the inner tween itself.
constexpr int PULSE_REPEATS = 50;

// Finds a direct child by name, so deeper ones take nested calls. A null parent, a missing child
// or one of another type gives null, which lets the calls nest without checks between them.
template <class T = MovieClip>
std::shared_ptr<T> part(const DisplayObject* parent, std::string_view name) {
    const auto* container = parent ? parent->asContainer() : nullptr;
    return container ? std::dynamic_pointer_cast<T>(container->getChildByName(name)) : nullptr;
}

void setAlpha(const std::shared_ptr<DisplayObject>& object, double alpha) {
    if (object) object->setAlpha(alpha);
}

void setText(const DisplayObject* emblem, std::string_view name, const std::string& text) {
    if (auto field = part<TextField>(emblem, name)) field->setText(text);
}

// The state may go up to _index + 1, which is 6 at the last form, so LEVEL needs at least seven
// entries.
int threshold(int state) { return NoomManager::LEVEL[static_cast<std::size_t>(state)]; }

Particle::Settings petalBurst(double x, double halfX, double y, double halfY) {
    Particle::Settings settings;
    settings.xRange = Particle::Range(x - halfX, x + halfX);
    settings.yRange = Particle::Range(y - halfY, y + halfY);
    settings.powerRange = {5 * Root::SCALE, 8 * Root::SCALE};
    settings.update = &NoomGaugeComponent::updateParticle;
    return settings;
}

}  // namespace

// Searches from the highest threshold down and stops at the first one not above o2: with
// thresholds of, say, 0, 10 and 20, a level of 15 gives state 1. A level below them all leaves
// state 0.
int NoomGaugeComponent::stateOf(int o2) {
    int state = 0;
    for (int i = static_cast<int>(NoomManager::LEVEL.size()) - 1; i >= 0; --i) {
        if (threshold(i) <= o2) {
            state = i;
            break;
        }
    }
    // No seventh form: a level past the last threshold still shows the sixth.
    return std::min(state, LAST_FORM);
}

int NoomGaugeComponent::span() {
    const auto current = part(_screen.get(), "current");
    const auto next = part(_screen.get(), "next");
    return current && next ? static_cast<int>(next->x() - current->x()) : 0;
}

int NoomGaugeComponent::fillWidth(int o2) {
    const int s = span();
    const int start = threshold(_index);
    const int end = threshold(_index + 1);
    if (o2 >= end) return s;
    const int level = std::max(o2, start);
    return static_cast<int>(FILL_EDGE + (s - 2.0 * FILL_EDGE) * (level - start) / (end - start));
}

void NoomGaugeComponent::show(int lastO2) {
    if (_screen) return;
    // What a screen closed a moment ago still shows goes now.
    Tween::killTweensOf(Callback::of<&NoomGaugeComponent::releaseForm>());
    // Killed above and run by hand here: left pending, the call would come later and release the
    // form that fill is about to make.
    releaseForm();
    _screen = AssetLibrary::instance().createAs<MovieClip>("NoomGaugeAsset");
    if (!_screen) return;
    Root::scaleW(*_screen, SCREEN_WIDTH);
    Root::centerOnXY(*_screen);
    MenuLayer::addChild(_screen);
    _lastO2 = lastO2;
    _transformations = 0;

    if (auto clip = AssetLibrary::instance().createAs<MovieClip>("HomeButtonAsset")) {
        Root::scaleW(*clip, HOME_WIDTH);
        Root::margin(*clip, HOME_MARGIN, HOME_MARGIN, true, true);
        clip->setAlpha(0);  // cannot be pressed until it has faded in
        MenuLayer::addChild(clip);
        _homeBtn = Button::make(clip);
        _homeBtn->setOnDown(Callback::of<&NoomGaugeComponent::hide>());
    }

    const int w = static_cast<int>(40 * Root::SCALE);
    const int h = static_cast<int>(30 * Root::SCALE);
    _petal = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
    if (const auto petal = AssetLibrary::instance().create("PetalAsset"))
        _petal->draw(*petal, Matrix::fromTransform(0, 0, Root::SCALE, Root::SCALE, 0));

    _changeNoom = false;
    if (auto text = part<TextField>(_screen.get(), "changeTxt")) text->setText("");
    Tween::from(_screen, FADE_IN, TweenVars().set("alpha", 0).ease(Ease::linear));
    fill();
    SoundManager::instance().setMusicVolume(GAUGE_MUSIC);
    ScreenLog::opened("noomGauge");
}

// Puts both emblems and the gauge at _lastO2. Moving _lastO2 to the next threshold and calling
// this again is what takes _index one state on.
void NoomGaugeComponent::setEmblems() {
    _index = stateOf(_lastO2);
    const auto current = part(_screen.get(), "current");
    const auto next = part(_screen.get(), "next");
    if (!current || !next) return;
    current->gotoAndStop(_index + 1);
    next->gotoAndStop(_index + 2);
    setAlpha(part(part(current.get(), "chakra").get(), "light"), 0);
    const auto nextChakra = part(next.get(), "chakra");
    setAlpha(part(nextChakra.get(), "light"), 0);
    // The ring shows once the state is reached.
    setAlpha(part(nextChakra.get(), "border"), 0);
    setAlpha(part(next.get(), "noom"), 0);
    if (const auto fluide = part(part(_screen.get(), "gauge").get(), "fluide"))
        fluide->setWidth(fillWidth(_lastO2));
    setText(current.get(), "element", std::string(STATE_LIST[_index]));
    setText(current.get(), "lvl", "lvl " + std::to_string(threshold(_index)));
    setText(next.get(), "element", std::string(STATE_LIST[_index + 1]));
    setText(next.get(), "lvl", "lvl " + std::to_string(threshold(_index + 1)));
}

// Plays one run of the gauge, no further than the next threshold; a level several thresholds ahead
// takes one run for each.
void NoomGaugeComponent::fill() {
    if (!_screen) return;
    setEmblems();
    const int target = fillWidth(Player::o2level);
    const int start = fillWidth(_lastO2);
    const int s = std::max(span(), 1);
    // The time grows with the distance: with a span of 500, going from 50 to 500 takes 0.3 + 450 /
    // 500 = 1.2 s.
    const double duration = FILL_BASE + static_cast<double>(target - start) / s;
    if (const auto fluide = part(part(_screen.get(), "gauge").get(), "fluide")) {
        Tween::to(fluide, duration,
                  TweenVars().set("width", target).delay(FILL_DELAY).ease(Ease::linear));
    }
    SoundManager::instance().playFXWithDelay(FILL_DELAY, ESound::NOOM_GAUGE, GAUGE_CHANNEL, false, 1.8);
    Tween::delayedCall(duration + FILL_DELAY, Callback::of<&NoomGaugeComponent::stopGaugeSound>());

    const int next = threshold(_index + 1);
    // The last form has nothing to turn into, so _index 5 takes the other branch even when the
    // gauge is full.
    if (Player::o2level >= next && _index < LAST_FORM) {
        Tween::delayedCall(duration + CHAKRA_AFTER_FILL, Callback::of<&NoomGaugeComponent::chakra>());
        Tween::delayedCall(duration + RAY_AFTER_FILL, Callback::of<&NoomGaugeComponent::playRay>());
        // Moved on at once, while _index keeps the old state until setEmblems runs in
        // transformation; chakra and transformation rely on that and read _index + 1.
        _lastO2 = next;
        _changeNoom = true;
    } else {
        Tween::delayedCall(duration + FILL_DELAY, Callback::of<&NoomGaugeComponent::askHints>());
        showHome(duration + FILL_DELAY);
    }
    // Made ahead but not yet displayed: playRay adds this form and its light when their turn
    // comes.
    makeForm(_index);
}

void NoomGaugeComponent::stopGaugeSound() { SoundManager::instance().stopSound(GAUGE_CHANNEL); }

// Replaces both the form and its light. _scale comes from the light and grows with the form: the
// factor is 1 for form 0, 1.2 for form 3 and 1.33 for form 5. If either piece of art is missing
// _scale keeps its earlier value, and playRay and transformation check both pointers before use.
void NoomGaugeComponent::makeForm(int form) {
    releaseForm();
    _noom = AssetLibrary::instance().create(NOOM_LIST[static_cast<std::size_t>(form)]);
    _light = AssetLibrary::instance().create(NOOM_LIGHT_LIST[static_cast<std::size_t>(form)]);
    if (!_noom || !_light) return;
    Root::scaleH(*_light, 0.5);
    _scale = _light->scaleX() * (1 + form / 15.0);
}

// _changeNoom stays true from the first threshold crossed until the next show, so after the last
// fill it tells whether this screen reached a new state.
void NoomGaugeComponent::askHints() {
    // "thanks" is asked right after: seen before means it will not show again.
    if (_changeNoom && !Tutorial::isValid("thanks")) askStronger();
    Tutorial::showHint("thanks", false, false, false, true);
}

void NoomGaugeComponent::askStronger() { Tutorial::showHint("stronger", false, false, false, true); }

void NoomGaugeComponent::showHome(double delay) {
    if (_homeBtn && _homeBtn->clip())
        Tween::to(_homeBtn->clip(), HOME_FADE, TweenVars().set("alpha", 1).delay(delay));
}

void NoomGaugeComponent::chakra() {
    const auto next = part(_screen.get(), "next");
    if (!next) return;
    SoundManager::instance().playFX(ESound::CHAKRA, EFFECT_CHANNEL, false, 0.8);
    if (const auto c = part(next.get(), "chakra")) {
        Tween::to(c, 0.4, TweenVars().set("scaleX", 1.3).set("scaleY", 1.3).ease(Ease::sineOut).repeat(1).yoyo(true));
        Tween::to(c, 0.4, TweenVars().set("rotation", 360).ease(Ease::linear).repeat(1));
        if (const auto light = part(c.get(), "light"))
            Tween::to(light, 0.4, TweenVars().set("alpha", 1).ease(Ease::sineOut).repeat(1).yoyo(true));
        if (const auto border = part(c.get(), "border"))
            Tween::to(border, 0.3, TweenVars().set("alpha", 1).delay(0.6));
    }

    // The petals burst where the emblem is seen: the screen stands one screen height up.
    const double s = _screen->scaleX();
    Tween::delayedCall(0.2, Callback::of<&NoomGaugeComponent::burstPetals>(),
                       {next->x() * s + _screen->x(), next->y() * s + _screen->y() + Root::HEIGHT, 60 * s});

    if (const auto text = part<TextField>(_screen.get(), "changeTxt")) {
        const std::string state(STATE_LIST[static_cast<std::size_t>(_index + 1)]);
        text->setText("NOOM HAS REACHED THE " + state + " STATE!");
        // A from tween made while one is running would take the half-grown size and shifted place
        // as the resting ones.
        if (!Tween::isTweenOf(text)) {
            text->setScaleX(1);
            text->setScaleY(1);
            // Scaling from the top left corner, 1.3 adds 0.3 of the width, and half of that on
            // each side keeps the centre still: a text 200 wide starts 30 to the left.
            const double grow = 0.3 / 2;
            Tween::from(text, 0.3,
                        TweenVars()
                            .set("scaleX", 1.3)
                            .set("scaleY", 1.3)
                            .set("x", text->x() - text->width() * grow)
                            .set("y", text->y() - text->height() * grow)
                            .ease(Ease::linear));
        }
    }

    if (const auto noom = part(next.get(), "noom")) {
        // setEmblems left this at 0, and a from tween ends at the present value, so it has to be 1
        // before the tween is made.
        noom->setAlpha(1);
        Tween::from(noom, 0.4,
                    TweenVars()
                        .set("alpha", 0)
                        .set("scaleX", noom->scaleX() * 1.5)
                        .set("scaleY", noom->scaleY() * 1.5)
                        .delay(0.4)
                        .ease(Ease::sineOut));
    }
}

void NoomGaugeComponent::burstPetals(double x, double y, double half) {
    Particle::create(_petal, CHAKRA_PETALS, PETAL_LIFE, petalBurst(x, half, y, half));
}

void NoomGaugeComponent::playRay() {
    if (!_screen || !_noom || !_light) return;
    const double w = Root::WIDTH;
    const double h = Root::HEIGHT;
    _light->setScaleX(_scale);
    _light->setScaleY(_scale);
    Root::position(*_light, 0.5, 0.5);
    Root::addChild(_light);
    _noom->setScaleX(_scale);
    _noom->setScaleY(_scale);
    Root::position(*_noom, 0.5, 0.5);
    MenuLayer::addChild(_noom);
    const double formWidth = _noom->width();
    Tween::from(_noom, 0.4, TweenVars().set("x", w + formWidth / 2).ease(Ease::sineOut));
    // The layer stands one screen height up, so y 0 puts the gauge just below the view; endOfForm
    // brings it back.
    Tween::to(_screen, 0.3, TweenVars().set("y", 0));

    Tween::from(_light, 0.3, TweenVars().set("alpha", 0).delay(0.4));
    Tween::to(_noom, 0.3, TweenVars().set("alpha", 0).delay(0.4));

    releaseRay();
    _ray = AssetLibrary::instance().createAs<MovieClip>("TransformRayAsset");
    if (_ray) {
        _ray->setWidth(formWidth);
        _ray->setHeight(h);
        _ray->setX(w / 2);
        _ray->setY(0);
        Root::addChild(_ray);
        Tween::from(_ray, 0.2, TweenVars().set("width", 0).delay(0.4));
        if (const auto inner = part(_ray.get(), "inner"))
            Tween::to(inner, 0.05, TweenVars().set("scaleX", 0.8).repeat(PULSE_REPEATS).delay(0.4));
    }
    SoundManager::instance().playFXWithDelay(0.4, ESound::NOOM_RAY, EFFECT_CHANNEL);

    // One picture for the ten streaks.
    std::shared_ptr<BitmapData> streak;
    if (const auto art = AssetLibrary::instance().create("TransformRaySmallAsset"))
        streak = Root::convertToBmp(art)->bitmapData();
    for (int k = 0; streak && k < STREAKS; ++k) {
        auto bitmap = std::make_shared<Bitmap>(streak, true);
        bitmap->setX(w / 2 - formWidth / 2 + formWidth * k / STREAKS);
        bitmap->setY(h);
        Root::addChild(bitmap);
        // The completion argument holds the bitmap, so each streak is removed by its own tween and
        // no member has to track it.
        Tween::to(bitmap, 0.4,
                  TweenVars()
                      .set("y", -bitmap->height())
                      .ease(Ease::sineIn)
                      .delay(0.3 + MathUtils::random() * 0.5)
                      .repeat(STREAK_REPEATS)
                      .onComplete(Callback::of<&NoomGaugeComponent::releaseStreak>(), {bitmap}));
    }
    Tween::delayedCall(RAY_TO_TRANSFORMATION, Callback::of<&NoomGaugeComponent::transformation>());
}

// Swaps the old form for the next one and decides how the chain goes on. The uses of _index + 1
// here have to come before the closing setEmblems, which moves _index up.
void NoomGaugeComponent::transformation() {
    if (!_screen) return;
    const int form = std::min(_index + 1, LAST_FORM);
    // makeForm overwrites _scale with the new form's own; the old value is put back so that the
    // new form appears at the scale of the one it replaces.
    const double scale = _scale;
    SoundManager::instance().playFX(ESound::NOOM_LEVELUP, EFFECT_CHANNEL);
    makeForm(form);
    _scale = scale;
    if (!_noom || !_light) return;
    ++_transformations;
    for (const auto& object : {_light, _noom}) {
        object->setScaleX(_scale);
        object->setScaleY(_scale);
        Root::position(*object, 0.5, 0.5);
    }
    Root::addChild(_light);
    MenuLayer::addChild(_noom);
    enterSigns(form);

    Tween::to(_light, 0.3, TweenVars().set("alpha", 0));
    Tween::from(_noom, 0.3, TweenVars().set("alpha", 0));
    const double formWidth = _noom->width();
    if (_ray) {
        Tween::killTweensOf(_ray);
        // The widening ends at 0.4 s and the fade at 0.2 + 0.3 = 0.5 s, so the ray is released
        // after both.
        Tween::to(_ray, 0.4, TweenVars().set("width", formWidth * 2));
        Tween::to(_ray, 0.3,
                  TweenVars().set("alpha", 0).delay(0.2).onComplete(Callback::of<&NoomGaugeComponent::releaseRay>()));
    }
    Particle::create(_petal, FORM_PETALS, PETAL_LIFE,
                     petalBurst(_noom->x(), formWidth / 2, Root::HEIGHT / 2.0, formWidth / 2));

    const int reached = threshold(_index + 1);
    // Exactly on the threshold there is nothing left to fill, so the hint and the home button are
    // scheduled here; otherwise that falls to a later step of the chain.
    if (Player::o2level == reached) {
        Tween::delayedCall(STRONGER_AFTER_LAST, Callback::of<&NoomGaugeComponent::askStronger>());
        showHome(HOME_AFTER_LAST);
    } else {
        Tween::delayedCall(FILL_AGAIN, Callback::of<&NoomGaugeComponent::fill>());
    }
    Tween::delayedCall(FORM_LEAVES, Callback::of<&NoomGaugeComponent::endOfForm>());
    // Done while the gauge is out of view: _lastO2 already equals the new threshold, so the
    // emblems move one state on and the fill drops back to 50.
    setEmblems();
}

void NoomGaugeComponent::endOfForm() {
    if (!_screen) return;
    if (_noom) {
        // The tween holds the form as its argument, so the object stays alive when makeForm
        // replaces _noom during the fade.
        Tween::to(_noom, 0.3,
                  TweenVars()
                      .set("alpha", 0)
                      .set("y", _noom->y() - _noom->height())
                      .onComplete(Callback::of<&NoomGaugeComponent::releaseObject>(), {_noom}));
    }
    // Centred, then one floor up: a height of 800 and a screen 200 high give 300 - 800 = -500.
    const double centre = (Root::HEIGHT - _screen->height()) / 2.0 - Root::HEIGHT;
    Tween::to(_screen, 0.3, TweenVars().set("y", centre));
}

// Works on the form in _noom, so makeForm has to come first. The signs enter one after another:
// the four of form 2 start at 0.4, 0.6, 0.8 and 1.0 s, and the last is in place at 1.3 s, before
// the form leaves at 2.7 s.
void NoomGaugeComponent::enterSigns(int form) {
    const SignEntrance& entrance = NOOM_SIGN_INIT_LIST[static_cast<std::size_t>(form)];
    for (int k = 0; k < entrance.count; ++k) {
        const std::string name = entrance.count == 1 ? "sign" : "sign" + std::to_string(k);
        const auto sign = part<DisplayObject>(_noom.get(), name);
        if (!sign) continue;
        TweenVars vars;
        if (entrance.rotation != 0) vars.set("rotation", entrance.rotation);
        vars.set("alpha", 0).set("scaleX", entrance.scale).set("scaleY", entrance.scale);
        Tween::from(sign, 0.3, vars.delay(0.4 + 0.2 * k).ease(Ease::sineOut));
    }
}

// Lists the delayed steps that act on an open screen; a new one must be added here or it can fire
// after closing. releaseForm is left out because hide schedules it for afterwards and reset kills
// it itself.
void NoomGaugeComponent::cancelPending() {
    for (const Callback& pending :
         {Callback::of<&NoomGaugeComponent::fill>(), Callback::of<&NoomGaugeComponent::chakra>(),
          Callback::of<&NoomGaugeComponent::playRay>(), Callback::of<&NoomGaugeComponent::transformation>(),
          Callback::of<&NoomGaugeComponent::endOfForm>(), Callback::of<&NoomGaugeComponent::askHints>(),
          Callback::of<&NoomGaugeComponent::askStronger>(), Callback::of<&NoomGaugeComponent::burstPetals>(),
          Callback::of<&NoomGaugeComponent::stopGaugeSound>()})
        Tween::killTweensOf(pending);
}

void NoomGaugeComponent::reset() {
    cancelPending();
    Tween::killTweensOf(Callback::of<&NoomGaugeComponent::releaseForm>());
    releaseRay();
    if (_homeBtn) {
        Root::deleteObject(_homeBtn->clip());
        _homeBtn->reset();
    }
    _homeBtn.reset();
    Root::deleteObject(_screen);
    _screen.reset();
    // The list holds copies of the pointers, so the members need their own reset below. Killing
    // the tweens also drops the leaving fade's onComplete, which is why the form is deleted here
    // directly.
    for (const auto& object : {_noom, _light}) {
        Tween::killTweensOf(object);
        Root::deleteObject(object);
    }
    _noom.reset();
    _light.reset();
    _petal.reset();
}

// The form and its light outlive the screen by RELEASE_FORM seconds, unless show is called within
// that time and releases them sooner.
void NoomGaugeComponent::hide() {
    if (!_screen) return;
    SoundManager::instance().playFX(ESound::BUTTON, EFFECT_CHANNEL, false, 1.3);
    cancelPending();
    MenuLayer::goDown();
    if (_homeBtn) {
        Root::deleteObject(_homeBtn->clip());
        _homeBtn->reset();
        _homeBtn.reset();
    }
    _screen.reset();  // the layer going down releases it
    Tween::delayedCall(RELEASE_FORM, Callback::of<&NoomGaugeComponent::releaseForm>());
    SoundManager::instance().setMusicVolume(MENU_MUSIC);
}

void NoomGaugeComponent::releaseRay() {
    if (!_ray) return;
    if (const auto inner = part(_ray.get(), "inner")) Tween::killTweensOf(inner);
    Tween::killTweensOf(_ray);
    Root::deleteObject(_ray);
    _ray.reset();
}

void NoomGaugeComponent::releaseStreak(std::shared_ptr<DisplayObject> streak) { Root::deleteObject(streak); }

void NoomGaugeComponent::releaseObject(std::shared_ptr<DisplayObject> object) { Root::deleteObject(object); }

// The light has no onComplete to release it, so its tweens are killed and it is deleted at once,
// whatever it was doing.
void NoomGaugeComponent::releaseForm() {
    // A form still fading out is released by its own fade.
    if (_noom && !Tween::isTweenOf(_noom)) Root::deleteObject(_noom);
    if (_light) {
        Tween::killTweensOf(_light);
        Root::deleteObject(_light);
    }
    _noom.reset();
    _light.reset();
}

// Moves by the present speed first and only then adds to speed.x, so the petals bend more and more
// towards larger x as they turn.
void NoomGaugeComponent::updateParticle(Particle& p) {
    const double t = Root::TIMELAP_SCALE;
    p.setX(p.x() + p.speed.x * t);
    p.setY(p.y() + p.speed.y * t);
    p.speed.x += 0.1 * t;
    p.setRotation(p.rotation() + 10 * t);
    p.fade();
}

}  // namespace tivela
