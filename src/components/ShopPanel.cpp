/*
 * Builds and animates a shop panel which its callers then fill. `make` puts the art on the stage
 * at its resting place; `slideIn` runs from an offset to wherever the panel stands, so it has to
 * come after. `makeList` hangs a scrolling container in the panel for the callers' tiles, whose
 * labels and pictures the fitting functions adjust. The class keeps no state between calls: parts
 * are looked up by name in the art each time.
 */
#include "components/ShopPanel.hpp"

#include <algorithm>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "components/DragListComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "models/Player.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Ease.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr std::string_view ART = "ShopAsset";
constexpr std::string_view DIGITS = "LV0123456789 ";  // "LVL 9" needs its space
constexpr double BOX = 180;  // a button's picture box, design units
constexpr double LARGE = 170, NORMAL = 100;
constexpr double LABEL_ROOM = 140;  // between the rarity corners
constexpr double SMALLEST_TEXT = 28;

}  // namespace

std::shared_ptr<MovieClip> ShopPanel::make() {
    auto panel = AssetLibrary::instance().createAs<MovieClip>(ART);
    if (!panel) return nullptr;
    if (auto coins = part<TextField>(*panel, "coinTxt")) {
        // One font made from the coin field serves the other two counters as well, so without
        // "coinTxt" none of the three is converted.
        const auto font = BitmapText::create(coins, nullptr, DIGITS);
        for (const char* name : {"seedTxt", "levelTxt"}) {
            if (auto field = part<TextField>(*panel, name)) BitmapText::convert(field, font.get());
        }
    }
    showCounters(*panel);
    // Its own drawing, unscaled: the list scrolls inside it and never past its edge.
    const Rectangle box = panel->getBounds(panel.get());
    // The clip starts at the panel's origin, not at `box.x`, and ends at the drawing's right and
    // bottom edges: a box from 10 with width 500 gives a clip 510 wide.
    panel->setScrollRect(Rectangle{0, 0, box.x + box.width, box.y + box.height});
    Root::scaleWH(*panel, WIDTH, HEIGHT);
    panel->setX(LEFT * Root::WIDTH);
    Root::centerOnY(*panel);
    Root::addChild(panel);
    return panel;
}

void ShopPanel::showCounters(const MovieClip& panel) {
    const std::pair<const char*, std::string> counters[] = {
        {"coinTxt", std::to_string(Player::coins)},
        {"seedTxt", std::to_string(Player::seed)},
        {"levelTxt", "LVL " + std::to_string(Player::o2level)},
    };
    for (const auto& [name, text] : counters) {
        if (auto field = part<TextField>(panel, name)) field->setText(text);
    }
}

void ShopPanel::slideIn(const std::shared_ptr<MovieClip>& panel, double delay, const Callback& arrived) {
    // The current x is the tween's end, so the panel must already be in place when this is called.
    Tween::from(panel, IN_SECONDS,
                TweenVars().set("alpha", 0.0).set("x", panel->x() + Root::WIDTH).delay(delay).ease(Ease::sineOut)
                    .onComplete(arrived));
}

void ShopPanel::slideOut(const std::shared_ptr<DisplayObject>& object, double seconds, const Callback& gone) {
    Tween::to(object, seconds,
              TweenVars().set("alpha", 0.0).set("x", object->x() - Root::WIDTH).ease(Ease::sineOut).onComplete(gone));
}

std::shared_ptr<Sprite> ShopPanel::makeList(MovieClip& panel) {
    auto list = std::make_shared<Sprite>();
    panel.addChild(list);
    const auto border = part<DisplayObject>(panel, "border");
    const double page = (border ? border->width() : 0) - PAGE_MARGIN;
    DragListComponent::create(list, static_cast<int>(page));
    if (border) {
        panel.setChildIndex(border, panel.numChildren() - 1);
        // A frame over the list: the taps go through it to the buttons.
        Root::disableMouse(*border);
    }
    return list;
}

void ShopPanel::slideListIn(const std::shared_ptr<Sprite>& list) {
    Tween::from(list, LIST_IN_SECONDS,
                TweenVars().set("alpha", 0.0).set("x", list->x() - LIST_FROM_LEFT).delay(LIST_IN_DELAY)
                    .ease(Ease::sineOut));
}

void ShopPanel::fitLabel(TextField& label) {
    if (label.textWidth() <= LABEL_ROOM) return;
    TextFormat format = label.defaultTextFormat();
    // `min` keeps a format that is already below 28 from growing.
    format.size = std::min(format.size, SMALLEST_TEXT);
    label.setDefaultTextFormat(format);
    // Set again because a changed default format only applies to text set after it.
    label.setText(std::string(label.text()));
}

void ShopPanel::fitPicture(MovieClip& button, const std::shared_ptr<DisplayObject>& picture, bool large) {
    const auto icon = part<DisplayObjectContainer>(button, "icon");
    if (!picture || !icon) return;
    const double w = picture->width(), h = picture->height();
    if (w <= 0 || h <= 0) return;
    // `large` counts only for pictures wider than high: 340 × 170 is scaled by 170 / 340 = 0.5 to
    // 170 × 85. Square and upright ones are fitted by height to 100 either way.
    const double scale = w > h ? (large ? LARGE : NORMAL) / w : NORMAL / h;
    picture->setScaleX(picture->scaleX() * scale);
    picture->setScaleY(picture->scaleY() * scale);
    // Centred in the box, whatever the picture's registration point.
    const Rectangle own = picture->getBounds(picture.get());
    // `width()` already includes the new scale, while `own` is in the picture's unscaled units. A
    // 200 × 100 picture registered at its centre and scaled by 0.5 gets x = (180 - 100) / 2 + 100
    // * 0.5 = 90, the middle of the box.
    picture->setX((BOX - picture->width()) / 2 - own.x * picture->scaleX());
    picture->setY((BOX - picture->height()) / 2 - own.y * picture->scaleY());
    icon->addChild(picture);
}

}  // namespace tivela
