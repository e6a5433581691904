/*
 * Draws one bitmap in init and reuses it for each show: one tween slides it in, a delayed one
 * slides it out and ends in hide. Before init the member is an empty bitmap, so init has to come
 * first.
 */
#include "game/BennyBanner.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "tools/Ease.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration bannerArt{"BennyTutorialAsset"};

}  // namespace

void BennyBanner::init() {
    Root::deleteObject(_bitmap);  // drawn again, for a new screen
    std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create("BennyTutorialAsset");
    _bitmap = art ? Root::convertToBmp(art) : std::make_shared<Bitmap>();
    _bitmap->disableMouse();
    _bitmap->setVisible(false);
    Root::addChild(_bitmap);
}

void BennyBanner::bringToFront() { Root::addChild(_bitmap); }

void BennyBanner::show() {
    // Without this the delayed slide out of an earlier show would still run and pull the restarted
    // banner away.
    Tween::killTweensOf(_bitmap);
    const double width = _bitmap->width();
    const double centred = (Root::WIDTH - width) / 2;
    _bitmap->setX(centred);
    _bitmap->setY(SCREEN_Y * Root::HEIGHT);
    _bitmap->setAlpha(1);
    _bitmap->setVisible(true);
    Tween::from(_bitmap, SLIDE_SECONDS,
                TweenVars().set("x", centred + Root::WIDTH / 2.0).set("alpha", 0.0).ease(Ease::sineOut));
    // The delay counts from this call, as the slide in does, so the banner rests for 2 - 0.4 = 1.6
    // seconds.
    Tween::to(_bitmap, SLIDE_SECONDS,
              TweenVars()
                  .set("x", -width)
                  .set("alpha", 0.0)
                  .ease(Ease::sineOut)
                  .delay(SHOWN_SECONDS)
                  .onComplete(Callback::of<&BennyBanner::hide>(this)));
}

void BennyBanner::putAway() {
    Tween::killTweensOf(_bitmap);
    hide();
}

void BennyBanner::hide() {
    _bitmap->setVisible(false);
    _bitmap->setAlpha(1);
}

}  // namespace tivela
