/*
 * Drifts small pictures over the sky at a fraction of the hero's movement while two background
 * layers fade out, then hands the sky back to those layers. The pictures are built once and stay
 * hidden until start() moves them past the right edge, so init() has to run first. From then on
 * update() moves and fades them by the hero's height, measuring each move from the position saved
 * on the previous update. It finishes the episode itself through end(), after which it does
 * nothing until the next start().
 */
#include "game/SkyBgManager.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "enums/EBiom.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Hero.hpp"
#include "game/managers/RockManager.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration itemArt[SkyBgManager::PICTURES]{
    {"SkyBgItem0Asset"}, {"SkyBgItem1Asset"}, {"SkyBgItem2Asset"}, {"SkyBgItem3Asset"},
    {"SkyBgItem4Asset"}, {"SkyBgItem5Asset"}, {"SkyBgItem6Asset"}, {"SkyBgItem7Asset"}};

// The item layers, farthest first: how many, and their scale.
constexpr std::array<std::pair<int, double>, 4> ITEM_LAYERS{{{15, 0.25}, {8, 0.5}, {5, 0.75}, {3, 1}}};
constexpr double DRIFT = 0.5;  // of the hero's movement, times the item's scale
constexpr std::size_t L1 = 1, L3 = 3;  // the background layers the items stand in for
// Heights, design units, and the raw pixel spans of the fades.
constexpr double FADE_FROM = -500, FADE_SPAN = 300;
constexpr double HIGH_FROM = -4000, HIGH_SPAN = 400;
constexpr double ABOVE_TEMPLE = -5000;
constexpr double WRAP_UP_ABOVE = -1000;
constexpr double LAYER_FADE = 0.01;  // per base step
constexpr double RETURN_SECONDS = 15;

// Has to give exactly the names declared in itemArt, because init() finds the art by this string.
std::string className(int i) { return "SkyBgItem" + std::to_string(i) + "Asset"; }

}  // namespace

void SkyBgManager::clear() {
    for (const Item& item : _items)
        if (item.bitmap->parent()) item.bitmap->parent()->removeChild(item.bitmap.get());
    _items.clear();
    _enabled = false;
}

void SkyBgManager::init() {
    clear();
    // Each picture is converted once and shared by the bitmaps that draw it at random. One whose
    // art cannot be created stays null, and its bitmaps are still made.
    std::array<std::shared_ptr<BitmapData>, PICTURES> pictures;
    for (int i = 0; i < PICTURES; ++i) {
        if (std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create(className(i)))
            pictures[i] = Root::convertToBmp(art)->bitmapData();
    }
    for (const auto& [count, scale] : ITEM_LAYERS) {
        const int step = static_cast<int>(Root::WIDTH / count);
        for (int i = 0; i < count; ++i) {
            const auto& picture = pictures[static_cast<int>(MathUtils::random() * PICTURES)];
            auto bitmap = std::make_shared<Bitmap>(picture, true);
            bitmap->disableMouse();
            bitmap->setScaleX(scale);
            bitmap->setScaleY(scale);
            bitmap->setX(i * step);
            bitmap->setY(MathUtils::random() * Root::HEIGHT);
            bitmap->setVisible(false);
            Root::addChild(bitmap);
            _items.push_back({std::move(bitmap), scale});
        }
    }
}

void SkyBgManager::start() {
    _enabled = true;
    // Whole screen widths are added, which keeps the spacing within a layer; an item already past
    // the right edge stays where it is.
    for (const Item& item : _items) {
        Bitmap& b = *item.bitmap;
        while (b.x() < Root::WIDTH) b.setX(b.x() + Root::WIDTH);
    }
    const Hero& hero = Hero::instance();
    _last = {hero.x(), hero.y()};
    _countdown = RETURN_MS;
}

void SkyBgManager::update() {
    if (!_enabled) return;
    _countdown -= Root::TIMELAP;
    const BackgroundManager& background = BackgroundManager::instance();
    BackgroundChild* l1 = background.getBg(L1);
    BackgroundChild* l3 = background.getBg(L3);
    const double s = Root::SCALE;
    const Hero& hero = Hero::instance();
    const double y = hero.y();
    const int dx = static_cast<int>(hero.x() - _last.x);
    const int dy = static_cast<int>(y - _last.y);

    // Heights are negative upward. With a scale of 1, y = -350 gives a = 0.5 and items at half
    // alpha; above -500 a turns negative and the cap holds b at 1.
    double a = (y - FADE_FROM * s) / FADE_SPAN;
    double b = std::min(1.0, 1 - a);
    // Near the top the fade reverses: 100 pixels above the limit a is -0.25, so the items drop to
    // 0.75 and the layer gets 0.25.
    if (y < HIGH_FROM * s) {
        a = (y - HIGH_FROM * s) / HIGH_SPAN;
        b = 1 + a;
        if (l1) l1->setAlpha(-a);
    }
    if (y < ABOVE_TEMPLE * s) return end();
    if (l1) {
        // Height sets the layer's alpha only below this limit. Higher up it keeps its last value
        // and loses 0.01 per base step.
        if (y > FADE_FROM * s) l1->setAlpha(a);
        if (l1->alpha() > 0) {
            l1->setAlpha(l1->alpha() - LAYER_FADE * Root::TIMELAP_SCALE);
        } else {
            l1->setVisible(false);
            if (l3) l3->setVisible(false);
        }
        if (l3) l3->setAlpha(l1->alpha());
    }
    if (b < 0) return end();

    const bool temple = RockManager::instance().biom() == EBiom::SKY_TEMPLE;
    const double width = Root::WIDTH;
    const double height = Root::HEIGHT;
    for (const Item& item : _items) {
        Bitmap& i = *item.bitmap;
        const double w = i.width();
        const double h = i.height();
        i.setX(i.x() - dx * item.scale * DRIFT);
        i.setY(i.y() - dy * item.scale * DRIFT);
        // Outside the temple nothing wraps, so items that drift off are not brought back. Inside
        // it, scale 0.25 stops returning once the countdown is down to 11.25 seconds, and scale 1
        // at zero.
        if (temple) {
            // The far items stop coming back first.
            if (i.x() + w < 0 && _countdown / 1000.0 > RETURN_SECONDS - RETURN_SECONDS * item.scale)
                i.setX(i.x() + width + w);
            if (i.y() + h < 0 && y < WRAP_UP_ABOVE * s) i.setY(i.y() + height + h);
            if (i.y() > height) i.setY(i.y() - height - h);
        }
        i.setAlpha(b);
        i.setVisible(i.x() + w > 0 && i.x() < width && i.y() + h > 0 && i.y() < height);
    }
    _last = {hero.x(), y};
}

void SkyBgManager::end() {
    const BackgroundManager& background = BackgroundManager::instance();
    for (std::size_t index : {L1, L3}) {
        if (BackgroundChild* layer = background.getBg(index)) {
            layer->setAlpha(1);
            layer->setVisible(true);
        }
    }
    // The items keep their positions, and the saved hero position may go stale here because
    // start() takes it afresh.
    _enabled = false;
    for (const Item& item : _items) item.bitmap->setVisible(false);
}

}  // namespace tivela
