/*
 * Runs the shop as a stack of views on one panel: a list of buttons, a list opened from it, and
 * the info view where an item is bought. A click sweeps the present list away, builds the next
 * view and records a step back, which the return button and Escape take off again. Purchases
 * change the shared ShopItem and Player data and then animate tags, captions and counters to
 * match. Leaving compares the costume and a flag with their state at opening, and plays the
 * changes before close() gives back the locks, listeners and hooks.
 */
#include "components/ShopComponent.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/DragListComponent.hpp"
#include "components/MoreCubesComponent.hpp"
#include "components/NoomGaugeComponent.hpp"
#include "components/ShopUnlockedRow.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Plant.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/NoomManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "models/PurchaseLog.hpp"
#include "models/ScreenLog.hpp"
#include "models/ShopInfo.hpp"
#include "models/Texts.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/ImageText.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration shopArt{"ShopAsset", {"coinTxt", "seedTxt", "levelTxt", "o2Icon", "border"}};
const AssetRegistry::Declaration infoArt{"ShopInfoAsset", {"label"}, {{"", 2, {}}}};
const AssetRegistry::Declaration buyArt{"ShopBuyButtonAsset", {"buy", "equip"}, {{"", 3, {"up", "over", "down"}}}};
const AssetRegistry::Declaration priceArt{"PriceAsset", {"label", "icon"}, {{"icon", 2, {"cube", "seed"}}}};
const AssetRegistry::Declaration o2PriceArt{"O2PriceAsset", {"label", "icon"}};
const AssetRegistry::Declaration costumeChangeArt{"CostumeChangeAsset"};
// A picture for every item of the lists that show no plant.
const AssetRegistry::Declaration itemIconArt{
    "CommonShopButtonAsset",
    {},
    {{"icon", 38, {"jump",   "surf",   "surf_speed", "spin",     "shield",  "magnet", "m.radius", "backFlip",
                   "frontFlip", "trick0", "trick1",  "trick2",     "trick3",  "normal",  "cheap",  "santa",
                   "ninja",  "fire",   "ice",        "jedi",     "bruce",   "buzzoid", "leptide", "skyrel"}}}};

constexpr double PANEL_WIDTH = 0.82;   // of the screen width
constexpr double PANEL_HEIGHT = 0.96;  // of the screen height, at most
constexpr double PANEL_X = 0.02;
constexpr double BUTTON_WIDTH = 0.15;
constexpr double MARGIN = 5;
constexpr std::string_view COUNTER_CHARS = "LV0123456789 ";  // "LVL 9" needs its space

// The list's grid: left, top, column gap, row gap; four entries stand wider apart.
struct Grid {
    double left, top, columnGap, rowGap;
};
constexpr Grid GRID{66, 134, 35, 20};
constexpr Grid GRID_OF_FOUR{145, 123, 102, 15};

// The info view, in panel units.
constexpr double ITEM_X = 210, ITEM_Y = 118, ITEM_SCALE = 1.8;
constexpr double BG_X = 27, BG_Y = 118, BG_WIDTH = 710, BG_HEIGHT = 345, BG_GONE_X = 369;
constexpr double INFO_X = 25, INFO_Y = 443;
constexpr double BUY_X = 566, BUY_Y = 443;
constexpr Rectangle BUY_BOX{0, 0, 170, 160};  // the plate, which clips its captions
constexpr double TAG_RIGHT = 654, TAG_GAP = 20, TAG_Y = 118;
constexpr double OUT_RIGHT = 800, OUT_LEFT = -600;
// The plate is clipped at 170 units: a caption at 172 lies wholly outside it and one at 4 shows,
// so sliding between the two swaps the captions.
constexpr double CAPTION_IN = 4, CAPTION_OUT = 172;
constexpr double JUMP = 30;
constexpr double PLANT_SIDE = 100, ICON_BOX = 180;
constexpr double COSTUME_PICTURE_WIDTH = 0.7;
constexpr double O2_BOUNCE = 1.9;

// Gives null for a missing parent, a parent that holds no children, a missing child or one of
// another type, so calls can be chained and checked once at the end.
template <class T = MovieClip>
std::shared_ptr<T> part(const DisplayObject* parent, std::string_view name) {
    const auto* container = parent ? parent->asContainer() : nullptr;
    return container ? std::dynamic_pointer_cast<T>(container->getChildByName(name)) : nullptr;
}

void setField(const DisplayObject* parent, std::string_view name, std::string_view text) {
    if (auto f = part<TextField>(parent, name)) f->setText(text);
}

double fieldWidth(const DisplayObject* parent, std::string_view name) {
    const auto f = part<TextField>(parent, name);
    return f ? f->width() : 0;
}

void playFX(std::string_view sound, double volume) { SoundManager::instance().playFX(sound, 5, false, volume); }

// An item without the field counts as found; just an explicit false makes it undiscovered.
bool found(const ShopItem& item) { return item.found.value_or(true); }

// A need equal to the player's level is met: with level 5, a need of 5 is not short and a need of
// 6 is. Items without a need are not held back.
bool shortOfO2(const ShopItem& item) { return item.o2need && *item.o2need > Player::o2level; }

std::string levelText(int level) { return "LVL " + std::to_string(level); }

// The tag's icon follows its text, 5 units right of it.
void placeTagIcon(MovieClip& tag) {
    const auto label = part<TextField>(&tag, "label");
    const auto icon = tag.getChildByName("icon");
    if (label && icon) icon->setX(label->x() + label->width() + 5);
}

}  // namespace

ShopComponent::ShopComponent() { init(); }

// Only what the shop owns: the game-wide modules may already be gone when the
// program ends; a shop taken down during the game was dismissed first.
ShopComponent::~ShopComponent() {
    for (auto* button : {&_homeBtn, &_returnBtn, &_buyBtn})
        if (*button) (*button)->reset();
    // A newer shop may already have taken the pointer, which must then stay as it is.
    if (instance == this) instance = nullptr;
}

// Passes false so that the menu layer does not pan down: whoever takes the shop down decides what
// is shown next.
void ShopComponent::dismiss() { close(false); }

// ---- opening ----

void ShopComponent::init() {
    instance = this;
    if (Ads::activate) Ads::checkConnection();
    // The entry is erased from the shared list itself, which has to happen before
    // showButtons("main") reads it.
    if (!Ads::isOfferWallReady()) {
        if (auto* main = ShopInfo::DATA.section("main")) std::erase(*main, "free");
    }
    GAnalytics::trackEvent("cubes", std::to_string(Player::coins));
    GAnalytics::trackEvent("seeds", std::to_string(Player::seed));
    // Both values are the state before any purchase. The level is where the gauge starts when the
    // shop is left, and the costume name shows whether the hero has to change.
    _o2Save = Player::o2level;
    _currentCostume = Upgrades::costumeName;

    AssetLibrary& art = AssetLibrary::instance();
    _shop = art.createAs<MovieClip>("ShopAsset");
    // Without the art the set-up ends here, before any button, listener or hook exists. The
    // methods that others may call check _shop for that reason.
    if (!_shop) return;
    const Rectangle box = _shop->getBounds(_shop.get());
    // Clips the panel to its own box, measured while it still holds nothing but its art. Tags,
    // captions and swept buttons that slide outwards later therefore cannot draw over the rest of
    // the menu.
    _shop->setScrollRect(Rectangle{0, 0, box.right(), box.bottom()});
    Root::scaleWH(*_shop, PANEL_WIDTH, PANEL_HEIGHT);
    _shop->setX(PANEL_X * Root::WIDTH);
    Root::centerOnY(*_shop);
    MenuLayer::addChildUp(_shop);

    if (auto clip = art.createAs<MovieClip>("HomeButtonAsset")) {
        clip->setName(std::string(BACK_BUTTON));
        Root::scaleW(*clip, BUTTON_WIDTH);
        Root::margin(*clip, MARGIN, MARGIN, true, true);
        MenuLayer::addChildUp(clip);
        _homeBtn = Button::make(clip);
        _homeBtn->setOnDown(Callback::of<&ShopComponent::onHome>(this));
    }
    if (auto clip = art.createAs<MovieClip>("ReturnButtonAsset")) {
        clip->setName(std::string(RETURN_BUTTON));
        Root::scaleW(*clip, BUTTON_WIDTH);
        Root::margin(*clip, MARGIN, MARGIN, true, true);
        // Both buttons get the same margins first; this one is then raised by its own height and
        // one more scaled margin, so it stands above the home button.
        clip->setY(clip->y() - MARGIN * Root::SCALE - clip->height());
        MenuLayer::addChildUp(clip);
        _returnBtn = Button::make(clip);
        _returnBtn->setOnClick(Callback::of<&ShopComponent::onReturn>(this));
        // The main list has nothing to return to; onItemClick() shows the button with the first
        // step back.
        _returnBtn->setVisible(false);
    }
    makeCounters();

    _listSprite = std::make_shared<Sprite>();
    _shop->addChild(_listSprite);
    const auto border = _shop->getChildByName("border");
    // The distance between two pages of the list, in panel units: a border 744.6 wide gives 645.
    // Zero, when the art has no border, also turns off the page turning in onFocus().
    _pageWidth = border ? int(std::lround(border->width() - 100)) : 0;
    DragListComponent::create(_listSprite, _pageWidth);
    showButtons("main");
    if (border) {
        border->disableMouse();  // a frame over the list, not a lid on it
        // The list sprite was added after the border and would cover it, so the border is lifted
        // to the top.
        _shop->setChildIndex(border, _shop->numChildren() - 1);
        // The next and previous pages' columns reach past the frame into the plate's rim: the list
        // shows, and takes presses, only within the frame.
        auto frame = std::make_shared<Shape>();
        const Rectangle box = border->getBounds(_shop.get());
        frame->graphics().beginFill(0);
        frame->graphics().drawRect(box.x, box.y, box.width, box.height);
        frame->graphics().endFill();
        _listSprite->setMask(frame);
    }

    EventManager::addListener(EEvent::CUBES_CHANGED, Callback::of<&ShopComponent::onCubesChanged>(this));
    ButtonFocus::setBack(Callback::of<&ShopComponent::onEscape>(this));
    _screenDefault = ButtonFocus::defaultButton();  // the title's play waits under the shop
    // With the default cleared, a confirm key cannot start the game from behind the shop. The
    // remembered button is put back by close() when the player leaves by home.
    ButtonFocus::setDefault(nullptr);
    ButtonFocus::setOnFocus(Callback::of<&ShopComponent::onFocus>(this));
    Upgrades::hooks.showUnlocked = &ShopUnlockedRow::show;
    ScreenLog::opened("shop");
}

void ShopComponent::makeCounters() {
    // The coin counter comes first because the other two are converted with it as their model;
    // without it there are no counters, and the code that updates them checks for null.
    _coinTxt = BitmapText::create(part<TextField>(_shop.get(), "coinTxt"), nullptr, COUNTER_CHARS);
    if (!_coinTxt) return;
    _seedTxt = BitmapText::convert(part<TextField>(_shop.get(), "seedTxt"), _coinTxt.get(), COUNTER_CHARS);
    _levelTxt = BitmapText::convert(part<TextField>(_shop.get(), "levelTxt"), _coinTxt.get(), COUNTER_CHARS);
    if (_levelTxt) {
        // The resting places of the counter and its icon. buyLevel() puts both back there before a
        // bounce, so that bounces cut short do not add up to an offset.
        _levelX = _levelTxt->x();
        _levelY = _levelTxt->y();
    }
    if (const auto icon = _shop->getChildByName("o2Icon")) {
        _o2IconX = icon->x();
        _o2IconY = icon->y();
    }
    showCounters();
}

// Sets the numbers at once; onCubesChanged() is the one that counts them up or down over time.
void ShopComponent::showCounters() {
    if (_coinTxt) _coinTxt->setText(std::to_string(Player::coins));
    if (_seedTxt) _seedTxt->setText(std::to_string(Player::seed));
    if (_levelTxt) _levelTxt->setText(levelText(Player::o2level));
}

// ---- lists ----

void ShopComponent::showButtons(std::string_view list, bool direct, double page) {
    const std::vector<std::string>* entries = ShopInfo::DATA.section(list);
    // An unknown list leaves the present one standing, since nothing has been cleared yet.
    if (!entries || !_listSprite) return;
    DragListComponent::reset();
    // Buttons are registered under their list's name, so leftovers of an earlier visit to this
    // list go before new ones take the same name.
    Button::killList(list);
    _buttonDico.clear();
    _currentList = std::string(list);
    if (list != "main") ScreenLog::opened("shop:" + _currentList);

    const int n = int(entries->size());
    // Half the entries rounded up, which fills two rows: 7 entries give 4 columns, with 4 buttons
    // above and 3 below, and 4 entries give 2 by 2.
    const int columns = int(n / 2.0 + 0.5);
    const Grid& grid = n == 4 ? GRID_OF_FOUR : GRID;
    for (int i = 0; i < n; ++i) {
        const std::string& key = (*entries)[i];
        const ShopItem* item = ShopInfo::DATA.item(key);
        // A key without an item is a section, which cannot be undiscovered.
        auto clip = makeButton(key, list, !item || found(*item));
        if (!clip) continue;
        // The place follows from i alone. Entry 5 of 7 falls in column 1, row 1; with a button 100
        // by 100 on the usual grid that is x = 66 + 135 = 201 and y = 134 + 120 = 254. An entry
        // whose clip is missing leaves its slot empty.
        const int column = i % columns, row = i / columns;
        clip->setX(grid.left + column * (clip->width() + grid.columnGap));
        clip->setY(grid.top + row * (clip->height() + grid.rowGap));
        _listSprite->addChild(clip);
        auto button = Button::make(clip, list);
        button->setText(ShopInfo::DATA.isSection(key) ? key : Texts::getText(key));
        // "Coming soon" is asked first, so it also wins over the key "free". Other buttons carry
        // their key as the parameter that onItemClick() receives.
        if (item && item->comingSoon.value_or(false)) {
            button->setOnClick(Callback::of<&ShopComponent::onComingSoon>(this));
        } else if (key == "free") {
            button->setOnClick(Callback::of<&ShopComponent::onFree>(this));
        } else {
            button->setParam(key);
            button->setOnClick(Callback::of<&ShopComponent::onItemClick>(this));
        }
        // The map is how a key finds its button again: clicks, focus moves, the sweep and
        // highlightButton() all go through it.
        _buttonDico[key] = button;
        ImageText::convertAll(clip);
    }
    Tween::killTweensOf(_listSprite);
    // The page is set before x is read, because x is where the slide below must end.
    if (page != 0) DragListComponent::showPage(page, false);
    const double x = _listSprite->x();
    _listSprite->setAlpha(0);
    if (direct) {
        Tween::to(_listSprite, 0.4, TweenVars().set("alpha", 1));
    } else {
        // Starts 150 units to the left and waits 0.2 seconds, while the swept buttons are still
        // leaving. The direct form, used on the way back from the info view, just fades in where
        // it stands.
        _listSprite->setX(x - 150);
        Tween::to(_listSprite, 0.4, TweenVars().set("x", x).set("alpha", 1).delay(0.2).ease(Ease::sineOut));
    }
    DragListComponent::showArrows();
}

std::shared_ptr<MovieClip> ShopComponent::makeButton(std::string_view key, std::string_view list, bool isFound) {
    auto clip = AssetLibrary::instance().createAs<MovieClip>("CommonShopButtonAsset");
    if (!clip) return nullptr;
    fillButton(*clip, key, list);
    if (const auto icon = part(clip.get(), "icon")) {
        if (list == "plants") {
            if (isFound) {
                // fillButton() has already chosen a frame by key. For plants it is replaced: an
                // empty frame with the plant's picture as its child, or a question mark while the
                // plant is undiscovered.
                icon->gotoAndStop("none");
                if (auto picture = plantIcon(key)) icon->addChild(picture);
            } else {
                icon->gotoAndStop("question");
            }
        }
    }
    return clip;
}

// The look of a button: text, icon frame, corners, background, pips and price tag.
void ShopComponent::fillButton(MovieClip& clip, std::string_view key, std::string_view list) {
    const ShopItem* item = ShopInfo::DATA.item(key);
    setField(&clip, "label", ShopInfo::DATA.isSection(key) ? std::string(key) : Texts::getText(key));
    if (const auto icon = part(&clip, "icon")) icon->gotoAndStop(key);
    setCorner(clip, item);
    if (const auto bg = part(&clip, "bg")) bg->gotoAndStop(list);
    // A section has no levels, so its five pips are hidden; the loop below belongs to that case.
    if (item) updatePips(clip, *item);
    else
        for (int i = 0; i < 5; ++i)
            if (const auto pip = clip.getChildByName("l" + std::to_string(i))) pip->setVisible(false);

    const auto tag = part(&clip, "price");
    if (!tag) return;
    const bool undiscovered = item && !found(*item);
    // An undiscovered item shows its unlock price whatever its own price or level. Otherwise
    // sections, free items, items at their highest level and sold-out ones have no tag.
    const bool hidden = !item || (!undiscovered && (item->price == 0 || item->atLevelMax() || item->isSoldOut()));
    tag->setVisible(!hidden);
    if (hidden) return;
    // Unlocking is paid in seeds, even for an item whose own price is in cubes.
    const bool seeds = undiscovered || item->pricedInSeeds();
    setField(tag.get(), "text", std::to_string(undiscovered ? item->unlockPrice.value_or(0) : item->price));
    const auto icon = part(tag.get(), "icon");
    if (icon) icon->gotoAndStop(seeds ? "seed" : "cube");
    const double textWidth = fieldWidth(tag.get(), "text");
    const double iconWidth = icon ? icon->width() : 0;
    if (const auto text = part<TextField>(tag.get(), "text")) {
        text->setX(0);
        if (icon) icon->setX(textWidth + 5);
    }
    // Centres text, gap and icon as one block: on a button 200 wide, a text of 40 and an icon of
    // 30 take 75, so the tag starts at 62.5.
    tag->setX((clip.getBounds(&clip).width - (textWidth + 5 + iconWidth)) / 2);
}

void ShopComponent::updatePips(MovieClip& button, const ShopItem& item) {
    for (int i = 0; i < 5; ++i) {
        const auto pip = part(&button, "l" + std::to_string(i));
        if (!pip) continue;
        if (!item.level) {
            pip->setVisible(false);
            continue;
        }
        // Pips up to the level are lit and the rest up to the highest level are dim: level 2 of 4
        // lights l0 and l1, dims l2 and l3 and hides l4. An undiscovered item hides them all,
        // though their frames are set.
        pip->gotoAndStop(i < *item.level ? 2 : 1);
        pip->setVisible(i < item.levelMax.value_or(0) && found(item));
    }
}

// Drawn once a visit, stopped on its first frame, its larger side 100 units in the middle of the icon's box.
std::shared_ptr<DisplayObject> ShopComponent::plantIcon(std::string_view key) {
    if (auto it = _plantIconList.find(key); it != _plantIconList.end()) {
        // One picture is kept per plant, so it is taken off the button that showed it last before
        // a new one gets it.
        if (it->second->parent()) it->second->parent()->removeChild(it->second.get());
        return it->second;
    }
    auto picture = AssetLibrary::instance().create(ShopInfo::plantArt(key));
    if (!picture) return nullptr;
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(picture)) clip->gotoAndStop(1);
    Root::stopAll(*picture);
    const double side = std::max(picture->width(), picture->height());
    if (side > 0) {
        picture->setScaleX(PLANT_SIDE / side);
        picture->setScaleY(PLANT_SIDE / side);
    }
    const Rectangle b = picture->getBounds(picture->parent() ? picture->parent() : picture.get());
    const double s = picture->scaleX();
    // The scaled bounds are centred in the 180 box and the drawing's own offset is cancelled. A
    // picture 400 by 200 drawn around its origin gets a scale of 0.25: x = 40 + 50 = 90 and y = 65
    // + 25 - 20 = 70. It then covers 40 to 140 across and 45 to 95 down, 20 units above the exact
    // middle.
    picture->setX((ICON_BOX - b.width * s) / 2 - b.x * s);
    picture->setY((ICON_BOX - b.height * s) / 2 - b.y * s - 20);
    _plantIconList.emplace(std::string(key), picture);
    return picture;
}

std::shared_ptr<Button> ShopComponent::buttonOf(std::string_view key) const {
    auto it = _buttonDico.find(key);
    return it == _buttonDico.end() ? nullptr : it->second;
}

// ---- clicks and back steps ----

void ShopComponent::onComingSoon() {
    playFX(ESound::BUTTON, 1.3);
    Tutorial::showHint("comingSoon", true);
}

void ShopComponent::onFree() {
    playFX(ESound::BUTTON, 1.3);
    Ads::showOffers();
}

void ShopComponent::onItemClick(std::string_view key) {
    const auto pressed = buttonOf(key);
    const std::shared_ptr<MovieClip> clip = pressed ? pressed->clip() : nullptr;
    // A click that arrives while the shop is closing must not open a view that close() would not
    // expect.
    if (!clip || _leaving) return;
    const std::string item(key);  // the button's parameter goes with its list
    GAnalytics::trackEventWithLabel("shop", "click", item);
    // Read before the sweep and the new view, which change both the current list and the drag
    // position.
    const std::string from = _currentList;
    const double page = DragListComponent::currentX();
    sweepList(pressed);
    playFX(ESound::SHOP_CLICK, 1.3);
    if (ShopInfo::DATA.isSection(item)) {
        Tween::to(clip, 0.4, TweenVars().set("x", "+5").set("y", "+5"));
        Tween::to(clip, 0.2, TweenVars().set("alpha", 0).delay(0.3));
        showButtons(item);
        // The stack remembers where each view was opened from. Main, then "plants", then an item
        // leaves {LIST, main} and {INFO, plants, page}: the first return goes back to the same
        // page of "plants", the second to the main list.
        _backCallbackList.push_back({Step::LIST, from, 0});
    } else {
        openInfo(item, clip);
        _backCallbackList.push_back({Step::INFO, from, page});
    }
    if (_returnBtn) _returnBtn->setVisible(true);
    // Holds off input while the views cross; the matching unlock comes from a delayed call.
    lockFor(LOCK_SECONDS);
}

// The list's other buttons slide away and fade, then go; the pressed one's corners fly off.
void ShopComponent::sweepList(const std::shared_ptr<Button>& pressed) {
    _outgoing = std::make_shared<Sprite>();
    // The container takes over the list's offset, so buttons moved into it do not jump while the
    // list sprite itself is reused for the next list.
    _outgoing->setX(_listSprite->x());
    _outgoing->setY(_listSprite->y());
    _shop->addChildAt(_outgoing, _shop->getChildIndex(_listSprite) + 1);
    const double pressedX = pressed->x();
    for (const auto& [key, button] : _buttonDico) {
        const auto clip = button->clip();
        if (!clip) continue;
        _outgoing->addChild(clip);
        // The pressed clip moves along but does not slide: onItemClick() fades it for a section,
        // or openInfo() takes it over.
        if (button == pressed) continue;
        button->reset();
        // Buttons left of the pressed one go left; the others, including one in the same column,
        // go right. The signed strings are distances from the present place.
        Tween::to(clip, 0.4, TweenVars().set("x", clip->x() < pressedX ? "-50" : "+50").set("alpha", 0));
    }
    flyCorners(*pressed->clip());
    // A little longer than the 0.4 seconds of the slide, so nothing vanishes while still visible.
    Tween::delayedCall(0.5, Callback::of<&ShopComponent::removeOutgoing>(this));
    Button::killList(_currentList);
    _buttonDico.clear();
}

void ShopComponent::flyCorners(MovieClip& button) {
    const auto corners = part<Sprite>(&button, "corner");
    if (!corners) return;
    // The offsets run clockwise from the top left: c0 up and left, c1 up and right, c2 down and
    // right, c3 down and left.
    constexpr double DX[4] = {-50, 50, 50, -50}, DY[4] = {-50, -50, 50, 50};
    for (int i = 0; i < 4; ++i) {
        const auto corner = corners->getChildByName("c" + std::to_string(i));
        if (!corner) continue;
        Tween::to(corner, 0.3,
                  TweenVars().set("x", corner->x() + DX[i]).set("y", corner->y() + DY[i]).set("alpha", 0));
    }
}

// The swept buttons, the pressed one of a section among them.
void ShopComponent::removeOutgoing() {
    if (_outgoing && _outgoing->parent()) _outgoing->parent()->removeChild(_outgoing.get());
    _outgoing.reset();
}

void ShopComponent::onReturn() {
    if (_backCallbackList.empty() || _leaving) return;
    playFX(ESound::BUTTON, 1.3);
    lockFor(LOCK_SECONDS);
    // A copy, because the entry is popped before the step is run.
    const BackStep step = _backCallbackList.back();
    _backCallbackList.pop_back();
    runBackStep(step);
}

// The arrows reached a button on another page: the list turns there.
void ShopComponent::onFocus(std::string_view key) {
    const auto button = buttonOf(key);
    if (!button || _pageWidth <= 0) return;
    // Pages are counted by whole widths and shown by a negative offset: with a width of 600, a
    // button at 1300 lies on page 2 and turns the list to -1200.
    const double page = -std::floor(button->x() / _pageWidth) * _pageWidth;
    if (page != DragListComponent::currentX()) DragListComponent::showPage(page, true);
}

// Escape: one step back, or home from the main list.
void ShopComponent::onEscape() {
    // During a lock a step is still being animated, and Escape waits like the pointer does.
    if (Root::lockCount() > 0) return;
    if (_backCallbackList.empty()) onHome();
    else onReturn();
}

void ShopComponent::runBackStep(const BackStep& step) {
    if (step.step == Step::INFO) {
        // The list was already swept when the info view opened, so there is nothing to clear;
        // releaseInfo() rebuilds it once the view has slid out.
        closeInfo(step);
    } else {
        clearScreen();
        showButtons(step.list);
    }
    // The step names the list being returned to, and the main list is the bottom of the stack.
    if (_returnBtn) _returnBtn->setVisible(step.list != "main");
}

void ShopComponent::clearScreen() {
    Button::killList(_currentList);
    _buttonDico.clear();
    DragListComponent::reset();
}

void ShopComponent::lockFor(double seconds) {
    // Locks are counted: each call here owes one unlockOnce(). Two overlapping calls hold two
    // locks, and close() pays back those whose delay has not run out.
    Root::lockScreen();
    Tween::delayedCall(seconds, Callback::of<&ShopComponent::unlockOnce>(this));
}

void ShopComponent::unlockOnce() { Root::unlockScreen(); }

// ---- info view ----

void ShopComponent::openInfo(std::string_view key, const std::shared_ptr<MovieClip>& pressed) {
    ShopItem* item = ShopInfo::DATA.item(key);
    if (!item) return;
    _infoKey = std::string(key);
    _buyArmed = true;
    _infoPanel = std::make_shared<Sprite>();
    _shop->addChildAt(_infoPanel, _shop->getChildIndex(_listSprite) + 1);
    ScreenLog::opened("info:" + _infoKey);

    // The pressed button and its face, enlarged.
    _infoItem = pressed;  // its button was released with the list: it takes no touch now
    // The clip stands in _outgoing, which carries the list's scroll offset, while the info panel
    // has none. A button at 900 in a list scrolled by -600 is therefore placed at 300, where the
    // player pressed it.
    const double itemX = _infoItem->x() + (_outgoing ? _outgoing->x() : 0);
    const auto bg = part(_infoItem.get(), "bg");
    if (bg) {
        // The background leaves the button and becomes a child of the info panel, so it can
        // stretch to its own size while the button grows by ITEM_SCALE. Its coordinates change
        // from the button's to the panel's, and being added first it lies underneath.
        bg->setX(itemX + bg->x());
        bg->setY(_infoItem->y() + bg->y());
        _infoPanel->addChild(bg);
        Tween::to(bg, 0.4,
                  TweenVars().set("x", BG_X).set("y", BG_Y).set("width", BG_WIDTH).set("height", BG_HEIGHT));
    }
    _infoItem->setX(itemX);
    // Moving the clip here also takes it out of _outgoing, so removeOutgoing() half a second later
    // does not remove it.
    _infoPanel->addChild(_infoItem);
    Tween::to(_infoItem, 0.4,
              TweenVars().set("x", ITEM_X).set("y", ITEM_Y).set("scaleX", ITEM_SCALE).set("scaleY", ITEM_SCALE));
    if (const auto tag = _infoItem->getChildByName("price")) Tween::to(tag, 0.2, TweenVars().set("alpha", 0));

    AssetLibrary& art = AssetLibrary::instance();
    _info = art.createAs<MovieClip>("ShopInfoAsset");
    if (_info) {
        const bool undiscovered = !found(*item);
        _info->gotoAndStop(undiscovered ? 2 : 1);
        // The explanation's text key is the item's key with "Info" added, such as "jumpInfo"; an
        // undiscovered item shows the shared "needADN" text on the second frame.
        setField(_info.get(), "label", Texts::getText(undiscovered ? "needADN" : _infoKey + "Info"));
        _info->setX(INFO_X);
        _info->setY(INFO_Y);
        _infoPanel->addChild(_info);
        ImageText::convertAll(_info);
        // The tween runs from the given x to the one set above, so the resting place has to be set
        // first. The buy button below works the same way.
        Tween::from(_info, 0.4, TweenVars().set("x", OUT_LEFT).delay(0.1).ease(Ease::sineOut));
    }
    if (auto clip = art.createAs<MovieClip>("ShopBuyButtonAsset")) {
        clip->setX(BUY_X);
        clip->setY(BUY_Y);
        clip->setScrollRect(BUY_BOX);
        _infoPanel->addChild(clip);
        _buyBtn = Button::make(clip, INFO_LIST);
        _buyBtn->setOnClick(Callback::of<&ShopComponent::onBuy>(this));
        ButtonFocus::setDefault(_buyBtn);
        Tween::from(clip, 0.4, TweenVars().set("x", OUT_RIGHT).delay(0.1).ease(Ease::sineOut));
    }

    _price = art.createAs<MovieClip>("PriceAsset");
    if (_price) {
        Root::stopAll(*_price);
        _price->setY(TAG_Y);
        _infoPanel->addChild(_price);
        setPrice(*item);
    }
    _o2price = art.createAs<MovieClip>("O2PriceAsset");
    if (_o2price) {
        // Stands directly under the price tag, or takes its place when there is none.
        _o2price->setY(TAG_Y + (_price ? _price->height() : 0));
        _infoPanel->addChild(_o2price);
        setO2Tag(*item);
    }

    const bool costume = ShopInfo::costumeArt(_infoKey) != "";
    // For a costume the level plays no part; other items are finished when sold out or at their
    // highest level.
    const bool soldOut = item->isSoldOut() || (!costume && item->atLevelMax());
    const auto buyCaption = _buyBtn && _buyBtn->clip() ? _buyBtn->clip()->getChildByName("buy") : nullptr;
    const auto equipCaption = _buyBtn && _buyBtn->clip() ? _buyBtn->clip()->getChildByName("equip") : nullptr;
    if (soldOut) {
        if (buyCaption) buyCaption->setX(CAPTION_OUT);
        // Three finished cases: an owned costume not worn offers "equip" without a price, a worn
        // one shows the "equipped" tag on a dead button, and another finished item has just the
        // dead button.
        if (costume && !item->equipped.value_or(false)) {
            if (_price) _price->setX(OUT_RIGHT);
            if (equipCaption) equipCaption->setX(CAPTION_IN);
        } else if (costume) {
            showEquipped();
            _buyBtn->setActiveted(false);
        } else if (_buyBtn) {
            _buyBtn->setActiveted(false);
        }
    }
    const bool worn = costume && item->equipped.value_or(false);
    if (!soldOut || worn) {
        // Comes before the tags are moved off to the right, because the room needed is read from
        // their resting places. The delay matches the 0.4 seconds in which the button grows, so
        // the two moves do not overlap.
        pushItemLeft(0.4);
        if (_price && _price->visible()) {
            const double x = _price->x();
            _price->setX(OUT_RIGHT);
            Tween::to(_price, 0.4, TweenVars().set("x", x).delay(0.4).ease(Ease::bounceOut));
        }
        if (_o2price && _o2price->visible()) {
            const double x = _o2price->x();
            _o2price->setX(OUT_RIGHT);
            Tween::to(_o2price, 0.4, TweenVars().set("x", x).delay(0.3).ease(Ease::bounceOut));
        }
    }
}

void ShopComponent::setPrice(const ShopItem& item) {
    if (!_price) return;
    const bool undiscovered = !found(item);
    const bool costume = ShopInfo::costumeArt(item.key) != "";
    // An undiscovered item or a costume keeps its tag at the highest level too; other items lose
    // it there.
    _price->setVisible(undiscovered || costume || !item.atLevelMax());
    setField(_price.get(), "label", std::to_string(undiscovered ? item.unlockPrice.value_or(0) : item.price));
    if (const auto icon = part(_price.get(), "icon"))
        icon->gotoAndStop(undiscovered || item.pricedInSeeds() ? "seed" : "cube");
    placeTagIcon(*_price);
    _price->setScaleX(1);
    _price->setScaleY(1);
    // Fits the tag to its text from the right: a label 60 wide puts the tag at 654 - 60 - 20 =
    // 574.
    _price->setX(TAG_RIGHT - fieldWidth(_price.get(), "label") - TAG_GAP);
}

void ShopComponent::setO2Tag(const ShopItem& item) {
    if (!_o2price) return;
    // The need is not shown for an undiscovered item, which has to be unlocked first.
    const bool shown = shortOfO2(item) && found(item);
    _o2price->setVisible(shown);
    if (!shown) return;
    setField(_o2price.get(), "label", levelText(*item.o2need));
    placeTagIcon(*_o2price);
    _o2price->setX(TAG_RIGHT - fieldWidth(_o2price.get(), "label") - TAG_GAP);
}

// The worn costume's tag: "equipped", smaller, its right edge at the tags' line.
void ShopComponent::showEquipped() {
    if (!_price) return;
    _price->setVisible(true);
    setField(_price.get(), "label", Texts::getText("equipped"));
    if (const auto icon = _price->getChildByName("icon")) icon->setVisible(false);
    _price->setScaleX(0.8);
    _price->setScaleY(0.8);
    // The label is measured at full size but drawn at 0.8: 150 units take 120, so the tag starts
    // at 534 and ends at 654.
    _price->setX(TAG_RIGHT - fieldWidth(_price.get(), "label") * 0.8);
}

double ShopComponent::leftmostTag() const {
    double x = TAG_RIGHT;
    for (const auto& tag : {_price, _o2price})
        if (tag && tag->visible()) {
            // The x of a tag in motion is not where it will rest, so such a tag does not count.
            // Without a visible tag at rest the answer is TAG_RIGHT.
            const auto goal = Tween::isTweenOf(tag) ? x : tag->x();
            x = std::min(x, goal);
        }
    return x;
}

// A tag left of the limit would lie over the enlarged button: the button makes room.
void ShopComponent::pushItemLeft(double delay) {
    if (!_infoItem) return;
    const double left = leftmostTag();
    if (left >= PRICE_LIMIT) return;
    // Moves by exactly the overlap: a tag 40 units left of the limit sends the button from 210 to
    // 170.
    const double x = ITEM_X - (PRICE_LIMIT - left);
    // A button already at or left of that place stays there; one still moving gets the tween,
    // since its present x says nothing about its end.
    if (_infoItem->x() > x || Tween::isTweenOf(_infoItem))
        Tween::to(_infoItem, 0.3, TweenVars().set("x", x).delay(delay));
}

void ShopComponent::closeInfo(const BackStep& step) {
    ButtonFocus::setDefault(nullptr);
    if (_infoItem) Tween::to(_infoItem, 0.3, TweenVars().set("alpha", 0));
    if (const auto bg = part(_infoPanel.get(), "bg"))
        Tween::to(bg, 0.4, TweenVars().set("width", 0).set("height", 0).set("x", BG_GONE_X));
    if (_info) Tween::to(_info, 0.4, TweenVars().set("x", OUT_LEFT));
    for (const auto& tag : {_price, _o2price})
        if (tag) Tween::to(tag, 0.4, TweenVars().set("x", OUT_RIGHT));
    if (_buyBtn && _buyBtn->clip()) Tween::to(_buyBtn->clip(), 0.4, TweenVars().set("x", OUT_RIGHT));
    // The plate goes on sliding out, but its button is released now and takes no more presses.
    Button::killList(INFO_LIST);
    _buyBtn.reset();
    // Waits for the 0.4 seconds of the slides, then drops the view. The list and page travel with
    // the call because the back step has already left the stack.
    Tween::delayedCall(0.4, Callback::of<&ShopComponent::releaseInfo>(this), {step.list, step.page});
}

void ShopComponent::releaseInfo(std::string_view list, double page) {
    if (_infoPanel && _infoPanel->parent()) _infoPanel->parent()->removeChild(_infoPanel.get());
    _infoPanel.reset();
    _info.reset();
    _infoItem.reset();
    _price.reset();
    _o2price.reset();
    _infoKey.clear();
    // The direct form, so the list fades in on the page it was opened from without sliding.
    showButtons(std::string(list), true, page);
}

// ---- buying ----

void ShopComponent::onBuy() {
    ShopItem* item = ShopInfo::DATA.item(_infoKey);
    if (!item || !_buyArmed || _leaving) return;
    _buyArmed = false;  // the second tap of a double tap pays nothing
    // Unlocking comes first, as an undiscovered plant cannot be bought yet. Refused tries rearm
    // the button at once; a purchase with a further price rearms it through the delay in
    // priceUpdate().
    if (!found(*item)) unlockPlant(*item);
    else if (ShopInfo::costumeArt(_infoKey) != "") buyCostume(*item);
    else buyLevel(*item);
}

void ShopComponent::rearmBuy() { _buyArmed = true; }

void ShopComponent::shake(const std::shared_ptr<DisplayObject>& tag) {
    // The present x is taken as the resting place, so a tag at 574 goes to 604 and bounces back.
    // The refusals below therefore check for a running tween first: a second shake halfway would
    // leave the tag off its place.
    const double x = tag->x();
    Tween::to(tag, 0.2, TweenVars().set("x", x + JUMP));
    Tween::to(tag, 0.3, TweenVars().set("x", x).delay(0.2).ease(Ease::bounceOut));
}

void ShopComponent::unlockPlant(ShopItem& item) {
    const int cost = item.unlockPrice.value_or(0);
    // A missing or zero unlock price is refused as well, so such an item cannot be unlocked for
    // nothing.
    if (cost <= 0 || cost > Player::seed) {
        if (_price && !Tween::isTweenOf(_price)) {
            playFX(ESound::MORE_SEEDS, 1);
            shake(_price);
        }
        rearmBuy();
        return;
    }
    playFX(ESound::UNLOCK, 0.8);
    if (_infoItem) {
        if (const auto icon = part(_infoItem.get(), "icon")) {
            icon->gotoAndStop("none");
            if (auto picture = plantIcon(item.key)) {
                icon->addChild(picture);
                Tween::from(picture, 0.3, TweenVars().set("scaleX", 0).set("scaleY", 0));
            }
        }
    }
    // Set before the pips, the log and the tag are updated: updatePips() hides the pips and
    // setPrice() shows the unlock price as long as the item is not found.
    item.found = true;
    MissionManager::instance().updateType("unlock", "plant");
    Player::seed -= cost;
    // Saved when both the item and the seeds have changed, so the two stay in step.
    Player::save();
    logPurchase(item, "unlock");
    showCounters();
    if (_infoItem) updatePips(*_infoItem, item);
    if (_price) {
        Tween::to(_price, 0.3, TweenVars().set("x", OUT_RIGHT));
        priceUpdate(item);
    }
    if (_buyBtn && _buyBtn->clip())
        if (const auto caption = _buyBtn->clip()->getChildByName("buy")) shake(caption);
    if (_info) {
        _info->gotoAndStop(1);
        setField(_info.get(), "label", Texts::getText(item.key + "Info"));
    }
}

void ShopComponent::buyCostume(ShopItem& item) {
    const auto clip = _buyBtn ? _buyBtn->clip() : nullptr;
    const auto buyCaption = clip ? clip->getChildByName("buy") : nullptr;
    const auto equipCaption = clip ? clip->getChildByName("equip") : nullptr;
    if (!item.isSoldOut()) {
        // Checked here first so that a lack of cubes can open the offer and shake the tag;
        // Upgrades::buyCostume() then makes the purchase and may still refuse it.
        if (item.price > Player::coins) {
            if (_price && !Tween::isTweenOf(_price)) {
                MoreCubesComponent::show();
                shake(_price);
            }
            rearmBuy();
            return;
        }
        if (Upgrades::buyCostume(item.key) != Upgrades::Purchase::BOUGHT) {
            rearmBuy();
            return;
        }
        if (buyCaption) Tween::to(buyCaption, 0.3, TweenVars().set("x", CAPTION_OUT));
        logPurchase(item, "costume");
    }
    // A costume bought just above counts as sold out by now, so the same press also puts it on.
    // One owned before skips the purchase and comes straight here.
    if (item.isSoldOut() && !item.equipped.value_or(false)) {
        if (_buyBtn) _buyBtn->setActiveted(false);
        Upgrades::equipped(item.key);
        logPurchase(item, "equip");
        showEquipped();
        pushItemLeft(0);
        if (_price) {
            // showEquipped() has placed the tag where it will rest; that x is kept as the goal of
            // the slide in from the right.
            const double x = _price->x();
            _price->setX(OUT_RIGHT);
            Tween::to(_price, 0.4, TweenVars().set("x", x).ease(Ease::bounceOut));
        }
        if (equipCaption) Tween::to(equipCaption, 0.3, TweenVars().set("x", CAPTION_OUT));
        MissionManager::instance().updateType("buy", "costume");
    }
    showCounters();
}

void ShopComponent::buyLevel(ShopItem& item) {
    using P = Upgrades::Purchase;
    // Upgrades makes the decision and the payment; what follows turns its answer into sound and
    // movement.
    const P answer = Upgrades::buyUpgrade(item.key);
    if (answer == P::NO_CUBES || answer == P::NO_SEEDS) {
        if (_price && !Tween::isTweenOf(_price)) {
            playFX(answer == P::NO_SEEDS ? ESound::MORE_SEEDS : ESound::MORE_CUBES, 1);
            shake(_price);
            // Only a lack of cubes opens the offer, and not again while the tag is still shaking
            // from the last try.
            if (answer == P::NO_CUBES) MoreCubesComponent::show();
        }
        rearmBuy();
        return;
    }
    if (answer == P::NO_O2) {
        if (_o2price && !Tween::isTweenOf(_o2price)) {
            playFX(ESound::MORE_O2, 1);
            shake(_o2price);
        }
    } else if (answer == P::BOUGHT) {
        logPurchase(item, item.isPlant() ? "plant" : "upgrade");
        if (_infoItem) {
            updatePips(*_infoItem, item);
            // The level has already gone up, so the pip just lit is the one before it: reaching
            // level 3 makes l2 swell and shrink.
            if (const auto pip = _infoItem->getChildByName("l" + std::to_string(*item.level - 1))) {
                Tween::to(pip, 0.2, TweenVars().set("scaleX", 1.5).set("scaleY", 1.5));
                Tween::to(pip, 0.2, TweenVars().set("scaleX", 1).set("scaleY", 1).delay(0.3));
            }
        }
        if (_price) Tween::to(_price, 0.3, TweenVars().set("x", OUT_RIGHT));
        MissionManager& missions = MissionManager::instance();
        // Items with an O2 need count towards the upgrade missions, the second of them by the
        // level reached; plants count towards their own.
        if (item.o2need) {
            missions.updateType("buy", "upgrade");
            missions.updateType("buy", "upgrade+", *item.level, false);
            if (_o2price) Tween::to(_o2price, 0.3, TweenVars().set("x", OUT_RIGHT));
        } else if (item.isPlant()) {
            missions.updateType("buy", "plant");
        }
        // At the end of an item's levels the caption slides out and the button goes dead;
        // otherwise the tags return with the next price.
        if (item.isSoldOut() || item.atLevelMax()) {
            if (_buyBtn && _buyBtn->clip())
                if (const auto caption = _buyBtn->clip()->getChildByName("buy"))
                    Tween::to(caption, 0.3, TweenVars().set("x", CAPTION_OUT));
            if (_buyBtn) _buyBtn->setActiveted(false);
        } else {
            priceUpdate(item);
        }
        if (item.isPlant()) {
            // Tells onHome() that the planet has changed and the gauge has to play.
            _updateBG = true;
            for (const auto& [object, x, y] :
                 {std::tuple{std::static_pointer_cast<DisplayObject>(_levelTxt ? _levelTxt->clip() : nullptr), _levelX, _levelY},
                  std::tuple{_shop->getChildByName("o2Icon"), _o2IconX, _o2IconY}}) {
                if (!object) continue;
                // A quick second purchase may catch the last bounce halfway. Stopping it and
                // restoring place and scale makes the new bounce start from 1.9 and end at 1.
                Tween::killTweensOf(object);
                object->setX(x);
                object->setY(y);
                object->setScaleX(1);
                object->setScaleY(1);
                Tween::from(object, 0.6, TweenVars().set("scaleX", O2_BOUNCE).set("scaleY", O2_BOUNCE).ease(Ease::bounceOut));
            }
        }
    }
    showCounters();
    // When more levels remain, the delay in priceUpdate() rearms the button instead, so a press
    // while the tags are changing buys nothing.
    if (answer != P::BOUGHT || item.isSoldOut() || item.atLevelMax()) rearmBuy();
}

// The tags come back with the next price and need; the button makes room for them.
void ShopComponent::priceUpdate(const ShopItem& item) {
    // Where the tags will rest decides the button's room, before they slide.
    if (_price) setPrice(item);
    // The next level may need more O2 than the last one, or none beyond what the player has, so
    // the tag is decided anew.
    const bool o2Shown = _o2price && shortOfO2(item);
    if (o2Shown) setO2Tag(item);
    else if (_o2price) _o2price->setVisible(false);
    pushItemLeft(0.3);
    for (const auto& tag : {_price, o2Shown ? _o2price : nullptr}) {
        if (!tag || !tag->visible()) continue;
        // The resting place has been set by setPrice() or setO2Tag(); the tag is moved off to the
        // right and slides back to it.
        const double x = tag->x();
        tag->setX(OUT_RIGHT);
        Tween::to(tag, 0.4, TweenVars().set("x", x).delay(0.3).ease(Ease::bounceOut));
    }
    Tween::delayedCall(PRICE_UPDATE_SECONDS, Callback::of<&ShopComponent::rearmBuy>(this));
}

void ShopComponent::logPurchase(const ShopItem& item, std::string_view kind) const {
    // Called after the purchase, so the level and both balances are the new ones.
    PurchaseLog::bought(item.key, kind, item.level.value_or(0), Player::coins, Player::seed);
}

// ---- counters ----

void ShopComponent::onCubesChanged(int kind) {
    // Kind 1 means the seeds have changed; other values stand for the cubes.
    const auto& counter = kind == 1 ? _seedTxt : _coinTxt;
    if (!counter || !counter->clip()) return;
    const auto clip = counter->clip();
    Tween::killTweensOf(_coinTxt->clip());
    Tween::killTweensOf(counter);
    // The counter swells from 0.1 to 0.3 seconds and shrinks from 0.4 to 0.7, while the number
    // runs to its new value from 0.1 to 0.8.
    Tween::to(clip, 0.2, TweenVars().set("scaleX", 1.7).set("scaleY", 1.7).delay(0.1).ease(Ease::sineIn));
    Tween::to(clip, 0.3, TweenVars().set("scaleX", 1).set("scaleY", 1).delay(0.4));
    Tween::to(counter, 0.7,
              TweenVars().set("text", kind == 1 ? Player::seed : Player::coins).delay(0.1).ease(Ease::linear));
}

// ---- leaving ----

void ShopComponent::onHome() {
    if (_leaving || _closed) return;
    _leaving = true;
    // Held through the whole farewell and given back at the end of close(), which does so only
    // when _leaving is set.
    Root::lockScreen();
    playFX(ESound::BUTTON, 1.3);
    ButtonFocus::setBack({});
    // Compares the costume now with the one at opening, so changing it and changing back counts as
    // no change.
    const bool costumeChanged = Upgrades::costumeName != _currentCostume;
    if (!_updateBG && !costumeChanged) {
        Tween::delayedCall(CLOSE_AFTER, Callback::of<&ShopComponent::closeDown>(this));
        return;
    }
    for (const auto& object : {std::static_pointer_cast<DisplayObject>(_shop),
                               _homeBtn ? std::static_pointer_cast<DisplayObject>(_homeBtn->clip()) : nullptr,
                               _returnBtn ? std::static_pointer_cast<DisplayObject>(_returnBtn->clip()) : nullptr})
        if (object) Tween::to(object, 0.4, TweenVars().set("alpha", 0));
    // The costume picture is for a costume change alone; when the planet has changed too, the
    // gauge is shown in its place.
    auto picture = _updateBG ? nullptr : AssetLibrary::instance().create("CostumeChangeAsset");
    if (picture) {
        ScreenLog::opened("costumeChange");
        Root::scaleW(*picture, COSTUME_PICTURE_WIDTH);
        auto bitmap = Root::convertToBmp(picture);
        // Falls back on the drawing itself when no bitmap could be made of it.
        _waitScreen = bitmap ? std::static_pointer_cast<DisplayObject>(bitmap) : picture;
        Root::centerOnXY(*_waitScreen);
        _waitScreen->setAlpha(0);
        MenuLayer::addChildUp(_waitScreen);
        Tween::to(_waitScreen, 0.4, TweenVars().set("alpha", 1));
    }
    // Starts from the O2 level the player had on entering the shop.
    if (_updateBG) NoomGaugeComponent::show(_o2Save);
    Tween::delayedCall(0.4, Callback::of<&ShopComponent::afterFade>(this));
}

// The panel has faded: the planet and the hero take what was bought.
void ShopComponent::afterFade() {
    const bool costumeChanged = Upgrades::costumeName != _currentCostume;
    // Done for both ways out, before they part: a change of costume and planet in one visit needs
    // it too.
    if (costumeChanged) Hero::instance().changeCostume();
    if (!_updateBG) {
        Tween::delayedCall(COSTUME_CLOSE_AFTER, Callback::of<&ShopComponent::closeDown>(this));
        return;
    }
    Plant::calculPercent();
    GAnalytics::trackEventWithValue("shop", "o2", Player::o2level);
    BackgroundManager::instance().initChild();
    RockManager::instance().changeBitmap();
    NoomManager::initSequence();
    close(false);  // the gauge's home button takes the view down
}

void ShopComponent::close(bool goDown) {
    if (_closed) return;
    // Set before anything is taken down, so a second call, such as dismiss() after leaving by
    // home, does not give back locks twice.
    _closed = true;
    // These delayed calls act on this shop's views and would otherwise run after they are gone.
    for (const Callback& step : {Callback::of<&ShopComponent::closeDown>(this),
                                 Callback::of<&ShopComponent::afterFade>(this),
                                 Callback::of<&ShopComponent::releaseInfo>(this),
                                 Callback::of<&ShopComponent::removeOutgoing>(this),
                                 Callback::of<&ShopComponent::rearmBuy>(this)})
        Tween::killTweensOf(step);
    // The short locks of the last clicks are given back now, as their delays would have.
    const Callback unlock = Callback::of<&ShopComponent::unlockOnce>(this);
    // Counted before the kill, which would lose the number: two clicks within the lock time leave
    // two locks, and two unlocks follow.
    const auto held = Tween::getTweenOf(unlock).size();
    Tween::killTweensOf(unlock);
    for (std::size_t i = 0; i < held; ++i) Root::unlockScreen();

    if (goDown) MenuLayer::goDown();
    Button::killList(_currentList);
    Button::killList(INFO_LIST);
    for (auto* button : {&_homeBtn, &_returnBtn, &_buyBtn})
        if (*button) (*button)->reset();
    _plantIconList.clear();
    if (instance == this) instance = nullptr;
    DragListComponent::destroy();
    EventManager::removeListener(EEvent::CUBES_CHANGED, Callback::of<&ShopComponent::onCubesChanged>(this));
    // On the way home onHome() has already cleared the handler; one set since then by the next
    // view must be left alone.
    if (!_leaving) ButtonFocus::setBack({});
    ButtonFocus::setOnFocus({});
    if (_leaving) ButtonFocus::setDefault(_screenDefault.lock());  // left by home, not taken down
    ShopUnlockedRow::hide();
    // The hook is cleared only while it is still the one set by init().
    if (Upgrades::hooks.showUnlocked == &ShopUnlockedRow::show) Upgrades::hooks.showUnlocked = nullptr;
    if (_leaving) Root::unlockScreen();
}

// ---- what others ask of the shop ----

void ShopComponent::setCorner(MovieClip& button, const ShopItem* item) {
    const auto* corners = dynamic_cast<DisplayObjectContainer*>(button.getChildByName("corner").get());
    if (!corners) return;
    const int rarity = item ? item->rarity.value_or(0) : 0;
    for (int i = 0; i < 4; ++i) {
        // Frame 1 is the plain corner: rarity 0, or no item, gives 1, rarity 1 gives 2 and rarity
        // 3 gives 4.
        if (auto* corner = dynamic_cast<MovieClip*>(corners->getChildByName("c" + std::to_string(i)).get()))
            corner->gotoAndStop(rarity > 0 ? rarity + 1 : 1);
    }
}

double ShopComponent::scale() const { return _shop ? _shop->scaleX() : 1; }

// Has the look of a list button for use outside the list: no Button is made for it, it takes no
// touch, and a plant's picture is not filled in.
std::shared_ptr<MovieClip> ShopComponent::initUnlockedItem(std::string_view key, std::string_view section) {
    auto clip = AssetLibrary::instance().createAs<MovieClip>("CommonShopButtonAsset");
    if (!clip) return nullptr;
    fillButton(*clip, key, section);
    clip->disableMouse();
    return clip;
}

void ShopComponent::highlightButton(std::string_view key) {
    const auto button = buttonOf(key);
    if (!button || !button->clip() || !_shop) return;
    const auto& clip = button->clip();
    const double s = scale();
    // From list units to the screen: with the panel at 20, a scale of 0.5, a button at 700 and the
    // list at -600, x is 20 + 100 × 0.5 = 70.
    const double x = _shop->x() + (clip->x() + DragListComponent::currentX()) * s;
    // The panel stands on the upper screen, one screen height above the layer's origin.
    const double y = _shop->y() + clip->y() * s + Root::HEIGHT;
    Root::showBlackScreenWithHole(x, y, clip->width() * s, clip->height() * s);
}

void ShopComponent::highlightO2Level() {
    if (!_o2price || !_shop) return;
    const double s = scale();
    const auto label = part<TextField>(_o2price.get(), "label");
    const double labelRight = label ? label->width() + label->x() : 0;
    // The hole starts slightly outside the tag and reaches 25 units past the label, where the icon
    // stands: a label ending at 80 at a scale of 0.5 gives a width of 55.5. As in
    // highlightButton(), a screen height is added for the upper screen.
    Root::showBlackScreenWithHole(_shop->x() + _o2price->x() * s - 3,
                                  _shop->y() + Root::HEIGHT + _o2price->y() * s - 4,
                                  (labelRight + 25) * s + 3, (_o2price->height() - 5) * s);
}

}  // namespace tivela
