/*
 * Keeps one strip with three mission rows and one bitmap that serves as the banner for whichever
 * mission was just completed. `initPanel` builds both on first use and redraws them later; until
 * it has run, the other entry points find no clip and return. `update` compares the state of the
 * missions with each row's `updated` flag and hands a new completion to `announce`, which picks
 * the strip with its smoke or, in a run, the banner. The rest runs on tweens and delayed calls, so
 * whatever hides or raises the strip has to cancel those still pending.
 */
#include "components/MissionPanel.hpp"

#include <algorithm>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/FittedText.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "models/Player.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration panelArt{std::string(MissionPanel::ART),
                                          {"item0", "item0/label0", "item1", "item1/label0", "item2",
                                           "item2/label0", "inner"},
                                          {{"item0", 2, {}}, {"item1", 2, {}}, {"item2", 2, {}}}};
const AssetRegistry::Declaration rowArt{std::string(MissionPanel::ROW_ART),
                                        {"label0", "emblem"},
                                        {{"", 2, {}}}};
const AssetRegistry::Declaration bannerArt{std::string(MissionPanel::BANNER_ART), {"label0"}};

constexpr double PARKED_BELOW = 10;  // pixels under the bottom edge, folded
constexpr double BANNER_BELOW = 2;   // pixels under the bottom edge, the panel up
constexpr double BANNER_START = 1;   // pixels under the bottom edge, a banner rising
constexpr double BANNER_LIFT = 5;    // units of the banner above the bottom edge, up
// The hole around a row, in the panel's units and the screen's.
constexpr double HOLE_LEFT = 5, HOLE_TOP = 5, HOLE_ABOVE_ROW = 18;
constexpr double HOLE_HEIGHT = 32, HOLE_BEFORE_TEXT = 29;
// The smoke over a row reaches this far past it on both sides, in the panel's units.
constexpr double PUFF_MARGIN = 21;
constexpr double PUFF_LIFE = 0.5;

std::shared_ptr<TextField> label(const MovieClip& clip) {
    return std::dynamic_pointer_cast<TextField>(clip.getChildByName("label0"));
}

}  // namespace

// The emblem is looked up after the move to frame 2, so it is that frame's child that is set.
void MissionPanel::showRowDone(MovieClip& row) {
    row.gotoAndStop(2);
    if (auto emblem = std::dynamic_pointer_cast<MovieClip>(row.getChildByName("emblem"))) emblem->gotoAndStop(1);
}

MissionPanel& MissionPanel::instance() {
    static MissionPanel panel;
    return panel;
}

bool MissionPanel::lastLevel() { return Player::level >= Player::MAX_LEVEL; }

// Null for an index out of range as well as for a row the art lacks; `highlightMission` relies on
// this when it passes on the index of a mission type.
std::shared_ptr<MovieClip> MissionPanel::row(int index) const {
    return index >= 0 && index < ROWS ? _rows[index].clip : nullptr;
}

void MissionPanel::make() {
    _clip = AssetLibrary::instance().createAs<MovieClip>(ART);
    // With an empty clip in place of the art the rows stay null, which is why the methods below
    // test `row.clip` and `row.text` before using them.
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->setX(Root::WIDTH / 2.0);
    _clip->setY(Root::HEIGHT);
    _clip->disableMouse();
    Root::stopAll(*_clip);
    Root::scaleW(*_clip, PANEL_WIDTH);
    if (const std::shared_ptr<DisplayObject> inner = _clip->getChildByName("inner")) _innerHeight = inner->height();
    for (int i = 0; i < ROWS; ++i) {
        _rows[i] = Row{};
        Row& row = _rows[i];
        row.clip = std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("item" + std::to_string(i)));
        row.text = row.clip ? label(*row.clip) : nullptr;
        if (!row.text) continue;
        // Taken once, before any mission text is written, because `drawRow` and `setRowText` write
        // into this same place again and again.
        row.place = FittedText::of(*row.text);
        row.room = row.place.roomIn(*row.clip, TEXT_MARGIN);
    }
    _missionCompleteBmp = std::make_shared<Bitmap>(nullptr, true);
    _missionCompleteBmp->disableMouse();
    _clip->setVisible(false);
    _missionCompleteBmp->setVisible(false);
    _missionCompleteBmp->setX(BANNER_X * Root::WIDTH);
    _missionCompleteBmp->setY(BANNER_PARKED * Root::HEIGHT);
}

void MissionPanel::initPanel() {
    if (!_clip) make();
    auto banner = AssetLibrary::instance().createAs<MovieClip>(BANNER_ART);
    if (banner) {
        Root::scaleW(*banner, BANNER_WIDTH);
        // Kept because the clip is deleted below, while `announceInRun` still needs its scale to
        // turn BANNER_LIFT into pixels.
        _bannerScale = banner->scaleY();
    }
    // One banner clip serves as the template for all three pictures: each pass writes its text and
    // draws it, so the clip can go only after the loop.
    for (int i = 0; i < ROWS; ++i) drawRow(i, banner);
    if (banner) Root::deleteObject(banner);
    putToFront();
}

void MissionPanel::drawRow(int index, std::shared_ptr<MovieClip>& banner) {
    const MissionManager& missions = MissionManager::instance();
    Row& row = _rows[index];
    const std::string text = missions.getMissionText(index, true);
    if (const std::shared_ptr<TextField> field = banner ? label(*banner) : nullptr) {
        const FittedText place = FittedText::of(*field);
        place.write(*field, text, place.roomIn(*banner, TEXT_MARGIN));
    }
    if (banner) _completeList[index] = Root::convertToBmp(banner, false, false)->bitmapData();
    row.updated = false;
    if (!row.clip) return;
    row.clip->gotoAndStop(1);
    // At the last level but one only the slots that can still earn an emblem show.
    const bool shown = Player::level != Player::MAX_LEVEL - 1 || index < missions.neededEmblem();
    // With two emblems needed, for example, slots 0 and 1 show and slot 2 is hidden.
    row.clip->setVisible(shown);
    if (missions.isMissionComplete(index)) {
        showRowDone(*row.clip);
        // A mission already complete when the row is drawn counts as announced, so `update` does
        // not announce it again while it is over.
        row.updated = true;
    }
    if (row.text) row.place.write(*row.text, text, row.room);
    // -1 stands for "no count": a mission with a count gets its text rewritten at the next
    // `update(true)`, while an unfinished one without a count keeps the text written here.
    row.shownCount = -1;
    row.shownDone = false;
}

void MissionPanel::show() {
    if (lastLevel() || !_clip) return;
    putToFront();
    hideBanner();
    unfold();
    Tween::delayedCall(SHOW_SECONDS, Callback::of<&MissionPanel::fold>(this));
    // The fold starts at 6 s and takes 0.3 s, so the strip is down at 6.3 s, before this call at
    // 6.4 s redraws the rows.
    Tween::delayedCall(HIDE_AFTER_SHOW, Callback::of<&MissionPanel::afterShow>(this));
}

void MissionPanel::afterShow() {
    hidePanel();
    // Ends in `putToFront`, which makes the clip visible again; from then on it is its folded
    // place under the edge that keeps it out of sight.
    initPanel();
}

void MissionPanel::hide() {
    if (lastLevel() || !_clip) return;
    cancelPending();
    hidePanel();
    hideBanner();
}

void MissionPanel::hidePanel() {
    if (lastLevel() || !_clip) return;
    _clip->setVisible(false);
}

void MissionPanel::hideBanner() {
    // A banner waiting for its turn is dropped first, or it would rise after everything has been
    // hidden.
    Tween::killTweensOf(Callback::of<&MissionPanel::announceInRun>(this));
    if (!_missionCompleteBmp) return;
    Tween::killTweensOf(_missionCompleteBmp);
    _missionCompleteBmp->setY(BANNER_PARKED * Root::HEIGHT);
    // Called directly, not left to the fall's `onComplete`, as the fall has just been killed.
    bannerDown();
}

void MissionPanel::bannerDown() {
    _missionCompleteBmp->setVisible(false);
    _bannerSlot = -1;
}

// Banners waiting in `announceInRun` are not covered here: `hideBanner` and `reset` cancel those
// themselves.
void MissionPanel::cancelPending() {
    for (const Callback& pending :
         {Callback::of<&MissionPanel::fold>(this), Callback::of<&MissionPanel::afterShow>(this),
          Callback::of<&MissionPanel::hidePanel>(this), Callback::of<&MissionPanel::puff>(this)})
        Tween::killTweensOf(pending);
}

void MissionPanel::putToFront() {
    if (lastLevel() || !_clip || !Root::STAGE) return;
    Root::addChild(_clip);
    // Added after the strip so that the banner lies over it. Its visibility is left alone, as it
    // shows only while announcing.
    Root::addChild(_missionCompleteBmp);
    _clip->setVisible(true);
}

void MissionPanel::unfold() {
    if (lastLevel() || !_clip) return;
    // Stops a fold under way, whose `onFolded` would otherwise hide the strip once it is up.
    Tween::killTweensOf(_clip);
    _clip->setVisible(true);
    Tween::to(_clip, UNFOLD_SECONDS, TweenVars().set("y", unfoldedY()).ease(Ease::quadOut));
    // Sends a raised banner down out of the strip's way. This tween also makes `bannerMoving`
    // true, so a new banner waits until it has ended.
    Tween::to(_missionCompleteBmp, BANNER_MOVE, TweenVars().set("y", Root::HEIGHT + BANNER_BELOW));
}

void MissionPanel::fold() {
    if (lastLevel() || !_clip) return;
    Tween::killTweensOf(_clip);
    Tween::to(_clip, FOLD_SECONDS,
              TweenVars().set("y", Root::HEIGHT + PARKED_BELOW).ease(Ease::quadOut)
                  .onComplete(Callback::of<&MissionPanel::onFolded>(this)));
}

void MissionPanel::onFolded() { _clip->setVisible(false); }

void MissionPanel::update(bool text) {
    if (lastLevel() || !_clip) return;
    const MissionManager& missions = MissionManager::instance();
    for (int i = 0; i < ROWS; ++i) {
        Row& row = _rows[i];
        if (missions.isMissionOver(i)) {
            // The flag is set before announcing, so a completion is announced once although this
            // runs every frame; it is cleared when the slot's mission is no longer over, ready for
            // the next one.
            if (!row.updated) {
                row.updated = true;
                announce(i);
            }
        } else {
            row.updated = false;
        }
        if (!text) continue;
        if (missions.isMissionOver(i)) updateItem(i);
        else setRowText(row, i, false);
    }
}

void MissionPanel::setRowText(Row& row, int index, bool base) {
    const MissionList::Mission* mission = MissionManager::instance().mission(index);
    if (!row.clip || !mission) return;
    // Texts are made anew only when what they say has changed.
    const double count = mission->count.value_or(-1);
    // A row written at count 3 is left alone while the count stays 3 and rewritten when it becomes
    // 2, or when the mission completes.
    if (count == row.shownCount && row.shownDone == mission->complete) return;
    row.shownCount = count;
    row.shownDone = mission->complete;
    if (row.text) row.place.write(*row.text, MissionManager::instance().getMissionText(index, base), row.room);
}

void MissionPanel::updateItem(int index) {
    if (lastLevel() || index < 0 || index >= ROWS) return;
    Row& row = _rows[index];
    row.updated = true;
    if (!row.clip) return;
    showRowDone(*row.clip);
    setRowText(row, index, false);
}

void MissionPanel::announce(int index) {
    if (StatesManager::instance().state() != EStates::INGAME) {
        unfold();
        // The strip is up after 0.4 s and the smoke comes at 0.6 s; the fold follows 1.5 s later,
        // at 2.1 s, and ends at 2.4 s.
        Tween::delayedCall(PUFF_AFTER, Callback::of<&MissionPanel::puff>(this), {index});
        return;
    }
    announceInRun(index);
}

void MissionPanel::puff(int index) {
    Row& row = _rows[index];
    if (row.clip) {
        const std::shared_ptr<TextField> text = label(*row.clip);
        const Rectangle box = row.clip->getBounds(_clip.get());
        // In the strip's units, as the smoke is its child. A row at x = 10 with its text at 30 and
        // 120 wide ends at 160, so the smoke spans -11 to 181.
        const double textEnd = text ? row.clip->x() + text->x() + text->width() : box.right();
        Particle::Settings smoke;
        smoke.xRange = Particle::Range(row.clip->x() - PUFF_MARGIN, textEnd + PUFF_MARGIN);
        smoke.yRange = Particle::Range(box.y, box.bottom());
        smoke.parent = _clip;
        smoke.scaleRange = {0.7, 1};
        smoke.powerRange = {2, 4};
        smoke.update = &Particle::updateSmoke;
        Particle::create(Particle::picture(Particle::SMOKE), PUFF_COUNT, PUFF_LIFE, smoke);
    }
    // The row changes at the moment the smoke appears, which covers the switch.
    updateItem(index);
    Tween::delayedCall(FOLD_AFTER_PUFF, Callback::of<&MissionPanel::fold>(this));
}

bool MissionPanel::bannerMoving() const {
    return _missionCompleteBmp && Tween::isTweenOf(_missionCompleteBmp);
}

void MissionPanel::announceInRun(int index) {
    // One banner at a time: the next waits for the one moving to be down again.
    if (bannerMoving()) {
        // Of two missions completed in the same frame, the second tries again every 0.6 s. The
        // first banner is down at 3 + 0.3 = 3.3 s, so the second rises at about 3.6 s.
        Tween::delayedCall(BANNER_RETRY, Callback::of<&MissionPanel::announceInRun>(this), {index});
        return;
    }
    _bannerSlot = index;
    _missionCompleteBmp->setBitmapData(_completeList[index]);
    _missionCompleteBmp->setVisible(true);
    _missionCompleteBmp->setY(Root::HEIGHT + BANNER_START);
    // Needs the picture set above, whose height is already in pixels; only the lift is scaled.
    // With a screen of 800, a picture of 60 and a scale of 1.5 the banner stops at 800 - 60 - 7.5
    // = 732.5.
    const double up = Root::HEIGHT - _missionCompleteBmp->height() - BANNER_LIFT * _bannerScale;
    Tween::to(_missionCompleteBmp, BANNER_MOVE, TweenVars().set("y", up).ease(Ease::quadOut));
    // The fall is set now, so the banner counts as moving until it is down.
    Tween::to(_missionCompleteBmp, BANNER_MOVE,
              TweenVars().set("y", Root::HEIGHT + BANNER_START).delay(BANNER_UP).ease(Ease::quadOut)
                  .onComplete(Callback::of<&MissionPanel::bannerDown>(this)));
}

// An inner part 100 high at scale 1.5 on a screen of 800 puts the top at 650. Callers must have
// checked `_clip`.
double MissionPanel::unfoldedY() const { return Root::HEIGHT - _innerHeight * _clip->scaleY(); }

double MissionPanel::raiseForHint() {
    // Cancels a fold already scheduled, which would take the strip away while the hint still
    // points at it.
    foldOnHintClose();
    // A hole where the panel is not would point at nothing: the panel comes up first.
    if (!_clip->visible() || _clip->y() > unfoldedY() + 0.5) {
        putToFront();
        unfold();
    }
    // The place where the strip will stand, not where it is: it may still be sliding when the hole
    // is cut.
    return unfoldedY();
}

bool MissionPanel::showTutorial() {
    if (lastLevel() || !_clip) return false;
    const std::shared_ptr<MovieClip> first = row(0);
    if (!first) return false;
    const double y = raiseForHint();
    const double scale = _clip->scaleX();
    Root::showBlackScreenWithHole(_clip->x() + first->x() * scale - HOLE_LEFT * Root::SCALE,
                                  y + HOLE_TOP * Root::SCALE, first->width() / 2 * scale, HOLE_HEIGHT * scale);
    return true;
}

bool MissionPanel::highlightMission(int type) {
    if (lastLevel() || !_clip) return false;
    const std::shared_ptr<MovieClip> shown = row(MissionManager::instance().getMissionIndex(type));
    if (!shown) return false;
    const double y = raiseForHint();
    const std::shared_ptr<TextField> text = label(*shown);
    const double scale = _clip->scaleX();
    // Places and sizes inside the strip are multiplied by its own scale, the margins by
    // `Root::SCALE`. With a text 120 wide at scale 2 the hole is (29 + 120) * 2 = 298 wide.
    Root::showBlackScreenWithHole(_clip->x() + shown->x() * scale - HOLE_LEFT * Root::SCALE,
                                  y - HOLE_ABOVE_ROW * Root::SCALE + shown->y() * scale,
                                  (HOLE_BEFORE_TEXT + (text ? text->width() : 0)) * scale, HOLE_HEIGHT * scale);
    return true;
}

void MissionPanel::foldOnHintClose() {
    cancelPending();
    // Removed before it is added, so that several hints in a row leave a single listener.
    EventManager::removeListener(EEvent::TUTORIAL_HIDE, Callback::of<&MissionPanel::fold>(this));
    EventManager::addListener(EEvent::TUTORIAL_HIDE, Callback::of<&MissionPanel::fold>(this), true);
}

void MissionPanel::reset() {
    cancelPending();
    // A waiting banner would otherwise wake up and use the bitmap released below.
    Tween::killTweensOf(Callback::of<&MissionPanel::announceInRun>(this));
    EventManager::removeListener(EEvent::TUTORIAL_HIDE, Callback::of<&MissionPanel::fold>(this));
    _clip.reset();
    _missionCompleteBmp.reset();
    _rows = {};
    _completeList = {};
    _innerHeight = 0;
    _bannerScale = 1;
    _bannerSlot = -1;
}

}  // namespace tivela
