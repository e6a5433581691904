/*
 * Runs the egg panel from its slide-in to its removal. show makes the panel and hands layOut to
 * the slide-in as its callback; layOut builds a button for each egg of the run and perhaps one for
 * a video. A tap reaches reveal through open, or for the video egg through clickVideo, watchVideo
 * and videoWatched, and reveal pays and saves. hide settles the rest, and removed lets everything
 * go after the slide-out. _clip marks the panel's whole life, _leaving its way out and _waiting an
 * unanswered video; the handlers test them because callbacks and taps can come late.
 */
#include "components/ChestOpenerComponent.hpp"

#include <cmath>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/CoinCounterComponent.hpp"
#include "components/DragListComponent.hpp"
#include "components/ShopComponent.hpp"
#include "components/ShopPanel.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/Tutorial.hpp"
#include "models/Player.hpp"
#include "models/RunStats.hpp"
#include "models/ScreenLog.hpp"
#include "models/ShopInfo.hpp"
#include "models/ShopItem.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/ImageText.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration rewardArt[] = {
    {"ChestAsset", {}, {{"", 5, {}}}},  // frame 5: the video egg
    {"CoinRewardAsset"},
    {"SeedAsset"},
    {"NewLabelAsset"},
    {"CommonShopButtonAsset", {"label", "icon", "price", "l0", "l1", "l2", "l3", "l4"}, {{"icon", 1, {"none"}}}},
};

// Indexed by an egg's rarity, while its picture is frame rarity + 1: rarity 3 is "legendary" on
// frame 4, which leaves frame 5 to the video egg.
constexpr const char* RARITY_LABELS[ChestManager::RARITIES] = {"iron", "silver", "gold", "legendary"};
constexpr std::string_view VIDEO_LABEL = "Video egg";
constexpr int VIDEO_PICTURE = 5;
constexpr double LABEL_Y = 156;
constexpr double BADGE_X = 88, BADGE_Y = 4;
constexpr double FADE = 0.4;
constexpr double GROW_SECONDS = 0.3, GROW_DELAY = 0.4;
constexpr int PIPS = 5;
constexpr int DRAG_FROM = 7;  // buttons: fewer fit the page, and the video egg's hint may darken around it

constexpr int BUTTON_CHANNEL = 5;
constexpr double BUTTON_VOLUME = 1.3;
constexpr int REWARD_CHANNEL = 3;
constexpr double NEW_PLANT_AFTER = 0.5;
constexpr double COIN_TIMES[] = {0.5, 0.6, 0.7};
constexpr double COIN_VOLUME = 0.3;
constexpr double SEED_AFTER = 0.5, SEED_VOLUME = 0.9;

std::shared_ptr<MovieClip> eggPicture(int frame) {
    auto egg = AssetLibrary::instance().createAs<MovieClip>("ChestAsset");
    if (egg) egg->gotoAndStop(frame);
    return egg;
}

// The picture last added to the button's icon.
std::shared_ptr<DisplayObject> lastPicture(const MovieClip& button) {
    const auto icon = ShopPanel::part<DisplayObjectContainer>(button, "icon");
    if (!icon || icon->numChildren() == 0) return nullptr;
    return icon->getChildAt(icon->numChildren() - 1);
}

}  // namespace

ChestOpenerComponent::~ChestOpenerComponent() {
    // Closed, it holds nothing: the end state that owns it may outlive the tweens at the program's exit.
    if (!_clip) return;
    // The listeners and the delayed watchVideo call are bound to this object, so they must go
    // before it does.
    stopWaiting();
    Tween::killTweensOf(Callback::of<&ChestOpenerComponent::watchVideo>(this));
    if (_clip) Tween::killTweensOf(_clip);
}

void ChestOpenerComponent::show(const std::shared_ptr<Button>& next) {
    // Also refuses while an earlier panel is still sliding out, since _clip is held until removed
    // runs.
    if (_clip) return;
    _next = next;
    CoinCounterComponent::instance().hide();
    _clip = ShopPanel::make();
    if (!_clip) return;
    _clip->setName(std::string(NAME));
    // Reset here and not on closing, so videoEggPaid still answers for the last visit after the
    // panel is gone.
    _videoEgg = {};
    ShopPanel::slideIn(_clip, 0, Callback::of<&ChestOpenerComponent::layOut>(this));
    // One hint at a time: a later one waits for a later visit.
    Tutorial::showHint("openYourChests");
    Tutorial::showHint("rareEggs", false, false, false, true);
    if (Player::level > 10) Tutorial::showHint("unlockNeeded", false, false, false, true);
    ScreenLog::opened("eggs");
}

void ChestOpenerComponent::layOut() {
    if (!_clip || _leaving) return;
    _list = ShopPanel::makeList(*_clip);
    std::vector<ChestManager::Content>& eggs = ChestManager::instance().list();
    const int n = static_cast<int>(eggs.size());
    GAnalytics::trackEventWithValue("eggs", "number", n);
    // Two rows, the first one longer when the count is odd: five eggs make three columns, with
    // eggs 0 to 2 above and 3 and 4 below. With no eggs this is 0, but then the loop that divides
    // by it does not run.
    const int columns = (n + 1) / 2;
    _buttons.clear();
    for (int i = 0; i < n; ++i) {
        const ChestManager::Content& egg = eggs[static_cast<std::size_t>(i)];
        auto button = makeButton(egg, RARITY_LABELS[egg.rarity], egg.rarity + 1, i);
        // Stopping here keeps each button at the same index as its egg, which open and
        // closedEggInView count on.
        if (!button) return;
        button->setX(ShopPanel::GRID_LEFT + (i % columns) * (button->width() + ShopPanel::COLUMN_GAP));
        button->setY(ShopPanel::GRID_TOP + (i / columns) * (button->height() + ShopPanel::ROW_GAP));
    }
    const bool bothVideoHintsSeen = !Tutorial::isValid("videoEgg") && !Tutorial::isValid("videoEgg1");
    // The video egg stays away while some other hint is on show, unless both of its own hints have
    // already been seen.
    if (Ads::videoEggAvailable() && (!Tutorial::hintDisplayed() || bothVideoHintsSeen)) addVideoEgg();
    if (const auto border = ShopPanel::part<DisplayObject>(*_clip, "border"))
        _pageWidth = border->width() - ShopPanel::PAGE_MARGIN;
    // Only the button list is shared with "next"; its clip stays outside _list, which is how
    // onFocus tells it from the eggs.
    if (const std::shared_ptr<Button> next = _next.lock()) Button::addToList(next, LIST);
    ButtonFocus::setOnFocus(Callback::of<&ChestOpenerComponent::onFocus>(this));
    ShopPanel::slideListIn(_list);
    ImageText::convertAll(_clip);
    // Grown once its texts are drawn at their full size.
    if (_videoBtn) growVideoEgg();
    DragListComponent::showArrows();
}

// Builds one egg button from the shop's button art, adds it to the list and appends it to
// _buttons. The index is the egg's place in the run's list; a negative one marks the video egg and
// picks its click handler.
std::shared_ptr<Button> ChestOpenerComponent::makeButton(const ChestManager::Content& egg, std::string_view label,
                                                         int picture, int index) {
    auto clip = AssetLibrary::instance().createAs<MovieClip>("CommonShopButtonAsset");
    if (!clip) return nullptr;
    if (auto price = ShopPanel::part<DisplayObject>(*clip, "price")) price->setVisible(false);
    if (auto text = ShopPanel::part<TextField>(*clip, "label")) text->setY(LABEL_Y);
    if (auto icon = ShopPanel::part<MovieClip>(*clip, "icon")) icon->gotoAndStop("none");
    ShopPanel::fitPicture(*clip, eggPicture(picture), true);
    // A temporary item that carries nothing but the rarity, which is all the corner is given to go
    // by.
    ShopItem rarity;
    rarity.rarity = egg.rarity;
    ShopComponent::setCorner(*clip, &rarity);
    // Hidden, not removed: the button's frames would bring them back.
    for (int i = 0; i < PIPS; ++i) {
        if (auto pip = ShopPanel::part<DisplayObject>(*clip, "l" + std::to_string(i))) pip->setVisible(false);
    }
    _list->addChild(clip);
    auto button = Button::make(clip, LIST);
    button->setText(label);
    if (auto text = ShopPanel::part<TextField>(*clip, "label")) ShopPanel::fitLabel(*text);
    if (index >= 0) {
        button->setParam(index);
        button->setOnClick(Callback::of<&ChestOpenerComponent::open>(this));
    } else {
        button->setOnClick(Callback::of<&ChestOpenerComponent::clickVideo>(this));
    }
    _buttons.push_back(button);
    return button;
}

void ChestOpenerComponent::addVideoEgg() {
    // The next free place after the eggs, in the second row.
    const int column = static_cast<int>(_buttons.size()) / 2;
    // With five eggs the column is 5 / 2 = 2, the gap below the third egg; with four it is also 2,
    // a new column whose upper place stays empty.
    _videoEgg = ChestManager::instance().getVideoEgg();
    _videoBtn = makeButton(_videoEgg, VIDEO_LABEL, VIDEO_PICTURE, -1);
    if (!_videoBtn) return;
    // Measured before growVideoEgg starts the button from a scale of 0.
    const double w = _videoBtn->width(), h = _videoBtn->height();
    _videoBtn->setX(ShopPanel::GRID_LEFT + column * (w + ShopPanel::COLUMN_GAP));
    _videoBtn->setY(ShopPanel::GRID_TOP + h + ShopPanel::ROW_GAP);

    const bool unseen = Tutorial::isValid("videoEgg") || Tutorial::isValid("videoEgg1");
    // The count already includes the video egg, so the hole is used with at most five eggs of the
    // run.
    if (unseen && !Tutorial::hintDisplayed() && static_cast<int>(_buttons.size()) < DRAG_FROM) {
        // Where the egg will rest once the list has come in.
        const double s = _clip->scaleX();
        // List coordinates become stage ones through the panel's scale and offset: with the panel
        // at x 10 and scale 0.5, a button at 200 that is 100 wide gets a hole from 110, 50 wide.
        Root::showBlackScreenWithHole(_clip->x() + _videoBtn->x() * s, _clip->y() + _videoBtn->y() * s, w * s,
                                      h * s);
        const bool first = Tutorial::showHint("videoEgg");
        const bool second = Tutorial::showHint("videoEgg1", false, true, false, true);
        // The overlay takes the touches: it waits only for a hint that is there to close it.
        if (!first && !second) Root::hideBlackScreen();
    }
}

void ChestOpenerComponent::growVideoEgg() {
    const auto clip = _videoBtn->clip();
    if (!clip) return;
    const double w = clip->width(), h = clip->height();
    const double x = clip->x(), y = clip->y();
    // The tween starts from these values and ends at the present ones. Starting half a size
    // further right and down makes the egg grow out of its centre: at x 200 and 100 wide, it
    // begins at 250.
    Tween::from(clip, GROW_SECONDS,
                TweenVars().set("scaleX", 0.0).set("scaleY", 0.0).set("x", x + w / 2).set("y", y + h / 2)
                    .delay(GROW_DELAY).ease(Ease::bounceOut));
}

void ChestOpenerComponent::open(int index) {
    std::vector<ChestManager::Content>& eggs = ChestManager::instance().list();
    if (_leaving || index < 0 || index >= static_cast<int>(eggs.size())) return;
    ChestManager::Content& egg = eggs[static_cast<std::size_t>(index)];
    if (egg.open) return;
    reveal(*_buttons[static_cast<std::size_t>(index)], egg);
}

// Shared by tapped eggs and the watched video egg. Without a clip it returns before marking the
// egg open, so nothing is paid here.
void ChestOpenerComponent::reveal(Button& button, ChestManager::Content& egg) {
    const std::shared_ptr<MovieClip> clip = button.clip();
    if (!clip) return;
    SoundManager& sounds = SoundManager::instance();
    sounds.playFX(ESound::OPEN_CHEST, BUTTON_CHANNEL);
    // Looked up before the reward's picture is fitted, because lastPicture goes by child order
    // alone.
    if (auto closed = lastPicture(*clip)) Tween::to(closed, FADE, TweenVars().set("alpha", 0.0));
    // From here on open and clickVideo refuse this egg, so it cannot be paid twice.
    egg.open = true;

    std::shared_ptr<DisplayObject> picture;
    bool large = false;
    if (egg.type == ChestManager::PLANT) {
        button.setText(egg.plant);
        picture = AssetLibrary::instance().create(ShopInfo::plantArt(egg.plant));
        ShopItem* item = ShopInfo::DATA.item(egg.plant);
        // A plant whose found flag was never set counts as new. This has to be read before the
        // flag is set below, or the badge would never show.
        if (item && !item->found.value_or(false)) {
            sounds.playFXWithDelay(NEW_PLANT_AFTER, ESound::NEW_PLANT, REWARD_CHANNEL, false, 1);
            if (auto badge = AssetLibrary::instance().create("NewLabelAsset")) {
                badge->setName("newLabel");
                badge->setX(BADGE_X);
                badge->setY(BADGE_Y);
                clip->addChild(badge);
                Tween::from(badge, FADE, TweenVars().set("alpha", 0.0));
            }
            Tutorial::showHint("unlockButBuy", false, false, false, true);
        }
        if (item) item->found = true;
    } else if (egg.type == ChestManager::COIN) {
        button.setText("X" + std::to_string(egg.value));
        picture = AssetLibrary::instance().create("CoinRewardAsset");
        Player::coins += egg.value;
        for (double t : COIN_TIMES) sounds.playFXWithDelay(t, ESound::COIN, REWARD_CHANNEL, false, COIN_VOLUME);
    } else {
        button.setText("X" + std::to_string(egg.value));
        picture = AssetLibrary::instance().create("SeedAsset");
        Player::seed += egg.value;
        sounds.playFXWithDelay(SEED_AFTER, ESound::SEED, REWARD_CHANNEL, false, SEED_VOLUME);
    }
    // After the payment, so that the counters can show the new amounts.
    ShopPanel::showCounters(*_clip);
    button.setActiveted(false);
    if (picture) {
        ShopPanel::fitPicture(*clip, picture, large);
        Tween::from(picture, FADE, TweenVars().set("alpha", 0.0));
    }
    Player::save();
}

void ChestOpenerComponent::clickVideo() {
    // _waiting is still false between the tap and watchVideo; in that short time it is the
    // button's own inactive state that holds off another tap.
    if (_leaving || _waiting || !_videoBtn || _videoEgg.open) return;
    SoundManager::instance().playFX(ESound::BUTTON, BUTTON_CHANNEL, false, BUTTON_VOLUME);
    // Off at once: a second tap before the video asks nothing more.
    _videoBtn->setActiveted(false);
    Tween::delayedCall(VIDEO_AFTER, Callback::of<&ChestOpenerComponent::watchVideo>(this));
}

void ChestOpenerComponent::watchVideo() {
    if (_leaving || _waiting) return;
    GAnalytics::trackEvent("eggs", "useVideo");
    Root::showBlackScreen(true);
    // Set before the video is asked for: an answer given inside showV4VC runs stopWaiting, which
    // does nothing unless this is true and would leave both listeners in place.
    _waiting = true;
    // Listening first: with no video the answer comes at once.
    EventManager::addListener(EEvent::V4VC_SUCCESS, Callback::of<&ChestOpenerComponent::videoWatched>(this));
    EventManager::addListener(EEvent::AD_FAILED, Callback::of<&ChestOpenerComponent::videoFailed>(this));
    Ads::showV4VC();
}

void ChestOpenerComponent::videoWatched() {
    // Both listeners go at the first answer, whichever it is, so one video pays at most once.
    stopWaiting();
    Root::hideBlackScreen();
    if (_videoBtn) reveal(*_videoBtn, _videoEgg);
}

void ChestOpenerComponent::videoFailed() {
    stopWaiting();
    Root::hideBlackScreen();
    // The egg is still closed and unpaid, so the player may tap it again.
    if (_videoBtn) _videoBtn->setActiveted(true);
}

void ChestOpenerComponent::stopWaiting() {
    if (!_waiting) return;
    _waiting = false;
    EventManager::removeListener(EEvent::V4VC_SUCCESS, Callback::of<&ChestOpenerComponent::videoWatched>(this));
    EventManager::removeListener(EEvent::AD_FAILED, Callback::of<&ChestOpenerComponent::videoFailed>(this));
}

void ChestOpenerComponent::hide() {
    if (!_clip || _leaving) return;
    _leaving = true;
    ButtonFocus::setOnFocus({});
    // A tap on the video egg just before closing must not start a video over the leaving panel.
    Tween::killTweensOf(Callback::of<&ChestOpenerComponent::watchVideo>(this));
    if (_waiting) {
        stopWaiting();
        Root::hideBlackScreen();
    }
    ChestManager& chests = ChestManager::instance();
    // Must come before the save below, which stores what the untapped eggs paid.
    chests.openAll();
    if (!RunStats::finished.empty()) {
        RunRecord& run = RunStats::finished.back();
        // The whole list counts, not just the tapped eggs: with five eggs and two taps this is 5.
        // The video egg is recorded apart, and only as open if it was watched.
        run.eggsPaid = static_cast<int>(chests.list().size());
        run.videoEgg = _videoEgg.open;
    }
    Player::save();
    // Ends a slide-in that is still running, so that it does not pull against the slide-out.
    Tween::killTweensOf(_clip);
    ShopPanel::slideOut(_clip, OUT_SECONDS, Callback::of<&ChestOpenerComponent::removed>(this));
}

void ChestOpenerComponent::onFocus() {
    const std::shared_ptr<Button> button = ButtonFocus::focused();
    // Focus on "next" stops here, as its clip is not a child of the list, and the page stays as it
    // is. A page width of 0 means no border was found, and would divide by zero below.
    if (!button || !_list || _pageWidth <= 0 || !button->clip() || button->clip()->parent() != _list.get()) return;
    // The list moves left to show later pages, so offsets are negative: with pages 600 wide, a
    // button at 750 is on page 1 and asks for -600.
    const double page = -std::floor(button->x() / _pageWidth) * _pageWidth;
    if (page != DragListComponent::currentX()) DragListComponent::showPage(page, true);
}

std::shared_ptr<Button> ChestOpenerComponent::closedEggInView() const {
    // While the panel or the list is moving, positions do not yet tell what is in view.
    if (!_clip || _leaving || !_list || Tween::isTweenOf(_clip) || Tween::isTweenOf(_list)) return nullptr;
    const std::vector<ChestManager::Content>& eggs = ChestManager::instance().list();
    const double page = -DragListComponent::currentX();
    // Bounded by the run's eggs, so the video egg, last in _buttons, is not offered.
    for (std::size_t i = 0; i < eggs.size() && i < _buttons.size(); ++i) {
        const Button& button = *_buttons[i];
        // The page is half open: at offset 600 with a width of 600, a button at 600 is in view and
        // one at 1200 belongs to the next page. Without a known width every button counts as in
        // view.
        const bool inView = _pageWidth <= 0 || (button.x() >= page && button.x() < page + _pageWidth);
        if (!eggs[i].open && button.activeted() && inView) return _buttons[i];
    }
    return nullptr;
}

void ChestOpenerComponent::removed() {
    // The screen's "next" lives on: it leaves the list before the eggs are let go.
    if (const std::shared_ptr<Button> next = _next.lock(); next && Button::DICO.contains(LIST))
        std::erase(Button::DICO.find(LIST)->second, next);
    _next.reset();
    // Kills whatever the list still holds, which is why "next" had to be taken out first.
    Button::killList(LIST);
    Root::deleteObject(_clip);
    _clip.reset();
    _list.reset();
    _buttons.clear();
    _videoBtn.reset();
    DragListComponent::reset();
    // Cleared last, with _clip already empty, so show can open a new panel.
    _leaving = false;
}

}  // namespace tivela
