#include "app/Autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "components/ContinueComponent.hpp"
#include "components/PauseComponent.hpp"
#include "components/ServicePanels.hpp"
#include "components/ShopComponent.hpp"
#include "components/StartBoostComponent.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Rock.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "game/animals/Animal.hpp"
#include "game/managers/CloudManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/EndStat.hpp"
#include "state/list/MenuStat.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/RateManager.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

// Mixed into the game's seed: the bot's numbers are not the game's.
constexpr std::uint64_t OWN_STREAM = 0x9E3779B97F4A7C15;

// Touch points of the bot (0 is the mouse).
constexpr std::int32_t JUMP_FINGER = 1;
constexpr std::int32_t GRIP_FINGER = 2;
constexpr std::int32_t MENU_FINGER = 3;
// Where the fingers rest, fractions of the screen: the jump and grip halves,
// clear of the top fifth and the pause corner.
constexpr double JUMP_X = 0.75;
constexpr double GRIP_X = 0.25;
constexpr double FINGER_Y = 0.6;
constexpr double HINT_TAP_X = 0.5;  // a touch that closes a hint: the top fifth, away from the pause corner
constexpr double HINT_TAP_Y = 0.1;

// Frames.
constexpr int MENU_WAIT_MIN = 30;  // before pressing play: a player reads the screen first
constexpr int MENU_WAIT_MORE = 60;
constexpr int NEXT_AGAIN = 10;     // frames after a press of "next" before the bot looks again
constexpr int PRESS_AGAIN = 120;   // a press that started nothing is tried again
constexpr int MAX_HOLD = 28;       // a jump held past the top of its rise gains nothing
constexpr int GRIP_RETRY = 4;      // after a grip that caught nothing
constexpr int SLIP_PAUSE = 25;     // a lapse: the bot does nothing for a moment
constexpr int TAP_GAP = 2;         // between the taps that end a tumble
constexpr int FOCUS_MIN = 900;     // frames of a run played with full attention
constexpr int FOCUS_MORE = 3600;
constexpr int HORIZON = 240;       // frames of flight the bot looks ahead

constexpr double SLIP_FOCUSED = 0.02;  // chance of a poor choice while attentive
constexpr double SLIP_TIRED = 0.3;     // and once attention has gone
constexpr double GOOD_ENOUGH = 0.8;    // holds within this share of the best landing are as good
constexpr double LEAD_MIN = 2;         // the jump comes this many base steps of running before the end
constexpr double LEAD_MORE = 6;
constexpr double CLEARANCE = 15;       // design units above a top line that a landing flight reaches
constexpr double START_ROOM = 120;     // design units: room from a rock's start counts this much extra
constexpr double FULL_TURN = 360;      // degrees
constexpr int SWIPE_MOVES = 2;         // moves of the jump finger that make the swipe
constexpr double SWIPE_STEP = 0.03;    // of the screen width a move
constexpr int SETTLE_FRAMES = 6;       // of flight left after the flip, to turn upright

// The bot's model of the hero's flight, design units per base step and
// milliseconds: the hero's own figures, which he keeps to himself.
constexpr double JUMP_LIFT = 25;
constexpr int JUMP_LIFT_MS = 150;
constexpr double GRAVITY = 1.4;
constexpr double MAX_FALL = 30;
constexpr double STAND_ABOVE_TOP = Rock::HERO_ABOVE_TOP;
constexpr double LOW_SWING = 250;      // design units above the lower border: a swing this low is left
constexpr double TURNING_BACK = 0.25;  // of the run speed: the swing is about to swing back
// On the surf, design units (negative is up): the height he rises to for the clouds, and past space.
constexpr double CLOUD_HEIGHT = -2000;
constexpr double SPACE_HEIGHT = -9000;
constexpr double SPACE_REACHED = -7500;
// A surf lasts at least this long, seconds: its time without the random part or a start boost's bonus.
constexpr double SURF_SECONDS = 4, SURF_SECONDS_A_LEVEL = 2;
constexpr int SURF_HOLD = 1 << 20;  // frames: the finger stays down until the bot lifts it

}  // namespace

Autoplayer::Autoplayer(std::uint64_t seed, int runs) : _random(seed ^ OWN_STREAM), _runs(runs) {
    _jump.id = JUMP_FINGER;
    _grip.id = GRIP_FINGER;
    _menu.id = MENU_FINGER;
}

bool Autoplayer::done() const {
    const bool played = static_cast<int>(RunStats::finished.size()) >= _runs;
    return played && StatesManager::instance().state() == EStates::MENU && !panelOpen();
}

std::shared_ptr<DisplayObject> Autoplayer::openPanel() {
    if (!Root::STAGE) return nullptr;
    for (std::string_view name : ServicePanels::NAMES) {
        if (auto panel = Root::STAGE->getChildByName(name)) return panel;
    }
    return Root::STAGE->getChildByName(RateManager::NAME);
}

bool Autoplayer::panelOpen() { return openPanel() != nullptr; }

// A panel over the game: a video is watched to its end, anything else closed
// once its close button shows.
bool Autoplayer::closePanel() {
    const std::shared_ptr<DisplayObject> panel = openPanel();
    if (!panel) return false;
    if (panel->name() == ServicePanels::name(ServicePresenter::Panel::VIDEO) || _menu.down) return true;
    const DisplayObjectContainer* screen = panel->asContainer();
    std::shared_ptr<DisplayObject> button;
    for (int i = 0; screen && !button && i < screen->numChildren(); ++i) {
        if (const auto* part = screen->getChildAt(i)->asContainer())
            button = part->getChildByName(ServicePanels::CLOSE_BUTTON);
    }
    if (!button && screen) button = screen->getChildByName(ServicePanels::CLOSE_BUTTON);
    if (!button || !button->visible()) return true;
    pressMiddleOf(*button);
    return true;
}

bool Autoplayer::payContinue() {
    const auto panel = Root::STAGE ? Root::STAGE->getChildByName(ContinueComponent::NAME) : nullptr;
    if (!panel) return false;
    const auto pay = panel->asContainer() ? panel->asContainer()->getChildByName("payBtn") : nullptr;
    // Still coming in, it would refuse the press.
    if (!pay || _menu.down || Tween::isTweenOf(panel) || Tween::isTweenOf(pay) || pay->alpha() < 1) return true;
    pressMiddleOf(*pay);
    return true;
}

// The pause screen nobody asked for (the window lost the focus): resumed
// as a player would, once its resume button has come in.
bool Autoplayer::resumePause() {
    const auto screen = Root::STAGE ? Root::STAGE->getChildByName(PauseComponent::NAME) : nullptr;
    if (!screen) return false;
    const auto resume = screen->asContainer() ? screen->asContainer()->getChildByName("resumeBtn") : nullptr;
    if (!resume || _menu.down || !resume->visible() || Tween::isTweenOf(screen) || Tween::isTweenOf(resume))
        return true;
    pressMiddleOf(*resume);
    return true;
}

void Autoplayer::play(HeadlessPlatform& platform) {
    play([&platform](const InputEvent& e) { platform.queueInput(e); });
}

void Autoplayer::play(const Sink& sink) {
    _sink = &sink;
    const std::string_view state = StatesManager::instance().state();
    if (state != _state) {
        // Whatever was held belongs to the screen just left.
        for (Finger* finger : {&_jump, &_grip, &_menu}) release(*finger);
        if (state == EStates::MENU) _wait = MENU_WAIT_MIN + static_cast<int>(_random.next() * MENU_WAIT_MORE);
        if (state == EStates::INGAME && _state == EStates::MENU) newRun();
        _state = std::string(state);
    }
    releaseDue();
    swipe();
    if (closePanel() || payContinue() || passStartBoost() || resumePause()) return;
    if (state == EStates::MENU) playMenu();
    else if (state == EStates::INGAME) playRun();
    else if (state == EStates::END) playEnd();
}

bool Autoplayer::passStartBoost() {
    if (!StartBoostComponent::shown()) return false;
    if (_menu.down) return true;
    if (Tutorial::hintDisplayed()) {
        if (Tutorial::hintClosable()) {
            _menu.x = HINT_TAP_X * Root::WIDTH;
            _menu.y = HINT_TAP_Y * Root::HEIGHT;
            press(_menu, 1);
        }
        return true;
    }
    const std::shared_ptr<Button>& next = StartBoostComponent::nextButton();
    const std::shared_ptr<MovieClip> clip = next ? next->clip() : nullptr;
    // Pressed already, or still coming in: it would refuse the press.
    if (!clip || Tween::isTweenOf(clip) || clip->alpha() < 1 || Root::lockCount() > 0) return true;
    pressMiddleOf(*clip);
    return true;
}

void Autoplayer::newRun() {
    _runTicks = 0;
    _wait = 0;
    _focusTicks = FOCUS_MIN + static_cast<long long>(_random.next() * FOCUS_MORE);
    _lead = (LEAD_MIN + _random.next() * LEAD_MORE) * RunParam::speed;
    _jump.x = JUMP_X * Root::WIDTH;
    _grip.x = GRIP_X * Root::WIDTH;
    _jump.y = _grip.y = FINGER_Y * Root::HEIGHT;
}

void Autoplayer::playMenu() {
    if (static_cast<int>(RunStats::finished.size()) >= _runs || _menu.down) return;
    if (_wait > 0) {
        --_wait;
        return;
    }
    // A guided visit took the menu up to the shop: back down first.
    const auto& layer = MenuLayer::clip();
    if (!layer) return;
    const auto& button = layer->getChildByName(MenuLayer::up() ? ShopComponent::BACK_BUTTON : MenuStat::PLAY_BUTTON);
    // Gone once pressed: the entrance is under way.
    if (!button || Root::lockCount() > 0) return;
    pressMiddleOf(*button);
    _wait = PRESS_AGAIN;
}

// A hint is read, then closed with a touch once the OK button is there.
bool Autoplayer::readHint() {
    if (!Tutorial::hintDisplayed()) return false;
    if (Tutorial::hintClosable() && !_menu.down) {
        _menu.x = HINT_TAP_X * Root::WIDTH;
        _menu.y = HINT_TAP_Y * Root::HEIGHT;
        press(_menu, 1);
    }
    return true;
}

void Autoplayer::playEnd() {
    if (readHint() || _menu.down) return;
    if (_wait > 0) {
        --_wait;
        return;
    }
    // The eggs in view are opened by hand before "next"; the rest are paid as the opener closes.
    if (const EndStat* end = EndStat::current()) {
        if (const std::shared_ptr<Button> egg = end->chestOpener().closedEggInView(); egg && egg->clip()) {
            pressMiddleOf(*egg->clip());
            _wait = NEXT_AGAIN;
            return;
        }
    }
    const auto& layer = MenuLayer::clip();
    const auto& button = layer ? layer->getChildByName(EndStat::NEXT_BUTTON) : nullptr;
    // Pressed only once it has faded in: the button takes no press before.
    if (!button || button->alpha() < 1 || Tween::isTweenOf(button) || Root::lockCount() > 0) return;
    const Rectangle box = button->getBounds(Root::STAGE.get());
    _menu.x = box.x + box.width / 2;
    _menu.y = box.y + box.height / 2;
    if (_menu.x < 0 || _menu.y < 0 || _menu.x > Root::WIDTH || _menu.y > Root::HEIGHT) return;
    press(_menu, 1);
    _wait = NEXT_AGAIN;
}

void Autoplayer::playRun() {
    ++_runTicks;
    if (readHint()) return;
    if (_wait > 0) {
        --_wait;
        return;
    }
    const Hero& hero = Hero::instance();
    if (hero.onSurf()) {
        onSurf();
        return;
    }
    if (_surfing) {
        _surfing = false;
        _surfMs = 0;
        release(_jump);
    }
    if (hero.fall()) {
        // Each release counts towards getting up.
        if (!_jump.down) press(_jump, 1);
        _wait = TAP_GAP;
    } else if (hero.join()) {
        onGrip();
    } else if (hero.onRock()) {
        onRock();
    } else {
        inAir();
    }
}

void Autoplayer::onRock() {
    _doubled = false;
    const Hero& hero = Hero::instance();
    const Rock* rock = hero.currentRock();
    if (_jump.down || !rock) return;
    if (rock->worldX() + rock->rockWidth() - hero.x() > _lead) return;
    int hold = chooseHold();
    if (hold < 0) hold = MAX_HOLD;  // nothing in reach: as high as he goes, then the grip
    if (slips()) hold = 1 + static_cast<int>(_random.next() * MAX_HOLD);
    _jump.x = JUMP_X * Root::WIDTH;
    if (const int flip = flipHold(); flip > 0 && !slips()) {
        hold = flip;
        _swipeMoves = SWIPE_MOVES;
        _swipeDirection = Upgrades::owned("frontFlip") ? 1 : -1;
    }
    press(_jump, hold);
    _lead = (LEAD_MIN + _random.next() * LEAD_MORE) * RunParam::speed;
}

void Autoplayer::inAir() {
    const Hero& hero = Hero::instance();
    if (_jump.down || hero.speed.y <= 0 || landing(0, RunParam::speed, hero.speed.y).rock) return;
    if (slips()) {
        _wait = SLIP_PAUSE;
        return;
    }
    // With Benny a second jump may reach a rock the fall misses.
    if (!_doubled && Benny::instance().activated()) {
        _doubled = true;
        if (const int hold = chooseHold(); hold > 0) {
            press(_jump, hold);
            return;
        }
    }
    // A tap fires the grip; one that finds nothing in reach is tried again a moment later.
    press(_grip, 1);
    _wait = GRIP_RETRY;
}

// On the surf the jump finger steers: held he rises, let go he coasts on up, then sinks.
void Autoplayer::onSurf() {
    _surfing = true;
    _surfMs += Root::TIMELAP;
    const Hero& hero = Hero::instance();
    const double vy = hero.speed.y;
    // Where he would stop rising if the finger came up now.
    const double coast = vy < 0 ? vy * vy / (2 * GRAVITY * Root::SCALE) : 0;
    const bool rise = hero.y() - coast > surfTarget();
    if (rise && !_jump.down) press(_jump, SURF_HOLD);
    else if (!rise && _jump.down) release(_jump);
}

// A player on the surf rides at what is there to meet: a buzzoid, else the
// next cloud, else up to the clouds' heights; towards space once the clouds
// have opened the sky temple, or once the surf has only the time left that
// the climb there takes.
double Autoplayer::surfTarget() const {
    const Hero& hero = Hero::instance();
    const double s = Root::SCALE;
    for (const auto& animal : Animal::list()) {
        if (animal->out() && animal->worldX() + animal->sequence()->width() > hero.x())
            return animal->worldY() + animal->sequence()->height() / 2;
    }
    const CloudManager& clouds = CloudManager::instance();
    // The least a surf lasts, and the climb at the surf's rise, in milliseconds.
    const double surfLeft = (SURF_SECONDS + SURF_SECONDS_A_LEVEL * Upgrades::getRealLevelOf("surf")) * 1000 - _surfMs;
    const double climb = (hero.y() - SPACE_REACHED * s) / -Upgrades::surfSpeedY() * Root::TIMELAP_CONST;
    if (clouds.count() <= 0 || surfLeft <= climb) return SPACE_HEIGHT * s;
    if (clouds.moving() && clouds.worldX() + clouds.cloud()->width() > hero.x())
        return clouds.worldY() + clouds.cloud()->height() / 2;
    return CLOUD_HEIGHT * s;
}

// A jump is the way off the grip: once it lands somewhere, on the way up, or
// before the swing turns back and lets him fall.
void Autoplayer::onGrip() {
    _doubled = false;
    const Hero& hero = Hero::instance();
    if (_jump.down) return;
    const int hold = chooseHold();
    const bool turning = hero.speed.x < TURNING_BACK * RunParam::speed;
    const bool low = hero.y() > RockManager::BOUND - LOW_SWING * Root::SCALE;
    const bool mustGo = turning || low;
    if (hold < 0 && !mustGo) return;
    if (hold > 0 && hero.speed.y > 0 && !mustGo) return;
    press(_jump, hold > 0 ? hold : MAX_HOLD);
}

Autoplayer::Landing Autoplayer::landing(int hold, double vx, double vy) const {
    const Hero& hero = Hero::instance();
    const double s = Root::SCALE;
    const double k = Root::TIMELAP_SCALE > 0 ? Root::TIMELAP_SCALE : 1;
    const double reducer = Upgrades::jumpReducer();
    const std::vector<Rock*>& rocks = RockManager::instance().rocks();
    double x = hero.x(), y = hero.y();
    double highest = y;
    int up = 0;
    for (int frame = 0; frame < HORIZON && y <= RockManager::BOUND; ++frame) {
        if (frame < hold) {
            up += Root::TIMELAP;
            if (up < JUMP_LIFT_MS) vy = -(JUMP_LIFT - reducer * up / Root::TIMELAP_CONST) * s;
        } else if (frame == hold && hold > 0 && vy < 0) {
            vy = 0;  // letting go of the jump ends the rise
        }
        if (vy < MAX_FALL * s) vy += GRAVITY * s * k;
        const double before = y;
        x += vx * k;
        y += vy * k;
        highest = std::min(highest, y);
        if (vy <= 0) continue;
        for (const Rock* rock : rocks) {
            if (!rock->solid()) continue;
            const double stand = rock->topLine() - STAND_ABOVE_TOP * s;
            const double end = rock->worldX() + rock->rockWidth();
            // A flight that only grazes the top line may pass by: it must clear it.
            const bool clears = highest < stand - CLEARANCE * s;
            const bool crosses = before <= stand && y >= stand && x > rock->worldX() && x < end;
            if (clears && crosses) return {rock, end - x, frame + 1};
        }
    }
    return {};
}

int Autoplayer::flipHold() const {
    if (!Upgrades::owned("frontFlip") && !Upgrades::owned("backFlip")) return 0;
    const double k = Root::TIMELAP_SCALE > 0 ? Root::TIMELAP_SCALE : 1;
    // Held until the turn is whole: the flip counts and the figure lands nearly upright.
    const int hold = static_cast<int>(std::ceil(FULL_TURN / (Upgrades::spinStep() * k))) + SWIPE_MOVES + 1;
    if (hold >= HORIZON) return 0;
    const Landing l = landing(hold, RunParam::speed, 0);
    const bool good = l.rock && l.rock != Hero::instance().currentRock() && l.run > START_ROOM * Root::SCALE;
    return good && l.frames > hold + SETTLE_FRAMES ? hold : 0;
}

void Autoplayer::swipe() {
    if (_swipeMoves <= 0) return;
    --_swipeMoves;
    if (!_jump.down) return;
    _jump.x += _swipeDirection * SWIPE_STEP * Root::WIDTH;
    send(InputEvent::Type::TOUCH_MOVE, _jump);
}

int Autoplayer::chooseHold() {
    const Hero& hero = Hero::instance();
    // A landing is as good as its shorter side: room to run on, and room from the rock's start.
    double scores[MAX_HOLD + 1] = {};
    double best = 0;
    for (int hold = 1; hold <= MAX_HOLD; ++hold) {
        const Landing l = landing(hold, RunParam::speed, 0);
        if (!l.rock || l.rock == hero.currentRock()) continue;
        const double into = l.rock->rockWidth() - l.run;
        scores[hold] = std::min(l.run, into + START_ROOM * Root::SCALE);
        best = std::max(best, scores[hold]);
    }
    if (best <= 0) return -1;
    // Any of the good holds, as the bot's generator picks it.
    int good = 0;
    for (int hold = 1; hold <= MAX_HOLD; ++hold) good += scores[hold] >= GOOD_ENOUGH * best;
    int pick = static_cast<int>(_random.next() * good);
    for (int hold = 1; hold <= MAX_HOLD; ++hold)
        if (scores[hold] >= GOOD_ENOUGH * best && pick-- == 0) return hold;
    return -1;
}

bool Autoplayer::slips() {
    const double chance = _runTicks < _focusTicks ? SLIP_FOCUSED : SLIP_TIRED;
    return _random.next() < chance;
}

void Autoplayer::pressMiddleOf(const DisplayObject& object) {
    const Rectangle box = object.getBounds(Root::STAGE.get());
    _menu.x = box.x + box.width / 2;
    _menu.y = box.y + box.height / 2;
    press(_menu, 1);
}

void Autoplayer::press(Finger& finger, int frames) {
    finger.down = true;
    finger.hold = frames;
    send(InputEvent::Type::TOUCH_BEGIN, finger);
}

void Autoplayer::releaseDue() {
    for (Finger* finger : {&_jump, &_grip, &_menu}) {
        if (finger->down && --finger->hold <= 0) release(*finger);
    }
}

void Autoplayer::release(Finger& finger) {
    if (!finger.down) return;
    finger.down = false;
    send(InputEvent::Type::TOUCH_END, finger);
}

void Autoplayer::send(InputEvent::Type type, const Finger& finger) const {
    InputEvent e;
    e.type = type;
    e.touchId = finger.id;
    e.x = finger.x;
    e.y = finger.y;
    (*_sink)(e);
}

}  // namespace tivela
