/*
 * Shows a finished run's distance on a gauge and pays coins for the milestones it passes. show()
 * resets the bookkeeping and calls open(), directly or once a tutorial hint has closed. open()
 * builds the display and starts the tweens: on the marker's steps check() pays milestones through
 * pay() and credit(), and its arrival calls counted(). hide() slides everything out and ends in
 * release(), which drops the objects but keeps _index, _travel, _milestoneX and _open. settle()
 * can therefore pay what is left even after release(), but has to come before the next show(),
 * which restarts the bookkeeping.
 */
#include "components/DistanceComponent.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/LeaderboardComponent.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/Hero.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/ObstacleManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "models/ScreenLog.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Button.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/GameCamera.hpp"
#include "tools/GamesService.hpp"
#include "tools/ImageText.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration screenArt{
    "EndScreenAsset",
    {"light", "highscore", "gauge", "gauge/highlight", "gauge/gMask", "gauge/fill", "gauge/score",
     "gauge/score/label", "gauge/s0", "gauge/s50", "gauge/s100", "gauge/s250", "gauge/s500", "gauge/s1000",
     "gauge/s2000", "gauge/s4000", "gauge/s8000", "gauge/s100000"}};
const AssetRegistry::Declaration bonusArt{"DistanceBonusAsset", {"label", "cube"}};
const AssetRegistry::Declaration leaderboardButtonArt{"LeaderboardButtonAsset", {}, {{"", 3, {"up", "over", "down"}}}};

constexpr std::string_view STOP_TUMBLE = "stopTumble";
constexpr int GAUGE_CHANNEL = 5;
constexpr double GAUGE_VOLUME = 1.5;
constexpr int COIN_CHANNEL = 4;
constexpr double SCREEN_WIDTH = 0.5;  // of the screen's
constexpr double SCREEN_X = 0.5;
constexpr double SCREEN_Y = 0.4;
constexpr double BONUS_GAP = 10;   // between the bonus text and its cube, design units
constexpr double BONUS_LIFT = 5;   // above the milestone
constexpr double BONUS_RISE = 100;
constexpr double BONUS_DRIFT = 15;
constexpr double HIGHLIGHT_ALPHA = 0.75;
constexpr double OUT_PART = 0.7;   // of the screen's width, left of the screen

// Index 3 gives "s250". The art needs a child of this name for each entry of SEPARATOR_LIST, since
// childX() places a missing one at 0.
std::string separatorName(int index) { return "s" + std::to_string(DistanceComponent::SEPARATOR_LIST[index]); }

// The pointer is borrowed from the parent, which must keep the child while it is used; null when
// there is no parent, container or child.
DisplayObject* childOf(const DisplayObject* parent, std::string_view name) {
    const auto* container = parent ? parent->asContainer() : nullptr;
    return container ? container->getChildByName(name).get() : nullptr;
}

double childX(const DisplayObject& gauge, int index) {
    const DisplayObject* child = childOf(&gauge, separatorName(index));
    return child ? child->x() : 0;
}

void playButton() { SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3); }

}  // namespace

// The player's cubes, and the run's record of what the milestones paid.
void DistanceComponent::credit(int bonus) {
    // The test subtracts because adding first could overflow; near the limit the total stops at
    // INT_MAX. It relies on a bonus that is not negative, as in BONUS_LIST.
    Player::coins = Player::coins > INT_MAX - bonus ? INT_MAX : Player::coins + bonus;
    _bonusPaid += bonus;
    if (!RunStats::finished.empty()) RunStats::finished.back().bonusCubes += bonus;
}

int DistanceComponent::duration(int distance) {
    // ln has no value at 0; the short runs count in no time at all.
    if (distance < 5) return 0;
    // Adding 0.5 before the cut rounds to the nearest second: 5 m gives 0.54 + 0.5, so 1; 1000 m
    // gives 2.30 + 0.5, so 2; 8000 m gives 3.00 + 0.5, so 3.
    return static_cast<int>(0.5 + std::log(static_cast<double>(distance)) / 3);
}

double DistanceComponent::gaugePosition(const MovieClip& gauge, int distance) {
    for (int i = LAST_BONUS; i >= 0; --i) {
        // Going down from the top, the first separator strictly below the distance starts its
        // section. A distance exactly on a separator belongs to the section before it and lands at
        // that section's end.
        if (distance <= SEPARATOR_LIST[i]) continue;
        const double from = childX(gauge, i);
        const double w = std::trunc(childX(gauge, i + 1) - from);
        const double g = SEPARATOR_LIST[i + 1] - SEPARATOR_LIST[i];
        // Linear within a section: 175 m lies between 100 and 250, so it sits 75/150, half the
        // section's width, past s100. Beyond 100000 m the line simply runs on, so callers cap the
        // result.
        return from + (distance - SEPARATOR_LIST[i]) * w / g;
    }
    return 0;
}

void DistanceComponent::show(std::shared_ptr<Button> next) {
    // Clears an earlier screen or a pending hint first, so that neither can act on the new run's
    // figures.
    release();
    _next = std::move(next);
    _distance = std::max(RunParam::distance, 0);
    // Index 0 is the start at 0 m and pays nothing.
    _index = 1;
    _bonusPaid = 0;
    _scored = false;
    _open = false;
    // A hint that is refused sends no close: the screen opens at once then.
    if (Hero::instance().fall() && Tutorial::isValid(STOP_TUMBLE) && !DebugParam::noHint &&
        Tutorial::showHint(STOP_TUMBLE)) {
        _waiting = true;
        EventManager::addListener(EEvent::TUTORIAL_HIDE, Callback::of<&DistanceComponent::hintClosed>(), true);
        return;
    }
    open();
}

void DistanceComponent::hintClosed() {
    _waiting = false;
    open();
}

std::shared_ptr<DisplayObject> DistanceComponent::part(std::string_view name) {
    return _screen ? _screen->getChildByName(name) : nullptr;
}

void DistanceComponent::open() {
    GAnalytics::trackEventWithValue("end", "distance", _distance);
    SoundManager::instance().playMusic(ESound::END);
    RockManager::instance().hideWarning();
    ScreenLog::opened("distance");
    _open = true;

    _screen = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("EndScreenAsset"));
    if (!_screen) _screen = std::make_shared<MovieClip>();
    if (const auto& light = part("light")) {
        light->setVisible(false);
        light->setScaleX(0);
        light->setScaleY(0);
    }
    if (const auto& best = part("highscore")) best->setVisible(false);
    _gauge = std::dynamic_pointer_cast<MovieClip>(part("gauge"));
    if (!_gauge) _gauge = std::make_shared<MovieClip>();
    if (const auto& highlight = _gauge->getChildByName("highlight")) highlight->setAlpha(0);
    Root::scaleW(*_screen, SCREEN_WIDTH);
    Root::position(*_screen, SCREEN_X, SCREEN_Y);
    const double s = _screen->scaleX();

    // The marker: its metres a glyph counter over the rest of it, drawn once.
    _marker = std::make_shared<Sprite>();
    std::shared_ptr<DisplayObject> score = _gauge->getChildByName("score");
    // The marker hangs in the menu layer, not in the screen, so gauge coordinates have to be
    // scaled by s and shifted by the screen's position.
    _marker->setX((_gauge->x() + MARKER_OFFSET) * s + _screen->x());
    _marker->setY((_gauge->y() + (score ? score->y() : 0)) * s + _screen->y());
    MenuLayer::addChild(_marker);
    std::shared_ptr<TextField> label;
    if (auto* container = score ? score->asContainer() : nullptr) {
        label = std::dynamic_pointer_cast<TextField>(container->getChildByName("label"));
        // Taken out before the rest is drawn into a bitmap, or the art's own figure would stay
        // visible under the counter.
        if (label) container->removeChild(label.get());
    }
    if (score) {
        score->setScaleX(s);
        score->setScaleY(s);
        _marker->addChild(Root::convertToBmp(score, false));
    }
    if (!label) label = std::make_shared<TextField>();
    label->setX(label->x() * s);
    label->setY(label->y() * s);
    label->setScaleX(s);
    label->setScaleY(s);
    _marker->addChild(label);
    _counter = BitmapText::convert(label, nullptr, "0123456789");
    _marker->setX(_marker->x() - _marker->width() / 2);

    // Copied in gauge units, so that check() can compare without scaling and settle() can work
    // after the gauge is gone.
    for (int i = 0; i <= LAST_BONUS; ++i) _milestoneX[static_cast<std::size_t>(i)] = childX(*_gauge, i);
    // The fill shows only as far as its mask has come.
    _mask = _gauge->getChildByName("gMask");
    if (const auto& fill = _gauge->getChildByName("fill"); fill && _mask) fill->setMask(_mask);

    auto art = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("LeaderboardButtonAsset"));
    if (!art) art = std::make_shared<MovieClip>();
    Root::scaleW(*art, BUTTON_WIDTH);
    Root::margin(*art, MARGIN, MARGIN, false, true);
    MenuLayer::addChild(art);
    _leaderboardBtn = Button::make(art);
    _leaderboardBtn->setOnClick(Callback::of<&DistanceComponent::showLeaderboard>());
    MenuLayer::addChild(_screen);
    // The marker travels over the gauge, in front of the screen.
    if (const auto& layer = MenuLayer::clip()) layer->addChild(_marker);

    // For 1000 m t is 2: the sound, count, marker and mask all start at 0.5 s and stop at 2.5 s.
    // Below 5 m t is 0 and the count has no length.
    const double t = duration(_distance);
    SoundManager& sounds = SoundManager::instance();
    sounds.playFXWithDelay(DELAY, ESound::GAUGE, GAUGE_CHANNEL, false, GAUGE_VOLUME);
    Tween::delayedCall(t + DELAY, Callback::of<&DistanceComponent::stopGauge>());

    _counter->setText("0");
    Tween::to(_counter, t, TweenVars().set("text", _distance).delay(DELAY).ease(Ease::linear));
    _travel = std::min(static_cast<int>(gaugePosition(*_gauge, _distance)), MAX_TRAVEL);
    // The engine runs the newer tweens first: the mask moves before the
    // marker's step checks where its edge has come.
    Tween::to(_marker, t,
              TweenVars()
                  .set("x", _marker->x() + _travel * s)
                  .delay(DELAY)
                  .ease(Ease::linear)
                  .onUpdate(Callback::of<&DistanceComponent::check>())
                  .onComplete(Callback::of<&DistanceComponent::counted>()));
    if (_mask) {
        // The mask's right edge starts at 7 and ends at 7 + _travel, the same end that settle()
        // reckons with: a travel of 200 takes it from 7 to 207. The marker covers the same stretch
        // as _travel * s, being outside the scaled screen.
        _mask->setX(MASK_LEAD - _mask->width());
        Tween::to(_mask, t, TweenVars().set("x", _mask->x() + _travel).delay(DELAY).ease(Ease::linear));
    }

    GamesService::submit(static_cast<unsigned>(_distance));
    double delay = DELAY;
    // Compared before counted() adds this run to the leaderboard, or the run would be measured
    // against itself. Equalling the record is not a new best.
    _newBest = _distance > LeaderboardModel::highscore();
    if (_newBest) {
        Tween::delayedCall(t + DELAY, Callback::of<&DistanceComponent::showBest>());
        delay += BEST_DELAY;
    }

    ImageText::convertAll(_screen);
    RunParam::speed = SCROLL * Root::SCALE;

    const double from = Root::WIDTH + _screen->width();
    // The marker is no child of the screen, so it gets the same shift to slide along with it. The
    // slide takes 0.3 s and is over before the count starts moving the marker's x at 0.5 s.
    const double shift = from - _screen->x();
    Tween::from(_screen, SLIDE_IN, TweenVars().set("x", from).ease(Ease::sineOut));
    Tween::from(_marker, SLIDE_IN, TweenVars().set("x", _marker->x() + shift).ease(Ease::sineOut));
    Tween::from(art, BUTTON_FADE, TweenVars().set("alpha", 0).delay(t).ease(Ease::linear));

    ObstacleManager::instance().reset();
    GameCamera::instance().setPos(-1, RockManager::BOUND - Root::HEIGHT / 2.0);
    Hero::instance().reset();
    Player::save();

    if (_next && _next->clip()) {
        _next->setAlpha(0);
        // For 1000 m the button starts to appear at 2.5 s, or at 3 s after a new best.
        Tween::to(_next->clip(), BUTTON_FADE, TweenVars().set("alpha", 1).delay(delay + t).ease(Ease::linear));
    }
}

// One milestone a step at most, and none past the last that pays.
void DistanceComponent::check() {
    if (!_mask || !_gauge || _index > LAST_BONUS) return;
    // The edge of the fill decides, not the marker: it runs MASK_LEAD ahead of the travel. Both
    // sides are in gauge units, so the screen's slide does not matter. When one step passes two
    // milestones, the second waits for the next step or for settle().
    const int p = static_cast<int>(_mask->x() + _mask->width());
    if (p >= _milestoneX[static_cast<std::size_t>(_index)]) pay(_index++);
}

void DistanceComponent::pay(int index) {
    credit(BONUS_LIST[index]);
    if (_screen) showBonus(index);
}

void DistanceComponent::showBonus(int index) {
    SoundManager::instance().playFX(ESound::COIN, COIN_CHANNEL);
    auto art = AssetLibrary::instance().create("DistanceBonusAsset");
    auto* container = art ? art->asContainer() : nullptr;
    if (container) {
        auto label = std::dynamic_pointer_cast<TextField>(container->getChildByName("label"));
        if (label) label->setText("+" + std::to_string(BONUS_LIST[index]));
        // The text has to be set before this, because the cube is placed behind the label's
        // measured width.
        if (const auto& cube = container->getChildByName("cube"); cube && label)
            cube->setX(label->x() + label->textWidth() + BONUS_GAP);
    }
    std::shared_ptr<DisplayObject> bonus = art ? std::shared_ptr<DisplayObject>(Root::convertToBmp(art, false))
                                               : std::make_shared<Sprite>();
    const DisplayObject* milestone = childOf(_gauge.get(), separatorName(index));
    const double top = milestone ? milestone->getBounds(_gauge.get()).y : 0;
    bonus->setX(childX(*_gauge, index) - bonus->width() / 2);
    bonus->setY(top - BONUS_LIFT - bonus->height());
    bonus->disableMouse();
    _gauge->addChild(bonus);
    Tween::to(bonus, 0.3, TweenVars().set("y", bonus->y() - BONUS_RISE).ease(Ease::sineOut));
    // Both targets are reckoned from the starting y: 100 up within 0.3 s, then on to 115 while
    // fading out. No field holds the bonus, so the tween hands it to releaseBonus() for deletion
    // at the end.
    Tween::to(bonus, 0.7,
              TweenVars()
                  .set("y", bonus->y() - BONUS_RISE - BONUS_DRIFT)
                  .set("alpha", 0)
                  .delay(0.3)
                  .onComplete(Callback::of<&DistanceComponent::releaseBonus>(), {bonus}));
    if (const auto& highlight = _gauge->getChildByName("highlight")) {
        Tween::to(highlight, 0.1, TweenVars().set("alpha", HIGHLIGHT_ALPHA));
        Tween::to(highlight, 0.2, TweenVars().set("alpha", 0).delay(0.1));
    }
}

void DistanceComponent::releaseBonus(std::shared_ptr<DisplayObject> bonus) { Root::deleteObject(bonus); }

void DistanceComponent::counted() {
    // Reached both from the marker's tween and from settle(), so _scored keeps the run from being
    // entered twice.
    if (_scored || !_open) return;
    _scored = true;
    LeaderboardModel::addScore(_distance, "player");
}

void DistanceComponent::showBest() {
    if (const auto& light = part("light")) {
        light->setVisible(true);
        Tween::to(light, 0.2, TweenVars().set("scaleX", 1).set("scaleY", 1).ease(Ease::sineOut));
        // The light is full at 0.2 s, stays until 0.3 s and has faded at 0.4 s, while the
        // highscore mark remains.
        Tween::to(light, 0.1, TweenVars().set("alpha", 0).delay(0.3));
    }
    if (const auto& best = part("highscore")) {
        best->setVisible(true);
        Tween::from(best, 0.3, TweenVars().set("alpha", 0).delay(0.1));
    }
}

void DistanceComponent::stopGauge() { SoundManager::instance().stopSound(GAUGE_CHANNEL); }

void DistanceComponent::showLeaderboard() {
    MenuLayer::goUp();
    playButton();
    _leaderboard = std::make_unique<LeaderboardComponent>();
    _leaderboard->show();
}

void DistanceComponent::settle() {
    if (_waiting) {
        // The screen never opened: what it would have paid is paid all the same.
        release();
        // Loaded to measure where the separators lie; it is not put on display.
        auto art = AssetLibrary::instance().create("EndScreenAsset");
        const auto* container = art ? art->asContainer() : nullptr;
        const auto gauge = container ? std::dynamic_pointer_cast<MovieClip>(container->getChildByName("gauge")) : nullptr;
        if (!gauge) return counted();
        _distance = std::max(RunParam::distance, 0);
        _travel = std::min(static_cast<int>(gaugePosition(*gauge, _distance)), MAX_TRAVEL);
        for (int i = 0; i <= LAST_BONUS; ++i) _milestoneX[static_cast<std::size_t>(i)] = childX(*gauge, i);
        _index = 1;
        _scored = false;
        // From here the debts stand as if the screen had opened, and the code below pays them.
        _open = true;
    }
    if (!_open) return;
    // This is where the mask's edge ends its travel. The loop goes on from where check() stopped:
    // with milestones 1 and 2 paid, _index is 3, and passing s250 adds 50. A second settle() pays
    // nothing more, as _index and _scored have moved on.
    const int p = static_cast<int>(MASK_LEAD + _travel);
    while (_index <= LAST_BONUS && p >= _milestoneX[static_cast<std::size_t>(_index)]) credit(BONUS_LIST[_index++]);
    counted();
}

void DistanceComponent::hide() {
    if (!_screen) return;
    playButton();
    const double to = -OUT_PART * _screen->width();
    const double shift = to - _screen->x();
    Tween::to(_screen, SLIDE_OUT,
              TweenVars().set("x", to).ease(Ease::sineOut).onComplete(Callback::of<&DistanceComponent::release>()));
    if (_marker) Tween::to(_marker, SLIDE_OUT, TweenVars().set("x", _marker->x() + shift).ease(Ease::sineOut));
    if (_leaderboardBtn && _leaderboardBtn->clip())
        Tween::to(_leaderboardBtn->clip(), 0.3, TweenVars().set("alpha", 0));
}

void DistanceComponent::release() {
    if (_waiting) EventManager::removeListener(EEvent::TUTORIAL_HIDE, Callback::of<&DistanceComponent::hintClosed>());
    _waiting = false;
    // The delayed calls have no target object and are found by their callback. Left pending,
    // showBest() could light up a later screen that set no record.
    Tween::killTweensOf(Callback::of<&DistanceComponent::showBest>());
    Tween::killTweensOf(Callback::of<&DistanceComponent::stopGauge>());
    // Ended before the objects are deleted, or the marker's tween could still call check() and
    // counted().
    for (const std::shared_ptr<Tweenable>& t : {std::shared_ptr<Tweenable>(_marker), std::shared_ptr<Tweenable>(_counter),
                                                std::shared_ptr<Tweenable>(_mask), std::shared_ptr<Tweenable>(_screen)})
        if (t) Tween::killTweensOf(t);
    if (_leaderboardBtn) {
        if (const auto& clip = _leaderboardBtn->clip()) {
            Tween::killTweensOf(clip);
            Root::deleteObject(clip);
        }
        _leaderboardBtn->reset();
    }
    // The gauge and mask are parts of the screen's art and need no deletion of their own. _next is
    // only let go of below, since the button came from the caller.
    if (_screen) Root::deleteObject(_screen);
    if (_marker) Root::deleteObject(_marker);
    _leaderboardBtn.reset();
    _leaderboard.reset();
    _screen.reset();
    _gauge.reset();
    _mask.reset();
    _marker.reset();
    _counter.reset();
    _next.reset();
}

}  // namespace tivela
