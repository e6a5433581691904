/*
 * Runs the playing part of a run: it takes touches, keys and pad loss, moves the world one tick at
 * a time and passes the result to missions, sounds and statistics. init() puts the managers in
 * their starting state and attaches the input, update() then steps the hero and all that follows
 * him, and close() undoes both and records how the run ended. Two flags hold the ticks back:
 * _pause for the pause screen and the continue offer, _softPause for hints. The controls are only
 * pictures, since touches are read from areas of the stage. _endCause is kept current along the
 * way and read once, in close().
 */
#include "state/list/IngameStat.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "collision/CollisionManager.hpp"
#include "components/MissionPanel.hpp"
#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "enums/EBiom.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Particle.hpp"
#include "game/SkyBgManager.hpp"
#include "game/Sparkle.hpp"
#include "game/animals/Animal.hpp"
#include "game/MissionManager.hpp"
#include "game/Tricks.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/BoostManager.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/CloudManager.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/NoomManager.hpp"
#include "game/managers/ObstacleManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "platform/InputEvent.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/BitmapText.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Recorded.hpp"
#include "tools/SoundManager.hpp"
#include "tools/ad_utils/Ads.hpp"
#include "tools/PadControls.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

// The child names declared here are the ones looked up later: drawControl() writes its caption
// into "label0", and buildControls() takes "label" out of the counter's plate.
const AssetRegistry::Declaration buttonArt{"CommonButtonAsset", {"label0"}, {{"", 1, {"up"}}}};
const AssetRegistry::Declaration pauseArt{"PauseButtonAsset"};
const AssetRegistry::Declaration counterArt{"Counter", {"label"}};

constexpr double BUTTON_WIDTH = 0.15;  // of the screen width
constexpr double BUTTON_MARGIN = 5;    // design units from the bottom and the side
constexpr double PAUSE_WIDTH = 0.04;   // of the screen width
constexpr double PAUSE_MARGIN = 1;     // design units from the top and the right
constexpr double COUNTER_TOP = 5;      // design units
constexpr double SLIDE_SECONDS = 0.5;

constexpr double METRE = 100;  // design units
// The sign is what Tricks::startRotation() receives from onArrowDown(): left turns with 1, right
// with -1.
constexpr int BACK_FLIP = 1;
constexpr int FRONT_FLIP = -1;
constexpr double UNDERGROUND = 0.4;     // of the screen height above the lower border
// Heights are y values that grow downwards, so a climb makes y more negative. This mark lies 1000
// design units above SPACE_HEIGHT, so the space sound starts before the "reach space" mission is
// reported.
constexpr double SPACE_REACHED = -9000;  // design units

// Volumes by height.
constexpr int SPACE_CHANNEL = 7;
constexpr int WIND_CHANNEL = 9;
constexpr double VOLUME_HEIGHT = 600;  // design units: music full, wind silent
constexpr double SPACE_HEIGHT = -8000;  // design units
// Unlike the heights around it, this one is not multiplied by Root::SCALE where it is used, so the
// fade covers the same number of pixels at any scale.
constexpr double SPACE_FADE = 1000;     // pixels above the space height
constexpr double WIND_VOLUME = 0.3;
constexpr double SKY_VOLUME = 1.4;
constexpr double TEMPLE_WIND_VOLUME = 0.09;
constexpr double SPACE_VOLUME = 0.7;

constexpr double HINTS_DELAY = 0.1;  // seconds after the run starts
// Ties a mission to the hint shown when a run starts while the player has that mission; noom is
// handed on unchanged as the last argument of Tutorial::showHint().
struct RunStartHint {
    int mission;
    std::string_view id;
    bool noom;
};
constexpr RunStartHint RUN_START_HINTS[] = {
    {MissionList::C_SEED, "seedsMission", true},       {MissionList::C_U_CHEST, "fareEggs", true},
    {MissionList::T_MAGNET_SURF, "formMix", false},    {MissionList::T_SMS, "ultimate", false},
    {MissionList::C_GREEN_MERKABA, "greenMerkaba", true}, {MissionList::C_RED_MERKABA, "redMerkaba", true},
};

double unit(double v) { return std::clamp(v, 0.0, 1.0); }

// A control drawn once at the size it is shown: `widthPart` of the screen width.
std::shared_ptr<Bitmap> drawControl(std::string_view className, double widthPart,
                                    std::string_view label = {}) {
    // Missing art gives an empty bitmap rather than null, so the callers can name, place and tween
    // the result without a test.
    std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create(className);
    if (!art) return std::make_shared<Bitmap>();
    if (auto* clip = dynamic_cast<MovieClip*>(art.get())) clip->gotoAndStop("up");
    if (auto* container = art->asContainer(); container && !label.empty()) {
        if (auto field = std::dynamic_pointer_cast<TextField>(container->getChildByName("label0")))
            field->setText(label);
    }
    Root::scaleW(*art, widthPart);
    return Root::convertToBmp(art, false);
}

// The tween starts at `from` and ends at the value the property holds now, so the control must be
// at its resting place when this is called.
void slideFrom(const std::shared_ptr<DisplayObject>& control, std::string_view property, double from) {
    control->setVisible(true);
    Tween::from(control, SLIDE_SECONDS, TweenVars().set(property, from).ease(Ease::sineOut));
}

}  // namespace

// The UNPAUSE listener lives as long as the object, unlike the input listeners, which
// listenInput() attaches for the length of a run. The destructor must remove it, because the
// callback holds this object's address.
IngameStat::IngameStat() {
    buildControls();
    _continuePanel = std::make_unique<ContinueComponent>();
    _continuePanel->setOnClose(Callback::of<&IngameStat::onContinueClosed>(this));
    _pauseComponent = std::make_unique<PauseComponent>();
    EventManager::addListener(EEvent::UNPAUSE, Callback::of<&IngameStat::pause>(this));
}

IngameStat::~IngameStat() {
    EventManager::removeListener(EEvent::UNPAUSE, Callback::of<&IngameStat::pause>(this));
    PadControls::setRun({});  // a game closed mid-run
}

void IngameStat::buildControls() {
    _jumpBtn = drawControl("CommonButtonAsset", BUTTON_WIDTH, "jump");
    _jumpBtn->setName(std::string(JUMP_BUTTON));
    Root::margin(*_jumpBtn, BUTTON_MARGIN, BUTTON_MARGIN, true, true);
    _grapleBtn = drawControl("CommonButtonAsset", BUTTON_WIDTH, "grip");
    _grapleBtn->setName(std::string(GRIP_BUTTON));
    Root::margin(*_grapleBtn, BUTTON_MARGIN, BUTTON_MARGIN, false, true);
    _pauseBtn = drawControl("PauseButtonAsset", PAUSE_WIDTH);
    _pauseBtn->setName(std::string(PAUSE_BUTTON));
    Root::margin(*_pauseBtn, PAUSE_MARGIN, PAUSE_MARGIN, true, false);

    // The plate is drawn once; the metres are a row of glyphs drawn once.
    _counter = std::make_shared<Sprite>();
    _counter->setName(std::string(COUNTER));
    // The text field is taken out of the plate before the plate becomes a bitmap; otherwise its
    // initial text would be drawn into the picture beneath the changing metres.
    std::shared_ptr<TextField> field;
    if (std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create("Counter")) {
        if (auto* container = art->asContainer()) {
            field = std::dynamic_pointer_cast<TextField>(container->getChildByName("label"));
            if (field) container->removeChild(field.get());
        }
        _counter->addChild(Root::convertToBmp(art));
    }
    // Without the art or its label an empty field stands in, so _counterText is still made and
    // showMetres() needs no check.
    if (!field) field = std::make_shared<TextField>();
    // Outside its old parent the field sits beside a plate already drawn at screen size, so its
    // design-unit position and its scale both have to take Root::SCALE themselves.
    field->setX(field->x() * Root::SCALE);
    field->setY(field->y() * Root::SCALE);
    field->setScaleX(Root::SCALE);
    field->setScaleY(Root::SCALE);
    _counter->addChild(field);
    _counterText = BitmapText::convert(field);
    Root::centerOnX(*_counter);
    _counter->setY(COUNTER_TOP * Root::SCALE);

    // Mouse handling is off because onTouchBegin() works from stage coordinates; the pictures stay
    // hidden until slideIn() shows them.
    for (DisplayObject* control : controls()) {
        control->disableMouse();
        control->setVisible(false);
    }
    // Only these two are added for good. The jump and grip buttons are added in init() on each
    // run, since fadeControl() may have taken them off the stage.
    Root::addChild(_pauseBtn);
    Root::addChild(_counter);
}

// The pointers are borrowed from the members that own them and serve the loops that treat the four
// controls alike.
std::array<DisplayObject*, 4> IngameStat::controls() const {
    return {_counter.get(), _pauseBtn.get(), _jumpBtn.get(), _grapleBtn.get()};
}

// Prepares a run. Only a dead hero is put back to the start with new rocks and no distance; a
// living one goes on from where he stands, with pixelDistance kept.
void IngameStat::init() {
    GAnalytics::trackView("ingame");
    slideIn();

    Hero& hero = Hero::instance();
    if (hero.isDead()) {
        RockManager::instance().reset();
        RunParam::pixelDistance = 0;
        hero.init();
    }
    _lastDistance = 0;
    showMetres(_lastDistance);
    // Read after hero.init(), which may move him; an older value would make the first advance()
    // count that move as distance run.
    _lastHeroX = hero.x();
    Recorded::init(hero.x(), Player::tutorial());

    Tricks::reset();
    CoinManager::instance().reset();
    BoostManager::instance().reset();
    ObstacleManager::instance().reset();
    GameCamera::instance().setTarget(hero.clip());
    Benny::instance().reset();
    ChestManager::instance().reset();
    Animal::resetAll();
    BackgroundManager::instance().pushBGToFront();
    MissionPanel::instance().putToFront();
    // Added after the background and the mission panel have been brought to the front, so that the
    // buttons lie above them.
    Root::addChild(_jumpBtn);
    Root::addChild(_grapleBtn);

    SoundManager::instance().playFX(ESound::WIND, WIND_CHANNEL, true, 0, true);
    CoinManager::instance().setActivated(true);
    listenInput(true);
    _continuePanel->enable();
    _pause = false;
    _softPause = false;
    _keyPressed = 0;
    _jumpId = _gripId = NO_TOUCH;
    // Close() cancels this call by the same callback, so a run that ends within the delay shows no
    // hints over the next screen.
    Tween::delayedCall(HINTS_DELAY, Callback::of<&IngameStat::startHints>(this));
    // Quitting is the assumed cause until update(), offerContinue() or pause() sets another, so a
    // run left by a plain state switch is recorded as a quit.
    _endCause = RunStats::QUIT;
    RunStats::begin();
    RunStats::current.startDistance = RunParam::distance;
    RunStats::current.timeBonus = Benny::instance().bonus();
    Tricks::resetRunFlips();
}

void IngameStat::slideIn() {
    // At rest first, whatever the last run's slide-in left.
    for (DisplayObject* control : controls()) Tween::killTweensOf(control, true);
    // Each control enters from one full width or height outside its resting place, moving towards
    // the screen's middle. A jump button resting at x 800 with a width of 100 starts at 900 and
    // slides back to 800. If a running slide were cut off halfway, its halfway point would become
    // the new resting place, hence the completed tweens above.
    slideFrom(_pauseBtn, "y", _pauseBtn->y() - _pauseBtn->height());
    slideFrom(_counter, "y", _counter->y() - _counter->height());
    slideFrom(_jumpBtn, "x", _jumpBtn->x() + _jumpBtn->width());
    slideFrom(_grapleBtn, "x", _grapleBtn->x() - _grapleBtn->width());
}

void IngameStat::startHints() {
    const MissionManager& missions = MissionManager::instance();
    for (const RunStartHint& hint : RUN_START_HINTS)
        if (missions.hasMission(hint.mission)) Tutorial::showHint(hint.id, false, false, false, hint.noom);
}

// One tick. The hero moves before the camera, the join line and the managers, so they work with
// his new position; distance, missions and volumes come last and read the finished tick.
void IngameStat::update() {
    if (_pause || _softPause) return;
    Hero& hero = Hero::instance();
    // Before the test for lost: one long tick may carry him past both borders.
    if (hero.isAlmostDead() && Player::seed > 0) {
        // Reached only with a seed in hand. Without one an almost dead hero keeps being simulated
        // until isDead() ends the run below.
        offerContinue();
        return;
    }
    if (hero.isDead()) {
        _endCause = RunStats::LOST;
        StatesManager::instance().setState(EStates::END);
        return;
    }

    hero.update();
    Recorded::trackPos(hero.x(), hero.y());
    if (DebugParam::recorded) Recorded::setPos(hero);
    GameCamera::instance().update();
    hero.updateJoinLine();
    SkyBgManager::update();
    RockManager::instance().update();
    ObstacleManager::instance().update();
    Benny::instance().update();
    CoinManager::instance().update();
    NoomManager::update();
    BoostManager::instance().update();
    ChestManager::instance().update();
    CloudManager::instance().update();
    Animal::updateAll();
    Tricks::update();
    Sparkle::updateAll();
    CollisionManager::instance().update();
    ++RunStats::current.ticks;

    // Speed grows a little on every tick that is played, so time spent under a pause or a hint
    // does not make the run faster.
    RunParam::speed += SPEED_GROWTH * Root::SCALE * Root::TIMELAP_SCALE;
    const int d = advance();
    // The glyphs are rewritten only when the whole number of metres changes, not on every tick.
    if (RunParam::distance != _lastDistance) {
        _lastDistance = RunParam::distance;
        showMetres(_lastDistance);
    }
    countMissions(d);
    setVolumes();
}

// Returns the tick's progress as zero or a negative number, which is the form countMissions()
// passes on. Going from x 100 to 112.7 gives -12.7, cut to -12, so pixelDistance grows by 12;
// going back from 112.7 to 105 gives 0.
int IngameStat::advance() {
    const double x = Hero::instance().x();
    // Minus the whole pixels run forward: swinging back runs no distance.
    const int d = std::min(0, static_cast<int>(_lastHeroX - x));
    _lastHeroX = x;
    RunParam::pixelDistance -= d;
    // Cut down to whole metres: at a scale of 2 a metre is 200 pixels, so 1234 pixels make 6
    // metres.
    RunParam::distance = static_cast<int>(RunParam::pixelDistance / (METRE * Root::SCALE));
    return d;
}

void IngameStat::showMetres(int metres) {
    // The longest int takes 11 characters with its sign, so with " m" and the terminator 14 bytes
    // are enough.
    char text[24];
    std::snprintf(text, sizeof text, "%d m", metres);
    _counterText->setText(text);
}

// Reports one tick to the missions. Here d is advance()'s result, zero or negative; only R_NULL
// gets the run's total metres instead. Several missions can take the same stretch, for instance a
// swing above y 0 counts for both R_SWING and R_AIR.
void IngameStat::countMissions(int d) {
    using M = MissionList;
    MissionManager& missions = MissionManager::instance();
    const Hero& hero = Hero::instance();
    const Benny& benny = Benny::instance();
    const double y = hero.y();
    // A jump counts only while he is free in the air: tumbling, hanging on the line or surfing
    // rules it out.
    if (hero.inAir() && !hero.fall() && !hero.join() && !hero.onSurf()) missions.update(M::R_JUMP, d);
    missions.update(hero.onSurf() ? M::R_SURF : M::R_NO_GRIP_NO_SURF, d);
    if (hero.onSurf() && benny.magnet() && benny.shield()) missions.update(M::C_SMS, d);
    if (hero.join()) missions.update(M::R_SWING, d);
    if (y < 0) missions.update(M::R_AIR, d);
    if (hero.onRock()) missions.update(M::R_PLATFORM, d);
    // True in the lowest band over the border: with a screen height of 1000 it starts 400 pixels
    // above RockManager::BOUND.
    if (y > RockManager::BOUND - UNDERGROUND * Root::HEIGHT) missions.update(M::R_UNDERGROUND, d);
    if (y < SPACE_REACHED * Root::SCALE) missions.updateType("reach", "space");
    missions.update(M::R_NULL, RunParam::distance, false);
    // These three get the distance of every tick without a condition here, unlike the Benny pair
    // below, where one of two missions is picked.
    missions.update(M::R_NO_OBSTACLE, d);
    missions.update(M::R_NO_GRIP, d);
    missions.update(M::R_NO_CUBES, d);
    missions.update(Benny::instance().activated() ? M::R_BENNY : M::R_NO_BENNY, d);
    if (hero.fall()) missions.updateType("run", "tumble", d);
}

// Sets the volumes from the hero's height alone. Later calls replace earlier ones on the same
// channel, so the order is general, then sky temple, then space.
void IngameStat::setVolumes() {
    SoundManager& sounds = SoundManager::instance();
    const double y = Hero::instance().y();
    const int h = static_cast<int>(VOLUME_HEIGHT * Root::SCALE);
    // With h at 600, y 600 gives f 0: full music and no wind. At y 0 f is 0.2, so music is 0.6 and
    // wind 0.06. Music falls silent at y -900, where f is 0.5, and wind is full at y -2400, where
    // f is 1.
    const double f = 0.2 * (h - y) / h;
    sounds.setMusicVolume(unit(1 - 2 * f));
    sounds.changeVolume(WIND_CHANNEL, WIND_VOLUME * unit(f), true);
    if (RockManager::instance().biom() == EBiom::SKY_TEMPLE) {
        sounds.changeVolume(RockManager::SKY_MUSIC_CHANNEL, SKY_VOLUME * unit(f), true);
        sounds.changeVolume(WIND_CHANNEL, TEMPLE_WIND_VOLUME, true);
    }
    const double space = SPACE_HEIGHT * Root::SCALE;
    // Below the space height the flag is cleared, so the next climb starts the space sound again;
    // above it the flag keeps playFX() from being called on every tick.
    if (y >= space) {
        _spaceMusic = false;
        return;
    }
    // Goes from 0 at the space height to 1 a thousand pixels higher. Halfway up g is 0.5, giving
    // wind 0.15, sky music 0.7 and space 0.35.
    const double g = (space - y) / SPACE_FADE;
    sounds.changeVolume(RockManager::SKY_MUSIC_CHANNEL, SKY_VOLUME * unit(1 - g), true);
    sounds.changeVolume(WIND_CHANNEL, WIND_VOLUME * unit(1 - g), true);
    if (!_spaceMusic) {
        _spaceMusic = true;
        sounds.playFX(ESound::SPACE, SPACE_CHANNEL);
    }
    sounds.changeVolume(SPACE_CHANNEL, SPACE_VOLUME * unit(g));
}

// Holds the run with _pause while the offer is up. The cause is noted before the panel shows: a
// panel still enabled means an offer the player can decline, otherwise the run counts as lost.
void IngameStat::offerContinue() {
    _pause = true;
    Hero::instance().breakJoin();
    _endCause = _continuePanel->enabled() ? RunStats::DECLINED : RunStats::LOST;
    _continuePanel->show();
}

void IngameStat::close() {
    // Left with a panel up (only the program's own switches do that): nothing of it stays.
    _pauseComponent->dismiss();
    _continuePanel->dismiss();
    Ads::show();
    // The alpha is restored along with hiding, because fadeControl() may have worn the two buttons
    // down and the next run needs them whole.
    for (DisplayObject* control : controls()) control->setVisible(false);
    _jumpBtn->setAlpha(1);
    _grapleBtn->setAlpha(1);

    using M = MissionList;
    // Both ranges leave out their end values, so a run ending exactly on END_DIST0 or END_DIST1
    // does not complete the mission. The check comes before missions.stop().
    const int distance = RunParam::distance;
    MissionManager& missions = MissionManager::instance();
    if (distance > M::END_DIST0 && distance < M::END_DIST1) missions.completeMission(M::END_AT);
    if (distance > M::END_DIST2 && distance < M::END_DIST3) missions.completeMission(M::END_AT_PLUS);
    missions.stop();
    MissionPanel::instance().hide();
    Benny::instance().reset();
    Animal::resetAll();
    Tutorial::clear();
    Tween::killTweensOf(Callback::of<&IngameStat::startHints>(this));
    Sparkle::resetAll();
    putAwayRun();
    Player::adjustDifficulty();
    if (distance < Recorded::SEND_BELOW_METRES) Recorded::sendPos();
    listenInput(false);

    // The flips have to be in the current statistics before RunStats::end() closes them with the
    // cause and distance.
    RunStats::current.flips = Tricks::runFlips();
    RunStats::end(_endCause, distance);
}

// Nothing of the run stays over the screens after it, frozen where it was:
// the next run's entrance would meet it too.
void IngameStat::putAwayRun() {
    ObstacleManager::instance().putAway();
    BoostManager::instance().putAway();
    Benny::instance().putAwayBanner();
    Hero::instance().showFallHint(false);
    Particle::endAll();
    // Left from high up: nothing of the climb stays over the next screen, and
    // no cloud stays in the pass that the menu and the end run.
    SkyBgManager::end();
    CloudManager::instance().park();
}

// Losing and regaining the focus are told apart only for an almost dead hero, where just the
// sounds stop and resume. Otherwise a running game goes under the pause screen. The flags are
// tested first because pause() toggles, and a second call would resume the run.
void IngameStat::activate(bool active) {
    if (Hero::instance().isAlmostDead()) {
        SoundManager& sounds = SoundManager::instance();
        if (active) sounds.resumeAll();
        else sounds.pauseAll();
        return;
    }
    if (!_pause && !_softPause) pause();
}

// Toggles, and so serves both the pause button and the UNPAUSE event. It does nothing for an
// almost dead hero, whose _pause belongs to the continue offer.
void IngameStat::pause() {
    if (Hero::instance().isAlmostDead()) return;
    _pause = !_pause;
    Benny::instance().setPause(_pause);
    if (_pause) {
        releaseControls();
        // Only touch begin and end are detached. Moves may stay attached, since onTouchMove() acts
        // only for the touch held in _jumpId, which releaseControls() has just cleared.
        listenTouches(false, false);
        // From the pause screen the run ends only by going back to the menu.
        _endCause = RunStats::QUIT;
        _pauseComponent->show();
    } else if (!_softPause) {
        listenTouches(true, false);
    }
}

// The hold used during hints. A repeated call with the same value returns early, so the listeners
// are not switched twice.
void IngameStat::softPause(bool on) {
    if (on == _softPause) return;
    _softPause = on;
    if (on) releaseControls();
    // Under the pause screen the touches stay off until it closes.
    if (!_pause) listenTouches(!on, true);
}

// Forgets everything held down. The matching touch or key release may come while nobody listens,
// and a remembered grip touch would then block every later grip.
void IngameStat::releaseControls() {
    Hero::instance().stopJump();
    _jumpId = _gripId = NO_TOUCH;
    _keyPressed = 0;
}

void IngameStat::backKey() {
    // During a hint the back key closes it once a touch could, and never pauses.
    if (_softPause) {
        Tutorial::closeHint();
        return;
    }
    if (!_pause) pause();
    else _pauseComponent->unPause();
}

void IngameStat::listenTouches(bool on, bool withMove) {
    Stage& stage = *Root::STAGE;
    const auto listen = [&stage, on](std::string_view type, const Callback& listener) {
        if (on) stage.addEventListener(type, listener);
        else stage.removeEventListener(type, listener);
    };
    listen(PointerEvent::TOUCH_BEGIN, Callback::of<&IngameStat::onTouchBegin>(this));
    listen(PointerEvent::TOUCH_END, Callback::of<&IngameStat::onTouchEnd>(this));
    if (withMove) listen(PointerEvent::TOUCH_MOVE, Callback::of<&IngameStat::onTouchMove>(this));
}

// Attaches or detaches all of a run's input. Removal relies on callbacks built anew from the same
// method and object matching those that were added.
void IngameStat::listenInput(bool on) {
    listenTouches(on, true);
    Stage& stage = *Root::STAGE;
    const Callback keyDown = Callback::of<&IngameStat::onKeyDown>(this);
    const Callback keyUp = Callback::of<&IngameStat::onKeyUp>(this);
    const Callback shown = Callback::of<&IngameStat::onHintShown>(this);
    const Callback hidden = Callback::of<&IngameStat::onHintHidden>(this);
    const Callback button = Callback::of<&IngameStat::showButton>(this);
    if (on) {
        stage.addEventListener(PointerEvent::KEY_DOWN, keyDown);
        if (DebugParam::keyboardControls) stage.addEventListener(PointerEvent::KEY_UP, keyUp);
        EventManager::addListener(EEvent::TUTORIAL_SHOW, shown);
        EventManager::addListener(EEvent::TUTORIAL_HIDE, hidden);
        EventManager::addListener(EEvent::SHOW_BUTTON, button);
        // Under the pause screen and the continue offer the pad walks their buttons.
        PadControls::setRun({[this] { return !_pause; }, [this] { onPadLost(); }});
    } else {
        // The pad's two functions capture this object, so they are replaced by empty ones when the
        // run closes and again in the destructor.
        PadControls::setRun({});
        stage.removeEventListener(PointerEvent::KEY_DOWN, keyDown);
        stage.removeEventListener(PointerEvent::KEY_UP, keyUp);
        EventManager::removeListener(EEvent::TUTORIAL_SHOW, shown);
        EventManager::removeListener(EEvent::TUTORIAL_HIDE, hidden);
        EventManager::removeListener(EEvent::SHOW_BUTTON, button);
    }
}

// As a focus loss does: the run stops under the pause screen.
void IngameStat::onPadLost() {
    if (!_pause && !_softPause) pause();
}

void IngameStat::onTouchBegin(PointerEvent* e) {
    const double x = e->stageX;
    const double y = e->stageY;
    const double width = Root::WIDTH;
    // A touch on the top fifth's line belongs to neither the controls nor the corner.
    const bool low = y > TOP_AREA * Root::HEIGHT;
    const bool top = y < TOP_AREA * Root::HEIGHT;
    Hero& hero = Hero::instance();
    // A second touch on the left while one holds the grip shoots nothing and falls through to the
    // tracking branch. On the right a new touch takes over as the jump touch instead, and lifting
    // the older one no longer stops the jump.
    if (low && x < width / 2 && _gripId == NO_TOUCH) {
        fadeControl(_grapleBtn);
        hero.shootGraplin();
        _gripId = e->touchId;
    } else if (low && x > width / 2) {
        Tricks::recordPoint(x, y);
        _jumpId = e->touchId;
        hero.jump();
        fadeControl(_jumpBtn);
    } else if (top && x > PAUSE_CORNER * width) {
        pause();
    } else {
        GAnalytics::trackEvent("Touch", x / width > 0.5 ? "right" : "left");
    }
}

// Above a certain level each use makes the button fainter until it leaves the stage. Its half of
// the screen keeps working, because touches do not go through the picture.
void IngameStat::fadeControl(const std::shared_ptr<Bitmap>& control) {
    if (control->alpha() <= 0 || Player::level <= FADE_ABOVE_LEVEL) return;
    control->setAlpha(control->alpha() - FADE_STEP);
    if (control->alpha() < FADE_REMOVED) Root::removeChildSafe(control);
}

void IngameStat::onTouchMove(PointerEvent* e) {
    if (e->touchId == _jumpId) Tricks::recordPoint(e->stageX, e->stageY);
}

void IngameStat::onTouchEnd(PointerEvent* e) {
    Hero& hero = Hero::instance();
    if (e->touchId == _jumpId) {
        hero.stopJump();
        _jumpId = NO_TOUCH;
    }
    if (e->touchId == _gripId) _gripId = NO_TOUCH;
    // Runs for any lifted finger, not only the jump or grip touch.
    hero.tryStopFall();
    Tricks::stopRotation();
}

void IngameStat::onKeyDown(PointerEvent* e) {
    const std::int32_t key = e->keyCode;
    // The back key is handled before the pause test, since it must also be able to close the pause
    // screen; the other keys are ignored while _pause is set.
    if (key == InputEvent::KEY_BACK || (key == InputEvent::KEY_P && DebugParam::keyboardControls)) {
        backKey();
        return;
    }
    if (!DebugParam::keyboardControls || _pause) return;
    Hero& hero = Hero::instance();
    switch (key) {
        case InputEvent::KEY_SPACE: hero.jump(); break;
        case InputEvent::KEY_CONTROL: hero.shootGraplin(); break;
        case InputEvent::KEY_X:
            // A free sparkle: a development key.
            if (DebugParam::activated) Sparkle::launch();
            break;
        case InputEvent::KEY_LEFT: onArrowDown(LEFT); break;
        case InputEvent::KEY_RIGHT: onArrowDown(RIGHT); break;
        case InputEvent::KEY_UP: onArrowDown(UP); break;
        case InputEvent::KEY_DOWN: onArrowDown(DOWN); break;
        default: break;
    }
}

// _keyPressed holds one bit per arrow, so the order of pressing does not matter: left then up and
// up then left both make trick 2. With left and right both held, up picks left's trick.
void IngameStat::onArrowDown(ArrowKey key) {
    _keyPressed |= key;
    const bool up = (_keyPressed & UP) != 0;
    switch (key) {
        case LEFT:
            if (up) Tricks::makeTrick(2);
            else Tricks::startRotation(BACK_FLIP);
            break;
        case RIGHT:
            if (up) Tricks::makeTrick(3);
            else Tricks::startRotation(FRONT_FLIP);
            break;
        case UP: Tricks::makeTrick((_keyPressed & LEFT) ? 2 : (_keyPressed & RIGHT) ? 3 : 0); break;
        case DOWN: Tricks::makeTrick(1); break;
    }
}

void IngameStat::onKeyUp(PointerEvent* e) {
    unsigned arrow = 0;
    switch (e->keyCode) {
        case InputEvent::KEY_SPACE: {
            Hero& hero = Hero::instance();
            hero.stopJump();
            hero.tryStopFall();
            return;
        }
        case InputEvent::KEY_LEFT: arrow = LEFT; break;
        case InputEvent::KEY_RIGHT: arrow = RIGHT; break;
        case InputEvent::KEY_UP: arrow = UP; break;
        case InputEvent::KEY_DOWN: arrow = DOWN; break;
        default: return;
    }
    // An arrow whose press was forgotten by releaseControls() is ignored here, so letting it go
    // after a pause does not stop a rotation.
    if ((_keyPressed & arrow) == 0) return;
    _keyPressed &= ~arrow;
    // The rotation ends with the last arrow: with left and up held, letting go of up leaves the
    // left bit set and the turn goes on.
    if (_keyPressed == 0) Tricks::stopRotation();
}

// Answers SHOW_BUTTON by darkening the screen except over the named button; names other than
// "jump" and "grip" are ignored.
void IngameStat::showButton(std::string_view which) {
    if (which != "jump" && which != "grip") return;
    const std::shared_ptr<Bitmap>& button = which == "jump" ? _jumpBtn : _grapleBtn;
    Root::showBlackScreenWithHole(button->x(), button->y(), button->width(), button->height());
}

}  // namespace tivela
