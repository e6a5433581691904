/*
 * Draws the rank panel off the display list, turns it into one bitmap and puts that bitmap on the
 * menu layer, invisible at first. Three delayed calls then drive it: the view pans up, the bitmap
 * fades in, and the panel is refilled with the new level and redrawn into the same bitmap. The
 * vector panel therefore has to live as long as the bitmap, and release() ends both together with
 * the pending calls.
 */
#include "components/RankPanel.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "enums/ESound.hpp"
#include "game/Particle.hpp"
#include "models/RankNameList.hpp"
#include "tools/Ease.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration nameArt{"LevelUpNameAsset", {"level0", "level1", "title0", "bg"}};
const AssetRegistry::Declaration iconArt{"RankIconsAsset", {}, {{"", RankNameList::COUNT, {}}}};

constexpr int SMOKE_COUNT = 30;
constexpr double SMOKE_LIFE = 0.8;

std::shared_ptr<TextField> field(const MovieClip& clip, std::string_view name) {
    return std::dynamic_pointer_cast<TextField>(clip.getChildByName(name));
}

std::string_view rankName(int level) {
    // Levels count from 1 and the names from 0: level 1 reads entry 0, level COUNT the last one.
    // Outside that range the title is left empty instead of reading past the list.
    const int i = level - 1;
    return i >= 0 && i < RankNameList::COUNT ? RankNameList::DATA[static_cast<std::size_t>(i)] : std::string_view{};
}

}  // namespace

void RankPanel::show(int newLevel) {
    // A panel still running from an earlier level-up is dropped first, or its timers would act on
    // the new one.
    release();
    _newLevel = newLevel;
    _panel = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("LevelUpNameAsset"));
    if (!_panel) _panel = std::make_shared<MovieClip>();
    _icon = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("RankIconsAsset"));
    if (!_icon) _icon = std::make_shared<MovieClip>();
    const auto& bg = _panel->getChildByName("bg");
    // Set once for both states, since change() refills this same panel. It must come before the
    // scaling and the first drawing.
    if (bg && newLevel >= RankNameList::COUNT) bg->setHeight(LAST_BG_HEIGHT);
    _panel->addChild(_icon);
    // The panel starts with the old level; _newLevel keeps the other one for change().
    fill(newLevel - 1);
    Root::scaleW(*_panel, WIDTH);
    _bitmap = Root::convertToBmp(_panel, false, false);
    _bitmap->setX((Root::WIDTH - _bitmap->width()) / 2);
    _bitmap->setY((Root::HEIGHT - _bitmap->height()) / 2);
    _bitmap->setAlpha(0);
    MenuLayer::addChildUp(_bitmap);
    Tween::delayedCall(GO_UP_AT, Callback::of<&RankPanel::goUp>(this));
    Tween::delayedCall(FADE_AT, Callback::of<&RankPanel::fadeIn>(this));
    Tween::delayedCall(CHANGE_AT, Callback::of<&RankPanel::change>(this));
}

void RankPanel::fill(int level) {
    _level = level;
    const std::string text = "LEVEL " + std::to_string(level);
    for (std::string_view name : {"level0", "level1"})
        if (auto f = field(*_panel, name)) f->setText(text);
    if (auto title = field(*_panel, "title0")) title->setText(rankName(level));
    _icon->gotoAndStop(level);
    placeIcon();
}

// Each frame's drawing, wherever it stands in the frame's box: 78 high, centred
// across bg, 48 from its top.
void RankPanel::placeIcon() {
    _icon->setScaleX(1);
    _icon->setScaleY(1);
    const Rectangle own = _icon->getBounds(_icon.get());
    const auto& bg = _panel->getChildByName("bg");
    if (own.height <= 0 || !bg) return;
    // With a drawing 156 high and 100 wide that starts at 10, s is 0.5. In a bg from 0 to 300 the
    // icon's x becomes 0 + (300 - 50) / 2 - 5 = 120, so the drawing covers 125 to 175, centred.
    // Subtracting own.x and own.y cancels the drawing's offset from its origin.
    const double s = ICON_HEIGHT / own.height;
    _icon->setScaleX(s);
    _icon->setScaleY(s);
    const Rectangle box = bg->getBounds(_panel.get());
    _icon->setX(box.x + (box.width - own.width * s) / 2 - own.x * s);
    _icon->setY(box.y + ICON_TOP - own.y * s);
}

void RankPanel::goUp() { MenuLayer::goUp(); }

void RankPanel::fadeIn() {
    if (_bitmap) Tween::to(_bitmap, 0.4, TweenVars().set("alpha", 1).ease(Ease::sineOut));
}

void RankPanel::change() {
    if (!_bitmap) return;
    SoundManager::instance().playFX(ESound::RANK, 5, false, 1);
    fill(_newLevel);
    // The old picture is wiped before the new one is drawn into the same pixels.
    const std::shared_ptr<BitmapData>& pixels = _bitmap->bitmapData();
    pixels->fillRect({0, 0, static_cast<double>(pixels->width()), static_cast<double>(pixels->height())}, 0);
    // Passing the existing bitmap keeps its place, alpha and parent, so the change needs no second
    // fade.
    Root::convertToBmp(_panel, false, false, _bitmap);
    const auto& layer = MenuLayer::clip();
    const std::shared_ptr<BitmapData> smoke = Particle::picture(Particle::SMOKE);
    const double s = _panel->scaleX();
    for (std::string_view name : {"level1", "title0"}) {
        const auto f = field(*_panel, name);
        if (!f || !smoke || !layer) continue;
        const Rectangle box = f->getBounds(_panel.get());
        Particle::Settings burst;
        // The fields are measured in panel units and the smoke is placed in layer units. With the
        // bitmap at 100, a scale of 2 and a field from 30 to 80, the burst spreads from 160 to
        // 260.
        burst.xRange = Particle::Range{_bitmap->x() + box.x * s, _bitmap->x() + (box.x + box.width) * s};
        burst.yRange = Particle::Range{_bitmap->y() + box.y * s, _bitmap->y() + (box.y + box.height) * s};
        burst.scaleRange = {1.5 * Root::SCALE, 2 * Root::SCALE};
        burst.powerRange = {2 * Root::SCALE, 4 * Root::SCALE};
        burst.parent = layer;
        burst.update = &Particle::updateFirework;
        Particle::create(smoke, SMOKE_COUNT, SMOKE_LIFE, burst);
    }
}

void RankPanel::release() {
    // The timers name this object, so they must be gone before it is. Before a first show() the
    // pointers are null and this loop is all that has work to do.
    for (const Callback& c : {Callback::of<&RankPanel::goUp>(this), Callback::of<&RankPanel::fadeIn>(this),
                              Callback::of<&RankPanel::change>(this)})
        Tween::killTweensOf(c);
    if (_bitmap) {
        // The fade is bound to the bitmap, not to a method, and needs its own kill before the
        // bitmap is deleted.
        Tween::killTweensOf(_bitmap);
        Root::deleteObject(_bitmap);
    }
    if (_panel) Root::deleteObject(_panel);
    _bitmap.reset();
    _panel.reset();
    _icon.reset();
}

}  // namespace tivela
