/*
 * Offers boosts for seeds before a run. `show` slides the panel in and, once it has arrived,
 * `build` adds a tile for each boost on offer; `choose` then takes or gives back seeds at once,
 * holding at most one boost of each kind. `hide` launches the game with the chosen distance and
 * slides everything out, after which `gone` clears the shared static state for the next opening. A
 * time boost is not part of the launch event: it is set on Benny when chosen.
 */
#include "components/StartBoostComponent.hpp"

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
#include "game/Benny.hpp"
#include "game/Tutorial.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/ScreenLog.hpp"
#include "models/Texts.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/ImageText.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

// Id, kind, price in seeds, value. The value is a start distance for BEGIN and Benny's bonus for
// TIME. The kind also serves as the row index in `build`, and within a kind the entries must run
// from the cheapest up, since the tiles show their position as the price.
const std::array<StartBoostComponent::Boost, 6> StartBoostComponent::BOOSTS{{
    {"beginAt1000", BEGIN, 1, 1000},
    {"beginAt2000", BEGIN, 2, 2000},
    {"beginAt4000", BEGIN, 3, 4000},
    {"time10", TIME, 1, 2},
    {"time20", TIME, 2, 4},
    {"time30", TIME, 3, 8},
}};

// The choice of each kind with the price paid for it, which is what a later `drop` gives back.
StartBoostComponent::Chosen StartBoostComponent::_lastBeginBtn;
StartBoostComponent::Chosen StartBoostComponent::_lastTimeBtn;

namespace {

const AssetRegistry::Declaration boostArt[] = {
    {"CommonShopButtonAsset",
     {"bg", "icon", "label", "price", "price/text", "price/icon", "corner"},
     {{"bg", 9, {"buy"}},
      {"icon", 14, {"beginAt1000", "beginAt2000", "beginAt4000", "time10", "time20", "time30"}},
      {"price/icon", 2, {"seed"}}}},
    {"CommonButtonAsset", {"label0"}},
};

constexpr double PANEL_DELAY = 0.3;
constexpr double NEXT_IN = 0.5, NEXT_DELAY = 0.5;
constexpr double NEXT_WIDTH = 0.15;  // of the screen width
constexpr double NEXT_MARGIN = 5;    // design units from the right and bottom edges
constexpr double NEXT_OUT = 0.3, PANEL_OUT = 0.4;
constexpr double HINT_AFTER = 0.8;
constexpr int COLUMNS = 3;
constexpr int PIPS = 5;
constexpr double PRICE_GAP = 5;  // between the number and the seed
// Must stay below 1: `chosen` recognises a chosen tile by its icon's alpha alone.
constexpr double CHOSEN_ALPHA = 0.8;
constexpr double SWELL = 1.4, SWELL_SECONDS = 0.3;
constexpr int CHANNEL = 5;

bool chosen(const Button& button) {
    const auto icon = button.clip() ? ShopPanel::part<DisplayObject>(*button.clip(), "icon") : nullptr;
    return icon && icon->alpha() < 1;
}

void setLook(const Button& button, bool chosen) {
    if (!button.clip()) return;
    if (auto bg = ShopPanel::part<MovieClip>(*button.clip(), "bg")) {
        if (chosen) bg->gotoAndStop("buy");
        else bg->gotoAndStop(1);
    }
    if (auto icon = ShopPanel::part<DisplayObject>(*button.clip(), "icon")) icon->setAlpha(chosen ? CHOSEN_ALPHA : 1);
}

// "k + 1" and the seed, centred on the tile with a gap between them.
void showPrice(MovieClip& clip, int price) {
    const auto tag = ShopPanel::part<DisplayObjectContainer>(clip, "price");
    if (!tag) return;
    const auto text = ShopPanel::part<TextField>(*tag, "text");
    const auto seed = ShopPanel::part<MovieClip>(*tag, "icon");
    if (!text || !seed) return;
    text->setText(std::to_string(price));
    seed->gotoAndStop("seed");
    const Rectangle own = seed->getBounds(seed.get());
    // With the text at x 10 and 20 wide, and a seed 30 wide drawn from 0, the seed goes to 10 + 20
    // + 5 = 35 and the pair is 55 wide. On a tile of 175 the tag then goes to (175 - 55) / 2 - 10
    // = 50, leaving 60 on both sides.
    seed->setX(text->x() + text->textWidth() + PRICE_GAP - own.x);
    const double width = text->textWidth() + PRICE_GAP + own.width;
    tag->setX((clip.width() - width) / 2 - text->x());
}

}  // namespace

bool StartBoostComponent::show() {
    // Either threshold is enough: the panel is refused only when both the highscore and the level
    // fall short.
    if (LeaderboardModel::highscore() < MIN_HIGHSCORE && Player::level < MIN_LEVEL) return false;
    if (_panel) return true;
    CoinCounterComponent::instance().hide();
    _panel = ShopPanel::make();
    if (!_panel) return false;
    _panel->setName(std::string(NAME));
    // The tiles are built only when the panel has arrived.
    ShopPanel::slideIn(_panel, PANEL_DELAY, Callback::of<&StartBoostComponent::build>());

    if (auto clip = AssetLibrary::instance().createAs<MovieClip>("CommonButtonAsset")) {
        _nextClip = clip;
        _nextBtn = Button::make(clip, LIST);
        _nextBtn->setText("next");
        _nextBtn->setOnClick(Callback::of<&StartBoostComponent::hide>());
        Root::scaleW(*clip, NEXT_WIDTH);
        Root::margin(*clip, NEXT_MARGIN, NEXT_MARGIN, true, true);
        Root::addChild(clip);
        ImageText::convertAll(clip);
        Tween::from(clip, NEXT_IN,
                    TweenVars().set("alpha", 0.0).set("x", clip->x() + Root::WIDTH).delay(NEXT_DELAY)
                        .ease(Ease::sineOut));
        ButtonFocus::setDefault(_nextBtn);
    }
    _tutoDisplayed = false;
    _beginDistance = 0;
    _closing = false;
    ScreenLog::opened("startBoost");
    return true;
}

// Whether a boost gets a tile now. Once a hint is scheduled, the two longer start distances are
// held back, and a time boost passes only if its own hint is no longer valid: at level 13 with a
// hint pending, "time20" meets its level but still needs `isValid` to be false.
bool StartBoostComponent::offered(const Boost& boost) {
    if (DebugParam::allStartBoost) return true;
    const int best = LeaderboardModel::highscore();
    const int level = Player::level;
    const bool hintFree = !_tutoDisplayed;
    const std::string_view id = boost.id;
    if (id == "beginAt1000") return best >= 2000;
    if (id == "beginAt2000") return best >= 3000 && hintFree;
    if (id == "beginAt4000") return best >= 5000 && hintFree;
    if (id == "time10") return level > 5 && (hintFree || !Tutorial::isValid(id));
    if (id == "time20") return level > 12 && (hintFree || !Tutorial::isValid(id));
    return level > 18 && (hintFree || !Tutorial::isValid(id));
}

void StartBoostComponent::build() {
    if (!_panel || _closing) return;
    _list = ShopPanel::makeList(*_panel);
    int inRow[2] = {0, 0};
    for (int index = 0; index < static_cast<int>(BOOSTS.size()); ++index) {
        const Boost& boost = BOOSTS[static_cast<std::size_t>(index)];
        // Each test reads what the ones before left: a hint scheduled here holds back the boosts after it.
        if (!offered(boost)) continue;
        scheduleHint(boost.id);
        auto clip = AssetLibrary::instance().createAs<MovieClip>("CommonShopButtonAsset");
        if (!clip) return;
        const int k = inRow[boost.kind]++;
        const double w = clip->width(), h = clip->height();
        // For a tile 180 wide, k = 1 gives x = 66 + 1 * (180 + 35) = 281. With three boosts to a
        // kind the modulo never wraps.
        clip->setX(ShopPanel::GRID_LEFT + (k % COLUMNS) * (w + ShopPanel::COLUMN_GAP));
        clip->setY(ShopPanel::GRID_TOP + boost.kind * (h + ShopPanel::ROW_GAP));
        if (auto icon = ShopPanel::part<MovieClip>(*clip, "icon")) icon->gotoAndStop(boost.id);
        ShopComponent::setCorner(*clip, nullptr);
        // Each row is offered from its cheapest without gaps: k + 1 is the boost's price.
        showPrice(*clip, k + 1);
        // Hidden, not removed: the tile's frames would bring them back.
        for (int i = 0; i < PIPS; ++i) {
            if (auto pip = ShopPanel::part<DisplayObject>(*clip, "l" + std::to_string(i))) pip->setVisible(false);
        }
        _list->addChild(clip);
        auto button = Button::make(clip, LIST);
        button->setText(Texts::getText(boost.id));
        // The index into BOOSTS, not the position among the tiles, which differs as soon as a
        // boost is skipped.
        button->setParam(index);
        button->setOnClick(Callback::of<&StartBoostComponent::choose>());
        _buttonDico.emplace_back(boost.id, button);
    }
    ShopPanel::slideListIn(_list);
    ImageText::convertAll(_panel);
    DragListComponent::showArrows();
}

void StartBoostComponent::scheduleHint(std::string_view id) {
    if (DebugParam::allStartBoost || _tutoDisplayed || !Tutorial::isValid(id)) return;
    // Set when the hint is scheduled, not when it appears, because `offered` reads it for the next
    // boosts of the same loop.
    _tutoDisplayed = true;
    Tween::delayedCall(HINT_AFTER, Callback::of<&StartBoostComponent::showHint>(), {std::string(id)});
}

void StartBoostComponent::showHint(std::string_view id) { Tutorial::showHint(id, false, true); }

// Null for an unknown id and for a boost that was not offered.
std::shared_ptr<Button> StartBoostComponent::button(std::string_view id) {
    for (const auto& [boost, button] : _buttonDico) {
        if (boost == id) return button;
    }
    return nullptr;
}

// Toggles the tapped boost: a chosen one is given back, another one replaces the choice of its
// kind, and one that is too dear is refused without touching the present choice.
void StartBoostComponent::choose(int index) {
    const std::shared_ptr<Button> button = Button::current.lock();
    if (_closing || !button || index < 0 || index >= static_cast<int>(BOOSTS.size())) return;
    const Boost& boost = BOOSTS[static_cast<std::size_t>(index)];
    Chosen& last = chosenOf(boost.kind);
    const bool isChosen = chosen(*button);
    // The seeds of the choice to be replaced count as available. With 1 seed left and a boost of 2
    // chosen, 3 are available: a boost of 3 passes, `drop` returns the 2, and 0 remain.
    const int available = Player::seed + (last.button ? last.price : 0);
    SoundManager& sounds = SoundManager::instance();
    if (boost.price > available && !isChosen) {
        refuse(*button);
        return;
    }
    sounds.playFX(ESound::OPEN_CHEST, CHANNEL);
    if (isChosen) {
        drop(last, boost);
        GAnalytics::trackEvent("startBoostRemove", boost.id);
    } else {
        // The old choice goes first: `drop` zeroes the distance or bonus and would wipe the new
        // value if it ran after it.
        if (last.button) drop(last, boost);
        setLook(*button, true);
        GAnalytics::trackEvent("startBoostAdd", boost.id);
        if (boost.kind == BEGIN) _beginDistance = boost.value;
        else Benny::instance().setBonus(boost.value);
        last = {button, boost.price};
        Player::seed -= boost.price;
    }
    ShopPanel::showCounters(*_panel);
}

void StartBoostComponent::refuse(const Button& button) {
    SoundManager& sounds = SoundManager::instance();
    sounds.stopSound(CHANNEL);
    sounds.playFX(ESound::MORE_SEEDS, CHANNEL);
    const auto tag = button.clip() ? ShopPanel::part<DisplayObject>(*button.clip(), "price") : nullptr;
    // A swell still running is left alone; a new one would take the enlarged tag as its starting
    // point and leave it displaced.
    if (!tag || Tween::isTweenOf(tag)) return;
    const double w = tag->width(), h = tag->height();
    // One yoyo repeat brings the tag back, 0.6 s in all. The shift up and left offsets part of the
    // growth: a tag of 80 × 40 moves by 1.4 / 16 * 80 = 7 and 1.4 / 8 * 40 = 7.
    Tween::to(tag, SWELL_SECONDS,
              TweenVars().set("scaleX", SWELL).set("scaleY", SWELL).set("x", tag->x() - SWELL / 16 * w)
                  .set("y", tag->y() - SWELL / 8 * h).repeat(1).yoyo(true).ease(Ease::sineOut));
}

// Gives back the price stored with the choice; `boost` only tells the kind, so it may be the boost
// about to replace it.
void StartBoostComponent::drop(Chosen& chosen, const Boost& boost) {
    if (!chosen.button) return;
    setLook(*chosen.button, false);
    if (boost.kind == BEGIN) _beginDistance = 0;
    else Benny::instance().setBonus(0);
    Player::seed += chosen.price;
    chosen = {};
}

void StartBoostComponent::hide() {
    if (!_panel || _closing) return;
    _closing = true;
    SoundManager::instance().playFX(ESound::BUTTON, CHANNEL, false, 1.3);
    // Disarmed at the click: a second one sends nothing more.
    if (_nextBtn) _nextBtn->reset();
    // A hint still waiting would otherwise appear after the launch.
    Tween::killTweensOf(Callback::of<&StartBoostComponent::showHint>());
    // Sent before the panel slides out, while `_beginDistance` still holds the choice; `gone`
    // zeroes it.
    EventManager::dispatch(EEvent::LAUNCH_GAME, {static_cast<double>(_beginDistance)});
    if (_nextClip) ShopPanel::slideOut(_nextClip, NEXT_OUT);
    // Ends an entrance still under way, so that it neither pulls against the exit nor calls
    // `build`.
    Tween::killTweensOf(_panel);
    ShopPanel::slideOut(_panel, PANEL_OUT, Callback::of<&StartBoostComponent::gone>());
}

// The common end of `hide`, after its slide, and of `destroy`, at once.
void StartBoostComponent::gone() {
    Button::killList(LIST);
    ButtonFocus::setDefault(nullptr);
    if (_nextClip) Tween::killTweensOf(_nextClip);
    Root::deleteObject(_nextClip);
    _nextClip.reset();
    Root::deleteObject(_panel);
    _panel.reset();
    _list.reset();
    _nextBtn.reset();
    _buttonDico.clear();
    CoinCounterComponent::instance().show();
    DragListComponent::reset();
    // Forgotten rather than dropped: `drop` would return the seeds and zero Benny's bonus.
    _lastBeginBtn = {};
    _lastTimeBtn = {};
    _beginDistance = 0;
    _closing = false;
}

// Takes the panel down without a slide or a launch. The panel's tweens are killed first, so that a
// slide out already running can't call `gone` a second time.
void StartBoostComponent::destroy() {
    Tween::killTweensOf(Callback::of<&StartBoostComponent::showHint>());
    if (_panel) Tween::killTweensOf(_panel);
    if (_panel) gone();
}

void StartBoostComponent::highlightButton(std::string_view id) {
    const std::shared_ptr<Button> b = button(id);
    if (!b || !_panel || !_list) return;
    const double s = _panel->scaleX();
    // From list units to the screen: with the panel at 10, scale 0.5, the list at 20 and the
    // button at 281, x = 10 + (20 + 281) * 0.5 = 160.5. One scale serves both axes, so the panel
    // has to be scaled evenly.
    Root::showBlackScreenWithHole(_panel->x() + (_list->x() + b->x()) * s, _panel->y() + (_list->y() + b->y()) * s,
                                  b->width() * s, b->height() * s);
}

}  // namespace tivela
