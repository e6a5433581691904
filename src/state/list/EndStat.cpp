/*
 * Leads the player from the distance through the eggs and missions to the menu, with level-ups in
 * between, giving one shared `_nextBtn` a new click handler at each step. Delayed calls join the
 * steps, so `close` has to kill them. Cash from level-ups goes through a queue: `award` pushes
 * what `refreshList` reports onto `_rises`, `showLevelUp` plays the front entry, and `paid` pops
 * and credits it. `settle` pays what is still owed, once per visit, even when the screens are cut
 * short. Meanwhile `update` keeps the world scrolling behind.
 */
#include "state/list/EndStat.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "collision/CollisionManager.hpp"
#include "components/CoinCounterComponent.hpp"
#include "components/DistanceComponent.hpp"
#include "components/MissionPanel.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "enums/ESound.hpp"
#include "game/Hero.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "models/ScreenLog.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/Ease.hpp"
#include "tools/GameCamera.hpp"
#include "tools/ImageText.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration nextArt{"CommonButtonAsset", {"label0"}, {{"", 3, {"up", "over", "down"}}}};
const AssetRegistry::Declaration panelArt{
    "EndMissionPanelAsset",
    {"item0", "item1", "item2", "medal0", "medal1", "medal2", "medal3", "medal4", "medal5", "medal6", "next"},
    {{"medal0", 2, {}}, {"medal6", 2, {}}}};
const AssetRegistry::Declaration rowArt{"MissionPanelItemAsset", {"label0", "emblem"}, {{"", 2, {}}, {"emblem", 1, {}}}};
const AssetRegistry::Declaration lastLevelArt{"EndLV20Asset"};

constexpr double FIRST_EMBLEM = 0.6;   // seconds into the panel
// Equal to FLY + ROW_FADE (0.5 + 0.3), so one row has just faded out when the next emblem takes
// off: at 0.6, 1.4 and 2.2 seconds.
constexpr double EMBLEM_STEP = 0.8;
constexpr double FLY = 0.5;
constexpr double ROW_FADE = 0.3;
constexpr double NEXT_LEAD = 0.5;      // "next" begins to fade in this long before the emblems end
constexpr double MEDAL_LEFT = 8;       // the emblem lands this far left of its medal
constexpr double EMBLEM_WIDTH = 27;
constexpr double EMBLEM_HEIGHT = 24;
constexpr double PANEL_IN = 0.4;
constexpr double PANEL_OUT = 0.3;
constexpr double CONTINUE_WAIT = 0.5;
constexpr double NEXT_UP_FADE_DELAY = 0.5;
constexpr double LAST_LEVEL_HEIGHT = 0.7;  // of the screen height
constexpr int LAST_FULL_LEVEL = 19;        // from here only the slots that can still earn are shown

void playButton() { SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3); }

// Adds without overflow, provided `cash` is not negative: with coins at INT_MAX - 10 and cash 25,
// coins exceed INT_MAX - 25 and the result stops at INT_MAX.
int credited(int coins, int cash) { return coins > INT_MAX - cash ? INT_MAX : coins + cash; }

// Null when no finished run is recorded; callers then skip the record. The pointer leads into the
// container, so it is fetched afresh for each use.
RunRecord* lastRun() { return RunStats::finished.empty() ? nullptr : &RunStats::finished.back(); }

// Null both for a missing child and for one that is not a MovieClip, so callers simply skip parts
// the art does not have.
std::shared_ptr<MovieClip> clipOf(const MovieClip& parent, const std::string& name) {
    return std::dynamic_pointer_cast<MovieClip>(parent.getChildByName(name));
}

// Bound to no EndStat, because `leave` schedules it for the end of the slide, when the state has
// already moved on to the menu.
void release(std::shared_ptr<DisplayObject> object) { Root::deleteObject(object); }

}  // namespace

EndStat::~EndStat() {
    // Checked first, so that destroying one instance does not unregister another that has since
    // become current.
    if (_current == this) _current = nullptr;
}

void EndStat::init() {
    _current = this;
    _settled = false;
    _levelUpPending = false;
    _rises.clear();
    makeNextButton();
    _nextBtn->setOnClick(Callback::of<&EndStat::distanceDone>(this));
    DistanceComponent::show(_nextBtn);
}

void EndStat::makeNextButton() {
    auto clip = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("CommonButtonAsset"));
    // Without the art an empty clip takes its place, so the steps that follow still have a button
    // to work with.
    if (!clip) clip = std::make_shared<MovieClip>();
    clip->setName(std::string(NEXT_BUTTON));
    Root::scaleW(*clip, BUTTON_WIDTH);
    Root::margin(*clip, MARGIN, MARGIN, true, true);
    MenuLayer::addChild(clip);
    _nextBtn = Button::make(clip);
    _nextBtn->setText(NEXT_BUTTON);
    ButtonFocus::setDefault(_nextBtn);
    disarm();
}

// Invisible, and so deaf to presses, until its next fade-in: a second tap in
// the moment before the next screen would open it twice.
void EndStat::disarm() {
    if (!_nextBtn || !_nextBtn->clip()) return;
    // A fade still running would raise the alpha again after it is set to 0.
    Tween::killTweensOf(_nextBtn->clip());
    _nextBtn->setAlpha(0);
}

void EndStat::fadeNextIn(double delay, bool sine) {
    // A level-up to come shows "next" on the upper screen itself; here it
    // would stand off screen under the raised menu, yet take Enter.
    if (!_nextBtn || !_nextBtn->clip() || _levelUpPending) return;
    // With no emblem to fly, `fillEmblem` returns 0.6 and NEXT_LEAD takes off 0.5, so "next"
    // starts to appear after 0.1 seconds. A negative delay would count as zero.
    Tween::to(_nextBtn->clip(), FADE,
              TweenVars().set("alpha", 1).delay(std::max(delay, 0.0)).ease(sine ? Ease::sineOut : Ease::linear));
}

void EndStat::distanceDone() {
    disarm();
    DistanceComponent::hide();
    Tween::delayedCall(NEXT_STEP, Callback::of<&EndStat::toEggs>(this));
}

void EndStat::toEggs() {
    // With no eggs the missions follow at once; the button is still disarmed from `distanceDone`.
    if (!ChestManager::instance().hasTreasure()) return toMissions();
    _chestOpenerComponent.show(_nextBtn);
    _nextBtn->setOnClick(Callback::of<&EndStat::eggsDone>(this));
    fadeNextAfter(EGGS_FADE_DELAY);
}

// Unlike `fadeNextIn`, this takes no notice of a pending level-up, and it starts from alpha 0 each
// time.
void EndStat::fadeNextAfter(double delay) {
    if (!_nextBtn || !_nextBtn->clip()) return;
    _nextBtn->setAlpha(0);
    Tween::to(_nextBtn->clip(), FADE, TweenVars().set("alpha", 1).delay(delay).ease(Ease::linear));
}

// Counts the eggs still closed, so `settle` has to call it before `openAll`.
void EndStat::recordEggs() {
    int unpaid = 0;
    for (const ChestManager::Content& content : ChestManager::instance().list()) unpaid += content.open ? 0 : 1;
    if (RunRecord* run = lastRun()) run->eggsPaid += unpaid;
}

void EndStat::eggsDone() {
    playButton();
    disarm();
    // What was left closed is paid as the opener goes.
    _chestOpenerComponent.hide();
    Tween::delayedCall(NEXT_STEP, Callback::of<&EndStat::toMissions>(this));
}

void EndStat::toMissions() {
    // At the top level there is no further level to collect emblems for, so the mission panel is
    // skipped and the menu follows after a wait.
    if (Player::level >= Player::MAX_LEVEL) {
        Tween::delayedCall(LAST_LEVEL_WAIT, Callback::of<&EndStat::toMenu>(this));
        return;
    }
    showMissions();
}

void EndStat::showMissions() {
    CoinCounterComponent::instance().show();
    ScreenLog::opened("missions");
    _missionResult = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("EndMissionPanelAsset"));
    if (!_missionResult) _missionResult = std::make_shared<MovieClip>();
    Root::scaleW(*_missionResult, PANEL_WIDTH);
    Root::centerOnXY(*_missionResult);
    for (int i = 0; i < MissionManager::SLOTS; ++i) {
        Row& row = _rows[static_cast<std::size_t>(i)];
        row = Row{};
        row.clip = clipOf(*_missionResult, "item" + std::to_string(i));
        if (!row.clip) continue;
        row.text = std::dynamic_pointer_cast<TextField>(row.clip->getChildByName("label0"));
        if (row.text) {
            row.place = FittedText::of(*row.text);
            row.room = row.place.roomIn(*row.clip, MissionPanel::TEXT_MARGIN);
        }
        // The emblem is looked up on frame 2, the completed look. Its resting place and scale are
        // kept because the flight changes them and `showRow` has to put them back.
        row.clip->gotoAndStop(2);
        row.emblem = clipOf(*row.clip, "emblem");
        if (row.emblem) {
            row.emblemX = row.emblem->x();
            row.emblemY = row.emblem->y();
            row.emblemScaleX = row.emblem->scaleX();
            row.emblemScaleY = row.emblem->scaleY();
        }
        row.clip->gotoAndStop(1);
    }
    Tween::from(_missionResult, PANEL_IN,
                TweenVars().set("x", static_cast<double>(Root::WIDTH)).set("alpha", 0).ease(Ease::sineOut));
    disarm();
    _nextBtn->setOnClick(Callback::of<&EndStat::leave>(this));
    // The order matters: the medals and rows must be read before `award` lets `refreshList`
    // replace the missions, and `award` may set `_levelUpPending`, which `fadeNextIn` checks.
    showMedals();
    double t = fillEmblem();
    award(t);
    fadeNextIn(t - NEXT_LEAD);
    MenuLayer::addChild(_missionResult);
    Player::save();
    convertTexts();
}

// The panel's own texts become bitmaps; the rows' stay live, fitted to their row.
void EndStat::convertTexts() {
    // A copy of the list, so the loop holds even if converting a part changes the panel's
    // children.
    const std::vector<std::shared_ptr<DisplayObject>> parts = _missionResult->children();
    for (const auto& part : parts) {
        const bool row = std::any_of(_rows.begin(), _rows.end(), [&](const Row& r) { return r.clip == part; });
        if (!row) ImageText::convertAll(part, _missionResult->scaleX(), _missionResult->scaleY());
    }
}

void EndStat::showMedals() {
    if (!_missionResult) return;
    const MissionManager& missions = MissionManager::instance();
    for (int i = 0; i < MEDALS; ++i) {
        const auto medal = clipOf(*_missionResult, "medal" + std::to_string(i));
        if (!medal) continue;
        // With 2 emblems held and 5 needed, medals 0 and 1 stand on frame 1, medals 2 to 4 on
        // frame 2, and those from 5 on are hidden.
        medal->gotoAndStop(i < missions.emblemNumber() ? 1 : 2);
        medal->setVisible(i < missions.levelEmblems());
    }
}

// Needs a row whose clip was found. The text is asked for at the moment of the call, so the same
// slot shows the old mission before the awards and its replacement after them.
void EndStat::showRow(int index, bool complete) {
    Row& row = _rows[static_cast<std::size_t>(index)];
    row.clip->gotoAndStop(complete ? 2 : 1);
    if (complete && row.emblem) {
        row.emblem->setX(row.emblemX);
        row.emblem->setY(row.emblemY);
        row.emblem->setScaleX(row.emblemScaleX);
        row.emblem->setScaleY(row.emblemScaleY);
        row.emblem->gotoAndStop(1);
    }
    if (row.text) row.place.write(*row.text, MissionManager::instance().getMissionText(index, true), row.room);
}

// Reads every row before the awards replace the missions; returns how long
// the emblems take. A level-up ends the pass: the rows after it keep their
// completed look until the pass after the level-up display.
double EndStat::fillEmblem() {
    const MissionManager& missions = MissionManager::instance();
    int e = missions.emblemNumber();
    double t = FIRST_EMBLEM;
    bool levelUp = false;
    // `e` is the medal the next emblem flies to; `r` counts how many completed rows may still be
    // refilled at LAST_FULL_LEVEL. With 3 needed and 2 completed, `r` starts at 1: the first
    // completed row gets a new mission, the second finds 0 and is hidden.
    int r = missions.neededEmblem() - missions.completedMission();
    const int need = missions.levelEmblems();
    for (int i = 0; i < MissionManager::SLOTS; ++i) {
        Row& row = _rows[static_cast<std::size_t>(i)];
        if (!row.clip) continue;
        if (!missions.isMissionComplete(i)) {
            if (Player::level == LAST_FULL_LEVEL && i >= missions.neededEmblem()) row.clip->setVisible(false);
            showRow(i, false);
            continue;
        }
        showRow(i, true);
        if (levelUp) continue;
        SoundManager::instance().playFXWithDelay(t, ESound::EMBLEM, 5);
        if (const auto medal = clipOf(*_missionResult, "medal" + std::to_string(e)); medal && row.emblem) {
            // In the row's units: the art may draw the rows larger than the medals.
            const double sx = row.clip->scaleX(), sy = row.clip->scaleY();
            // For a medal at x 208 and a row at x 20 drawn at scale 2, the emblem goes to (208 - 8
            // - 20) / 2 = 90 and becomes 27 / 2 = 13.5 wide. On the panel that is x 200, 8 left of
            // the medal, and 27 wide.
            Tween::to(row.emblem, FLY,
                      TweenVars()
                          .set("x", (medal->x() - MEDAL_LEFT - row.clip->x()) / sx)
                          .set("y", (medal->y() - row.clip->y()) / sy)
                          .set("width", EMBLEM_WIDTH / sx)
                          .set("height", EMBLEM_HEIGHT / sy)
                          .delay(t)
                          .ease(Ease::sineOut)
                          .onComplete(Callback::of<&EndStat::medalEarned>(this), {e}));
        }
        const bool next = Player::level < LAST_FULL_LEVEL || r > 0;
        // The fade starts as the emblem lands, and `refill` swaps the mission while the row is
        // invisible. `next` is settled now, since `r` is local to this pass.
        Tween::to(row.clip, ROW_FADE,
                  TweenVars()
                      .set("alpha", 0)
                      .delay(t + FLY)
                      .ease(Ease::sineOut)
                      .onComplete(Callback::of<&EndStat::refill>(this), {i, next}));
        --r;
        t += EMBLEM_STEP;
        ++e;
        // With 3 of 5 emblems held and three rows complete, emblems leave at 0.6 for medal 3 and
        // at 1.4 for medal 4. That makes 5, so the level-up starts at 2.2, after the second row
        // has faded, and the third row waits for the next pass.
        if (e >= need) {
            Tween::delayedCall(t, Callback::of<&EndStat::showLevelUp>(this));
            _levelUpPending = true;
            t += LevelUpBanner::LENGTH;
            e = 0;
            levelUp = true;
        }
    }
    return t;
}

void EndStat::medalEarned(int medal) {
    if (!_missionResult) return;
    if (const auto clip = clipOf(*_missionResult, "medal" + std::to_string(medal))) clip->gotoAndStop(1);
}

// Runs after `award` has already replaced the missions, so `showRow` finds the new one. The row's
// clip is set here because `leave` and `close` kill the row tweens before emptying the rows, and
// `continueStep` drops the panel along with them.
void EndStat::refill(int index, bool next) {
    if (!_missionResult) return;
    Row& row = _rows[static_cast<std::size_t>(index)];
    if (!next && Player::level >= LAST_FULL_LEVEL) {
        row.clip->setVisible(false);
        return;
    }
    // Alpha goes back to 1 first, because the tween below starts from the values given and ends at
    // the present ones.
    row.clip->setAlpha(1);
    showRow(index, false);
    Tween::from(row.clip, ROW_FADE,
                TweenVars().set("x", row.clip->x() + row.clip->width()).set("alpha", 0).ease(Ease::sineOut));
}

// Every rise the awards report is played and paid: one that no emblem of the
// pass started (a hidden slot at level 19, a count already full) starts at t.
void EndStat::award(double& t) {
    MissionManager::Awards awards = MissionManager::instance().refreshList();
    if (awards.levelUp == 0) return;
    _rises.push_back(std::move(awards));
    // `fillEmblem` has already scheduled the show for this rise; scheduling it again here would
    // start it twice.
    if (_levelUpPending) return;
    Tween::delayedCall(t, Callback::of<&EndStat::showLevelUp>(this));
    _levelUpPending = true;
    t += LevelUpBanner::LENGTH;
}

void EndStat::showLevelUp() {
    // The queue can be empty by now, for instance when `settle` has paid it in the meantime.
    if (_rises.empty()) {
        _levelUpPending = false;
        return;
    }
    // The rise stays at the front until `paid` pops it, so `settle` still finds it if the show is
    // cut short.
    const MissionManager::Awards& rise = _rises.front();
    ScreenLog::opened("levelUp");
    ScreenLog::opened("rank");
    _rankPanel.show(rise.levelUp);
    _nextBtn->setOnClick(Callback::of<&EndStat::continueStep>(this));
    Root::showBlackScreen();
    _levelUp.show(rise.cash, Callback::of<&EndStat::paid>(this), Callback::of<&EndStat::levelUpEnded>(this));
    Tween::delayedCall(RankPanel::CHANGE_AT, Callback::of<&EndStat::nextUp>(this));
}

void EndStat::nextUp() {
    if (!_nextBtn || !_nextBtn->clip()) return;
    disarm();
    // The level-up is shown one screen height above, so the button moves there; `continueStep`
    // moves it back by the same amount, and the two must stay paired.
    _nextBtn->setY(_nextBtn->y() - Root::HEIGHT);
    Tween::to(_nextBtn->clip(), FADE, TweenVars().set("alpha", 1).delay(NEXT_UP_FADE_DELAY).ease(Ease::linear));
}

void EndStat::paid(int cash) {
    // An empty queue means the rise has been paid already, so a late call from the show cannot
    // credit it twice.
    if (_rises.empty()) return;
    const int level = _rises.front().levelUp;
    _rises.pop_front();
    Player::coins = credited(Player::coins, cash);
    if (RunRecord* run = lastRun()) run->levelUps.push_back(level);
    Player::save();
}

// Clearing the flag lets `fadeNextIn` work again. Below the top level the medals are then emptied
// and shown in the number the level now asks for; at the top level they are removed, as there is
// nothing left to collect.
void EndStat::levelUpEnded() {
    _levelUpPending = false;
    if (!_missionResult) return;
    if (Player::level >= Player::MAX_LEVEL) {
        if (const auto& next = _missionResult->getChildByName("next")) next->setVisible(false);
        for (int i = 0; i < MEDALS; ++i)
            if (const auto medal = clipOf(*_missionResult, "medal" + std::to_string(i))) Root::deleteObject(medal);
        return;
    }
    const int need = MissionManager::instance().levelEmblems();
    for (int i = 0; i < MEDALS; ++i) {
        if (const auto medal = clipOf(*_missionResult, "medal" + std::to_string(i))) {
            medal->gotoAndStop(2);
            medal->setVisible(i < need);
        }
    }
}

void EndStat::continueStep() {
    playButton();
    disarm();
    MenuLayer::goDown();
    _nextBtn->setY(_nextBtn->y() + Root::HEIGHT);
    _nextBtn->setOnClick(Callback::of<&EndStat::leave>(this));
    // At the top level the panel gives way to a closing picture. The rows must be emptied with it,
    // since they hold clips of the deleted panel.
    if (Player::level >= Player::MAX_LEVEL && _missionResult) {
        Root::deleteObject(_missionResult);
        _missionResult.reset();
        for (Row& row : _rows) row = Row{};
        auto art = AssetLibrary::instance().create("EndLV20Asset");
        if (art) {
            Root::scaleH(*art, LAST_LEVEL_HEIGHT);
            _lastLevel = Root::convertToBmp(art, false);
            Root::centerOnXY(*_lastLevel);
            MenuLayer::addChild(_lastLevel);
        }
        ScreenLog::opened("lastLevel");
    }
    Tween::delayedCall(CONTINUE_WAIT, Callback::of<&EndStat::continueLater>(this));
}

void EndStat::continueLater() {
    _rankPanel.release();
    double t = CONTINUE_WAIT;
    // A second pass flies the emblems of rows the level-up left waiting. `award` then asks for a
    // further rise, and if there is one `showLevelUp` runs again, so several levels gained in one
    // run are shown one after another.
    if (_missionResult && Player::level < Player::MAX_LEVEL) t = fillEmblem();
    award(t);
    // The strip of the menu and of the next run shows the missions that now fill the slots.
    MissionPanel::instance().initPanel();
    fadeNextIn(t, false);
    Player::save();
}

void EndStat::leave() {
    playButton();
    // Stopped before the rows are emptied below, since the tweens' callbacks use the rows.
    for (const Row& row : _rows) {
        if (row.clip) Tween::killTweensOf(row.clip);
        if (row.emblem) Tween::killTweensOf(row.emblem);
    }
    // On the stage: the menu layer goes with this state.
    for (std::shared_ptr<DisplayObject> picture : {std::shared_ptr<DisplayObject>(_missionResult),
                                                   std::shared_ptr<DisplayObject>(_lastLevel)}) {
        if (!picture) continue;
        Root::addChild(picture);
        Tween::to(picture, PANEL_OUT,
                  TweenVars().set("x", -picture->width()).set("alpha", 0).ease(Ease::sineOut));
        Tween::delayedCall(PANEL_OUT, Callback::of<&release>(), {picture});
    }
    // Let go before the switch to the menu, so that `close` does not delete pictures that are
    // still sliding out; the delayed `release` deletes them.
    _missionResult.reset();
    _lastLevel.reset();
    for (Row& row : _rows) row = Row{};
    toMenu();
}

void EndStat::toMenu() {
    // At the last level the egg opener may have hidden the counters.
    CoinCounterComponent::instance().show();
    Player::save();
    StatesManager::instance().setState(EStates::MENU);
}

void EndStat::update() {
    // One step drives both the distance and the camera, which keeps the two moving together.
    const double step = SCROLL * Root::TIMELAP_SCALE * Root::SCALE;
    RunParam::pixelDistance += step;
    CollisionManager::instance().update();
    Hero::instance().update();
    GameCamera::instance().update(step);
    CoinManager::instance().update();
    RockManager::instance().updateMenu();
    ChestManager::instance().update();
}

// Lets code without access to the state settle it at any moment; between visits `_current` is null
// and nothing happens.
void EndStat::settleCurrent() {
    if (_current) _current->settle();
}

// Each debt once: the milestones and the leaderboard entry, the eggs, the
// rises awarded and not yet paid, the missions completed and not yet
// awarded with every rise they bring; then the profile is saved.
void EndStat::settle() {
    if (_settled) return;
    // Set before anything is paid, so a later call, such as the one in `close`, pays nothing
    // again. `init` resets it for the next visit.
    _settled = true;
    DistanceComponent::settle();
    ChestManager& chests = ChestManager::instance();
    // An opener on screen pays its closed eggs as it is hidden. If it has not been shown yet, the
    // eggs are recorded and opened here instead.
    if (_chestOpenerComponent.shown()) {
        _chestOpenerComponent.hide();
    } else if (chests.hasTreasure()) {
        recordEggs();
        chests.openAll();
    }
    while (!_rises.empty()) paid(_rises.front().cash);
    // `refreshList` stops at the first level-up, so it is asked until it reports none. The queue
    // is empty before each push, so `paid` pops the very rise just added.
    for (MissionManager::Awards awards = MissionManager::instance().refreshList(); awards.levelUp != 0;
         awards = MissionManager::instance().refreshList()) {
        _rises.push_back(std::move(awards));
        paid(_rises.front().cash);
    }
    _levelUp.release();
    DistanceComponent::release();
    Player::save();
}

void EndStat::close() {
    // Killed first, so that no pending step can open a screen on a state that is being taken down.
    for (const Callback& c : {Callback::of<&EndStat::toEggs>(this), Callback::of<&EndStat::toMissions>(this),
                              Callback::of<&EndStat::showLevelUp>(this), Callback::of<&EndStat::nextUp>(this),
                              Callback::of<&EndStat::continueLater>(this), Callback::of<&EndStat::toMenu>(this)})
        Tween::killTweensOf(c);
    // Comes before the rows, panel and button go; it does nothing if the debts were settled
    // earlier in this visit.
    settle();
    DistanceComponent::release();
    _rankPanel.release();
    for (const Row& row : _rows) {
        if (row.clip) Tween::killTweensOf(row.clip);
        if (row.emblem) Tween::killTweensOf(row.emblem);
    }
    for (Row& row : _rows) row = Row{};
    if (_nextBtn) {
        if (const auto& clip = _nextBtn->clip()) {
            // The fade is stopped before its clip is deleted.
            Tween::killTweensOf(clip);
            Root::deleteObject(clip);
        }
        _nextBtn->reset();
        _nextBtn.reset();
    }
    // Null after `leave`, which has handed its pictures to the stage; set when the state is left
    // in another way.
    if (_missionResult) Root::deleteObject(_missionResult);
    if (_lastLevel) Root::deleteObject(_lastLevel);
    _missionResult.reset();
    _lastLevel.reset();
    Root::hideBlackScreen();
    MenuLayer::destroy();
    _current = nullptr;
}

void EndStat::activate(bool active) {
    SoundManager& sounds = SoundManager::instance();
    if (active) sounds.resumeAll();
    else sounds.pauseAll();
}

}  // namespace tivela
