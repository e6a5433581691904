/*
 * Fades background layer 0 out against a screen-sized picture once the hero is high enough, and
 * moves the stars by the distance he covered since the previous call. `init` builds everything
 * hidden; `update` compares his height with a threshold and either shows and moves it all, or
 * hides it and returns. Both paths store his position, so each difference spans one call. Without
 * a picture from `init`, `update` does nothing.
 */
#include "game/SpaceBgManager.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/BitmapData.hpp"
#include "display/Matrix.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Hero.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration spaceArt{"SpaceBGAsset"};
const AssetRegistry::Declaration starArt{"SpaceBigStarAsset"};

// The star layers, farthest first: how many, and their scale.
constexpr std::array<std::pair<int, double>, 4> STAR_LAYERS{{{20, 0.3}, {12, 0.5}, {7, 0.7}, {5, 1}}};
constexpr double DRIFT = 0.5;      // of the hero's movement, times the star's scale
constexpr double MAX_TURN = 180;   // degrees

}  // namespace

// Objects leave their parent before the pointers go, so a repeated `init` does not leave the
// earlier set on the display root.
void SpaceBgManager::clear() {
    if (_picture && _picture->parent()) _picture->parent()->removeChild(_picture.get());
    for (const auto& star : _stars)
        if (star->parent()) star->parent()->removeChild(star.get());
    _picture.reset();
    _stars.clear();
}

void SpaceBgManager::init(double scale) {
    clear();
    // Filled with opaque black first: if the library returns no art, that black is the picture.
    auto bmp = std::make_shared<BitmapData>(Root::WIDTH, Root::HEIGHT, false, 0xFF000000);
    if (std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create("SpaceBGAsset"))
        bmp->draw(*art, Matrix{scale, 0, 0, scale, 0, 0}, std::nullopt, true);
    _picture = std::make_shared<Bitmap>(std::move(bmp), true);
    _picture->disableMouse();
    Root::addChild(_picture);

    // One bitmap serves all 44 stars (20 + 12 + 7 + 5); scale and turn belong to each star, not to
    // the pixels.
    std::shared_ptr<BitmapData> starBmp;
    if (std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create("SpaceBigStarAsset"))
        starBmp = Root::convertToBmp(art)->bitmapData();
    for (const auto& [count, starScale] : STAR_LAYERS) {
        for (int i = 0; i < count; ++i) {
            auto star = std::make_shared<Bitmap>(starBmp, true);
            star->disableMouse();
            star->setScaleX(starScale);
            star->setScaleY(starScale);
            star->setX(MathUtils::random() * Root::WIDTH);
            star->setY(MathUtils::random() * Root::HEIGHT);
            star->setRotation(MathUtils::random() * MAX_TURN);
            _stars.push_back(std::move(star));
            // `star` was moved from just above, so the pointer has to come from the vector.
            Root::addChild(_stars.back());
        }
    }
    hide();
}

void SpaceBgManager::hide() {
    _picture->setVisible(false);
    for (const auto& star : _stars) star->setVisible(false);
    _shown = false;
}

void SpaceBgManager::update(double) {
    if (!_picture) return;
    const Hero& hero = Hero::instance();
    const Point here{hero.x(), hero.y()};
    BackgroundChild* sky = BackgroundManager::instance().getBg(0);
    if (!(here.y < SPACE_FROM * Root::SCALE)) {
        // Layer 0 gets its alpha back only on the call that leaves space; below the threshold its
        // alpha is otherwise left alone.
        if (_shown) {
            hide();
            // Back down, the sky is whole again.
            if (sky) sky->setAlpha(1);
        }
        // Entering space moves the stars by one frame's movement, not by the whole climb.
        _last = here;
        return;
    }
    // With SCALE at 1, y = -7250 gives 250 / 1000 = 0.25: picture and stars at 0.25, layer 0 at
    // 0.75.
    const double f = std::clamp((SPACE_FROM * Root::SCALE - here.y) / FADE, 0.0, 1.0);
    if (sky) sky->setAlpha(1 - f);
    _picture->setVisible(true);
    _picture->setAlpha(f);
    _shown = true;

    const int dx = static_cast<int>(here.x - _last.x);
    const int dy = static_cast<int>(here.y - _last.y);
    const double width = Root::WIDTH;
    const double height = Root::HEIGHT;
    for (const auto& star : _stars) {
        Bitmap& s = *star;
        const double w = s.width();
        const double h = s.height();
        // For dx = 20 a star of scale 1 moves 10 pixels left, one of scale 0.3 only 3, which gives
        // the depth.
        s.setX(s.x() - dx * s.scaleX() * DRIFT);
        s.setY(s.y() - dy * s.scaleY() * DRIFT);
        if (s.x() + w < 0) s.setX(width + 2 * w);
        if (s.y() + h < 0) s.setY(height + 2 * h);
        // Climbing makes dy negative and pushes stars down; one below the screen returns a screen
        // height higher.
        if (s.y() > height) s.setY(s.y() - height);
        s.setAlpha(f);
        s.setVisible(s.x() + w > 0 && s.y() + h > 0 && s.y() - h < height && s.x() - w < width);
    }
    _last = here;
}

}  // namespace tivela
