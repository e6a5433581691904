/*
 * Stages one level-up display as a timetable: `show` builds the band, the banner and the reward
 * picture, then sets its tweens and delayed calls at once, their delays counted from that same
 * moment. `pay` and `end` are reached through those delayed calls and hand control back through
 * the two stored callbacks. `release` cancels the calls and takes down whatever stands, before a
 * new display as well as at the end of one. The dark behind is lifted in `end` but not put up
 * here.
 */
#include "components/LevelUpBanner.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "enums/ESound.hpp"
#include "tools/Ease.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration bannerArt{"LevelUpAsset", {}, {{"", LevelUpBanner::BANNER_FRAMES, {}}}};
const AssetRegistry::Declaration bandArt{"MainInterfaceAsset"};
const AssetRegistry::Declaration cashArt{"LevelUpCashAsset", {"label"}};

constexpr double BAND_WIDTH = 1.1;    // screen widths
constexpr double BAND_HEIGHT = 1.2;   // banner heights
constexpr double REWARD_X = 0.5;
constexpr double REWARD_Y = 0.6;
constexpr double RISE_TO = 0.2;       // of the screen height

// Falls back to an empty T when the library gives nothing or another type, so `show` needs no null
// checks.
template <class T>
std::shared_ptr<T> made(std::string_view className) {
    auto art = std::dynamic_pointer_cast<T>(AssetLibrary::instance().create(className));
    return art ? art : std::make_shared<T>();
}

}  // namespace

void LevelUpBanner::show(int cash, Callback onPaid, Callback onEnd) {
    release();
    _cash = cash;
    _onPaid = std::move(onPaid);
    _onEnd = std::move(onEnd);
    const double w = Root::WIDTH;
    const double h = Root::HEIGHT;

    _banner = made<MovieClip>("LevelUpAsset");
    _banner->gotoAndStop(1);
    Root::scaleW(*_banner, BANNER_WIDTH);
    _banner->setX(w / 2);
    _banner->setY(h / 2);
    _band = made<MovieClip>("MainInterfaceAsset");
    _band->setWidth(BAND_WIDTH * w);
    _band->setHeight(BAND_HEIGHT * _banner->height());
    // On a screen 400 wide the band is 440 wide and starts at x = -20, so it passes both edges.
    _band->setX((w - _band->width()) / 2);
    _band->setY(h / 2);
    auto cashClip = made<MovieClip>("LevelUpCashAsset");
    if (auto label = std::dynamic_pointer_cast<TextField>(cashClip->getChildByName("label")))
        label->setText("+" + std::to_string(cash));
    // Drawn once at the size it is shown, centred on its place.
    _reward = Root::convertToBmp(cashClip);
    _reward->setX(REWARD_X * w - _reward->width() / 2);
    _reward->setY(REWARD_Y * h - _reward->height() / 2);
    _reward->setAlpha(0);
    _reward->disableMouse();
    for (const std::shared_ptr<DisplayObject>& part : {std::shared_ptr<DisplayObject>(_band),
                                                       std::shared_ptr<DisplayObject>(_banner),
                                                       std::shared_ptr<DisplayObject>(_reward)}) {
        part->disableMouse();
        Root::addChild(part);
    }
    SoundManager::instance().playFX(ESound::LEVEL_UP, 1, false, 0.7);

    Tween::from(_band, 0.3, TweenVars().set("scaleY", 0).ease(Ease::sineOut));
    Tween::from(_banner, 0.3, TweenVars().set("x", w + _banner->width() / 2).set("alpha", 0).delay(0.3).ease(Ease::sineOut));
    Tween::to(_banner, 0.8, TweenVars().set("frame", BANNER_FRAMES).delay(0.8).ease(Ease::linear));
    Tween::to(_band, 0.3, TweenVars().set("y", RISE_TO * h).delay(2.0).ease(Ease::sineOut));
    Tween::to(_banner, 0.3, TweenVars().set("y", RISE_TO * h).delay(2.0).ease(Ease::sineOut));

    // The reward grows from its centre: its corner moves with the scale.
    const double rx = REWARD_X * w, ry = REWARD_Y * h;
    // Read before the lines below overwrite them. With a picture 100 wide on a screen of 400, x
    // runs from 200 back to 150 while the scale runs from 0 to 1: at half scale it covers 175 to
    // 225, still centred on 200.
    const double fullX = _reward->x(), fullY = _reward->y();
    _reward->setScaleX(0);
    _reward->setScaleY(0);
    _reward->setX(rx);
    _reward->setY(ry);
    Tween::to(_reward, 0.5,
              TweenVars().set("alpha", 1).set("scaleX", 1).set("scaleY", 1).set("x", fullX).set("y", fullY)
                  .delay(2.4).ease(Ease::bounceOut));
    // The coins ring while the reward grows (2.4 to 2.9 s), and the payment falls on the last of
    // them.
    for (double at : {2.5, 2.6, 2.7}) Tween::delayedCall(at, Callback::of<&LevelUpBanner::playCoin>(this));
    Tween::delayedCall(PAY_AT, Callback::of<&LevelUpBanner::pay>(this));

    Tween::to(_banner, 0.3, TweenVars().set("x", 0).set("alpha", 0).delay(3.7).ease(Ease::sineIn));
    Tween::to(_band, 0.3, TweenVars().set("scaleY", 0).set("alpha", 0).delay(4.0).ease(Ease::sineIn));
    Tween::to(_reward, 0.3, TweenVars().set("alpha", 0).delay(4.1));
    // The last fade ends at 4.1 + 0.3 = 4.4 s; a LENGTH below that would cut it short.
    Tween::delayedCall(LENGTH, Callback::of<&LevelUpBanner::end>(this));
}

void LevelUpBanner::playCoin() { SoundManager::instance().playFX(ESound::COIN, 3, false, 0.3); }

void LevelUpBanner::pay() {
    _onPaid({_cash});
}

void LevelUpBanner::end() {
    Root::hideBlackScreen();
    // Copied and released first, so that the handler may call `show` again: that replaces `_onEnd`
    // and builds new parts.
    Callback done = _onEnd;
    release();
    done();
}

void LevelUpBanner::release() {
    // Without this, a `pay` or `end` from an earlier display would fire into the next one. A
    // release before PAY_AT therefore also drops the payment.
    for (const Callback& c : {Callback::of<&LevelUpBanner::playCoin>(this), Callback::of<&LevelUpBanner::pay>(this),
                              Callback::of<&LevelUpBanner::end>(this)})
        Tween::killTweensOf(c);
    for (const std::shared_ptr<DisplayObject>& part : {std::shared_ptr<DisplayObject>(_band),
                                                       std::shared_ptr<DisplayObject>(_banner),
                                                       std::shared_ptr<DisplayObject>(_reward)}) {
        if (!part) continue;
        Tween::killTweensOf(part);
        Root::deleteObject(part);
    }
    _banner.reset();
    _band.reset();
    _reward.reset();
}

}  // namespace tivela
