/*
 * Shows one hint at a time and holds the screen until the player may dismiss it. `show` refuses or
 * commits: it looks up the text, locks input, lays out the art through `build`, dims or lights the
 * screen, flattens the art to a bitmap and hands over to `showOk`. The end of the button's fade
 * calls `onReady`, which allows closing and releases the lock, and `close` undoes it all. The
 * state is static, and a non-null `_panel` is what counts as open.
 */
#include "game/HintPanel.hpp"

#include <algorithm>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/MissionPanel.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/Benny.hpp"
#include "game/Plant.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/NoomManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunStats.hpp"
#include "models/Texts.hpp"
#include "tools/Button.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/ImageText.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

// The names under "icon" are hint ids: `build` looks for the hint's id among the icon's labels and
// hides the icon when there is no match.
const AssetRegistry::Declaration panelArt{
    std::string(HintPanel::ART),
    {"info", "bubble", "bubble/middle", "bubble/bottom", "benny", "tail", "icon"},
    {{"icon", 1,
      {"jump", "grip", "eggs", "catchBenny", "stopTumble", "backFlip", "frontFlip", "seedsMission", "greenMerkaba",
       "redMerkaba"}}}};

const AssetRegistry::Declaration okArt{std::string(HintPanel::OK_ART)};

// What a hint shows instead of a plain dimmed screen.
void showJump() { EventManager::dispatch(EEvent::SHOW_BUTTON, {"jump"}); }
void showGrip() { EventManager::dispatch(EEvent::SHOW_BUTTON, {"grip"}); }
void showEgg() { ChestManager::instance().showEgg(); }
void showBenny() { Benny::instance().showForTuto(); }
void showPlant() { Plant::highlight(); }
// The egg opener makes its own hole.
void nothing() {}
// Without a panel to point into (the last level), the whole screen dims.
void showFirstMission() {
    if (!MissionPanel::instance().showTutorial()) Root::showBlackScreen();
}
// The mission type is a template argument so that each instance is a plain function without
// parameters, as `Highlight::show` requires.
template <int TYPE>
void showMission() {
    if (!MissionPanel::instance().highlightMission(TYPE)) Root::showBlackScreen();
}

struct Highlight {
    std::string_view id;
    void (*show)();
};
using M = MissionList;
// Hints of the screens not built yet (the start boost, the shop) dim the whole screen.
constexpr Highlight BLACK_HOLE_LIST[] = {
    {"jump", &showJump},      {"jumpToReach", &showJump}, {"jumpAgain", &showJump},
    {"grip", &showGrip},      {"gripAgain", &showGrip},   {"eggs", &showEgg},
    {"catchBenny", &showBenny}, {"lastPlant", &showPlant}, {"videoEgg", &nothing},
    {"videoEgg1", &nothing},
    {"firstMission", &showFirstMission},
    {"seedsMission", &showMission<M::C_SEED>},
    {"plantForO2", &showMission<M::B_O2>},
    {"plants", &showMission<M::B_PLANT>},
    {"unlockWithSeeds", &showMission<M::U_PLANT>},
    {"upgrades", &showMission<M::B_UPGRADE>},
    {"fareEggs", &showMission<M::C_U_CHEST>},
    {"animals", &showMission<M::R_BEE>},
    {"tricks", &showMission<M::B_TRICK>},
    {"formMix", &showMission<M::T_MAGNET_SURF>},
    {"ultimate", &showMission<M::T_SMS>},
    {"costumes", &showMission<M::B_COSTUME>},
    {"greenMerkaba", &showMission<M::C_GREEN_MERKABA>},
    {"redMerkaba", &showMission<M::C_RED_MERKABA>},
};

// Text keys are the id plus this suffix: "jump" reads "jumpHint".
constexpr std::string_view HINT_SUFFIX = "Hint";

// Null if the child is missing or is not a MovieClip. The pointer does not own the clip, so it
// must not outlive the child's place in the parent.
MovieClip* clipNamed(const MovieClip& parent, std::string_view name) {
    return dynamic_cast<MovieClip*>(parent.getChildByName(name).get());
}

// The bubble keeps its corners: only its middle stretches, and its bottom follows.
void fitBubble(MovieClip& bubble, double height) {
    MovieClip* middle = clipNamed(bubble, "middle");
    MovieClip* bottom = clipNamed(bubble, "bottom");
    if (!middle || !bottom) return;
    middle->setHeight(height);
    bottom->setY(middle->y() + height);
}

// Checked before `gotoAndStop`, since many hint ids have no icon frame.
bool hasLabel(const MovieClip& clip, std::string_view label) {
    const auto& labels = clip.labels();
    return std::any_of(labels.begin(), labels.end(), [label](const auto& l) { return l.name == label; });
}

}  // namespace

// The order matters: the text sets the bubble's height, and the stretched bubble then places
// portrait, tail and icon. Returns null without art, and the art as it is when the text field or
// bubble is missing.
std::shared_ptr<MovieClip> HintPanel::build(std::string_view id, const std::string& text, bool noom) {
    auto panel = AssetLibrary::instance().createAs<MovieClip>(ART);
    if (!panel) return nullptr;
    auto info = std::dynamic_pointer_cast<TextField>(panel->getChildByName("info"));
    MovieClip* bubble = clipNamed(*panel, "bubble");
    if (!info || !bubble) return panel;
    info->setText(text);
    fitBubble(*bubble, std::max(info->height(), BUBBLE_LEAST));
    // A snapshot in panel coordinates, taken after the stretch. Moving the bubble later means
    // moving `box` too.
    Rectangle box = bubble->getBounds(panel.get());

    const std::shared_ptr<DisplayObject> benny = panel->getChildByName("benny");
    if (noom) {
        if (benny) panel->removeChild(benny.get());
        if (std::shared_ptr<DisplayObject> portrait = NoomManager::getHint()) {
            portrait->setX(NOOM_X);
            portrait->setY(bubble->y());
            portrait->setWidth(NOOM_WIDTH);
            portrait->setHeight(NOOM_HEIGHT);
            panel->addChild(portrait);
        }
    } else if (benny) {
        // Shifts Benny by the gap between wanted and present top edge, as his origin need not be
        // at his top. With a box at 10, 100 high, and Benny 60 high, the wanted top is 30; a
        // present top of 50 moves him up 20.
        benny->setY(benny->y() + box.y + (box.height - benny->height()) / 2 - benny->getBounds(panel.get()).y);
        const double above = benny->getBounds(panel.get()).y;
        // A portrait taller than the bubble can stick out above the panel. At a top of -20, Benny,
        // bubble, text and `box` all move down 20, which keeps them aligned.
        if (above < 0) {
            benny->setY(benny->y() - above);
            bubble->setY(bubble->y() - above);
            info->setY(info->y() - above);
            box.y -= above;
        }
    }

    if (const std::shared_ptr<DisplayObject> tail = panel->getChildByName("tail")) {
        const double centred = box.y + (box.height - tail->height()) / 2;
        // A little below the middle, but clear of the bottom corner. For a box at 0 and a tail 30
        // high, a height of 200 gives 110, while a height of 100 gives 56 instead of 60.
        tail->setY(std::min(centred + TAIL_LOWER, box.bottom() - TAIL_ABOVE_BOTTOM));
    }
    if (MovieClip* icon = clipNamed(*panel, "icon")) {
        if (hasLabel(*icon, id)) {
            icon->gotoAndStop(id);
            if (icon->width() > box.width) {
                icon->setWidth(box.width);
                icon->setScaleY(icon->scaleX());
            }
            // Bounds in the icon's own units, hence the scale factors below. Read the width after
            // any shrinking, or the icon would be off centre.
            const Rectangle own = icon->getBounds(icon);
            icon->setX(box.x + (box.width - icon->width()) / 2 - own.x * icon->scaleX());
            icon->setY(box.bottom() + ICON_BELOW - own.y * icon->scaleY());
        } else {
            // Scaled to nothing as well as hidden, so that it adds no extent to the panel.
            icon->setVisible(false);
            icon->setScaleX(0);
            icon->setScaleY(0);
        }
    }
    return panel;
}

// Drops the references without taking anything off the stage; `close` is the way to remove a
// visible panel.
void HintPanel::reset() {
    if (_locked && Root::STAGE) Root::unlockScreen();
    _locked = _closable = _anywhere = false;
    _panel.reset();
    _okButton.reset();
    Button::killList(BUTTON_LIST);
}

bool HintPanel::show(std::string_view id, bool always, bool top, bool noOkBtn, bool noom) {
    if ((!always && !Tutorial::isValid(id)) || displayed()) return false;
    std::string key(id);
    key += HINT_SUFFIX;
    const std::string text = Texts::getText(key);
    // A text equal to its key counts as no text. The refusals all come before the lock, so a
    // refused hint changes nothing.
    if (text == key) return false;
    // `_locked` records that one unlock is owed. `onReady`, `close` or `reset` pays it, whichever
    // comes first.
    Root::lockScreen();
    _locked = true;

    std::shared_ptr<MovieClip> art = build(id, text, noom);
    if (!art) art = std::make_shared<MovieClip>();
    EventManager::dispatch(EEvent::TUTORIAL_SHOW);
    highlight(id);
    Tutorial::invalidate(id);
    Player::save();
    if (RunStats::open) RunStats::current.hints.emplace_back(id);

    // Scaled before it is flattened, so the bitmap is drawn at its shown size.
    Root::scaleW(*art, noom ? NOOM_PART : BENNY_PART);
    _panel = Root::convertToBmp(art, false);
    _panel->disableMouse();
    Root::centerOnXY(*_panel);
    Root::addChild(_panel);
    Tween::from(_panel, FADE_SECONDS, TweenVars().set("alpha", 0.0).delay(PANEL_DELAY).ease(Ease::linear));
    showOk(top, noOkBtn);
    return true;
}

// Ids without an entry, such as "earned", dim the whole screen.
void HintPanel::highlight(std::string_view id) {
    for (const Highlight& h : BLACK_HOLE_LIST) {
        if (h.id == id) {
            h.show();
            return;
        }
    }
    Root::showBlackScreen();
}

// A hidden button still has to be made and faded: the end of that fade is what unlocks the screen
// and makes the panel closable.
void HintPanel::showOk(bool top, bool hidden) {
    auto clip = AssetLibrary::instance().createAs<MovieClip>(OK_ART);
    if (!clip) clip = std::make_shared<MovieClip>();
    _okButton = Button::make(clip, BUTTON_LIST);
    _okButton->setOnClick(Callback::of<&HintPanel::close>());
    Root::scaleW(*clip, OK_PART);
    Root::margin(*clip, OK_MARGIN, OK_MARGIN, true, true);
    // Away from the top, the centred panel rises by half the button's height, which is final once
    // the clip is scaled.
    _panel->setY(top ? TOP_Y * Root::SCALE : _panel->y() - clip->height() / 2);
    clip->setVisible(!hidden);
    Root::addChild(clip);
    ImageText::convertAll(clip);
    Tween::from(clip, FADE_SECONDS,
                TweenVars().set("alpha", 0.0).delay(OK_DELAY).ease(Ease::linear).onComplete(
                    Callback::of<&HintPanel::onReady>()));
}

void HintPanel::onReady() {
    // A fade that ends after the panel was forgotten must not start listening for touches.
    if (!displayed()) return;
    _closable = true;
    listenAnywhere(true);
    if (_locked) {
        _locked = false;
        Root::unlockScreen();
    }
}

// `_anywhere` keeps adding and removing paired, so repeated calls do not register the listener
// twice.
void HintPanel::listenAnywhere(bool on) {
    if (on == _anywhere || !Root::STAGE) return;
    _anywhere = on;
    const Callback touch = Callback::of<&HintPanel::onTouch>();
    if (on) Root::STAGE->addEventListener(PointerEvent::TOUCH_BEGIN, touch);
    else Root::STAGE->removeEventListener(PointerEvent::TOUCH_BEGIN, touch);
}

void HintPanel::onTouch(PointerEvent*) { close(); }

// `close` does not look at `_closable`; this is the entry for callers that may come too early.
bool HintPanel::closeIfReady() {
    if (!_closable) return false;
    close();
    return true;
}

void HintPanel::close() {
    // One tap may be both the button's click and a touch anywhere: the panel closes once.
    if (!displayed()) return;
    SoundManager::instance().playFX(ESound::BUTTON, BUTTON_CHANNEL, false, BUTTON_VOLUME);
    listenAnywhere(false);
    Tween::killTweensOf(_panel);
    Root::deleteObject(_panel);
    _panel.reset();
    if (_okButton) {
        // The clip is kept before the button is released, as it still has to leave the stage.
        const std::shared_ptr<MovieClip> clip = _okButton->clip();
        _okButton.reset();
        Button::killList(BUTTON_LIST);
        if (clip) {
            Tween::killTweensOf(clip);
            Root::deleteObject(clip);
        }
    }
    _closable = false;
    if (_locked) {
        _locked = false;
        Root::unlockScreen();
    }
    Root::hideBlackScreen();
    // Sent last, when no panel is open any more, so a listener can show the next hint.
    EventManager::dispatch(EEvent::TUTORIAL_HIDE);
}

// The text must be stored first, under the key that `show` builds from "earned". A value of 50
// with type 0 reads "You earned 50 cubes!".
void HintPanel::showEarned(int value, int type) {
    Texts::setText("earnedHint", "You earned " + std::to_string(value) + (type == 0 ? " cubes!" : " seeds!"));
    show("earned", true, false, false, false);
}

}  // namespace tivela
