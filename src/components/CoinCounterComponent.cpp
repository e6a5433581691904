/*
 * Keeps two number counters on the stage in step with Player::coins and Player::seed. init() has
 * to run first: it builds both from one piece of art, and until then update(), fade() and move()
 * return without doing anything. Each update() compares the profile with the figures remembered
 * from the last one, and either writes the text at once or leaves a large coin gain to bounce().
 * Fades and moves treat the two counters as a pair.
 */
#include "components/CoinCounterComponent.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/Bitmap.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "models/Player.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Ease.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration counterArt{"CoinCounterAsset", {"coin", "coin/coin", "seed", "seed/seed"}};

// One counter: the field of `name` inside the part of `name` lifted into a
// container at `x` design units, over the rest of the part drawn once.
std::shared_ptr<BitmapText> build(DisplayObjectContainer* art, std::string_view name, double x,
                                  const std::shared_ptr<Sprite>& counter) {
    counter->setX(x * Root::SCALE);
    counter->setY(CoinCounterComponent::MARGIN * Root::SCALE);
    std::shared_ptr<DisplayObject> part = art ? art->getChildByName(name) : nullptr;
    std::shared_ptr<TextField> field;
    if (auto* container = part ? part->asContainer() : nullptr) {
        field = std::dynamic_pointer_cast<TextField>(container->getChildByName(name));
        // The field has to leave the part before the rest is turned into a bitmap, or its digits
        // would be drawn into the background under the live number.
        if (field) container->removeChild(field.get());
    }
    if (part) counter->addChild(Root::convertToBmp(part));
    if (!field) field = std::make_shared<TextField>();
    field->setX(field->x() * Root::SCALE);
    field->setY(field->y() * Root::SCALE);
    field->setScaleX(Root::SCALE);
    field->setScaleY(Root::SCALE);
    counter->addChild(field);
    return BitmapText::convert(field, nullptr, CoinCounterComponent::DIGITS);
}

}  // namespace

CoinCounterComponent& CoinCounterComponent::instance() {
    static CoinCounterComponent counter;
    return counter;
}

void CoinCounterComponent::init() {
    // Starting at -1 makes the first update() see a change even for a total of 0: 0 - (-1) = 1 is
    // written directly, while 20 coins give 21, which is above BOUNCE_GAIN and bounces.
    _coin = -1;
    _seed = -1;
    _coinCounter = std::make_shared<Sprite>();
    _coinCounter->setName(std::string(COIN_NAME));
    _seedCounter = std::make_shared<Sprite>();
    _seedCounter->setName(std::string(SEED_NAME));
    const std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create("CoinCounterAsset");
    DisplayObjectContainer* container = art ? art->asContainer() : nullptr;
    const std::shared_ptr<DisplayObject> seedArt = container ? container->getChildByName("seed") : nullptr;
    // Read before the art is deleted below; it keeps the spacing the art gives the two counters.
    const double seedX = seedArt ? seedArt->x() : 0;
    _coinText = build(container, "coin", MARGIN, _coinCounter);
    _seedText = build(container, "seed", seedX + MARGIN, _seedCounter);
    if (art) Root::deleteObject(art);
    _coinCounter->disableMouse();
    _seedCounter->disableMouse();
    Root::addChild(_coinCounter);
    Root::addChild(_seedCounter);
}

void CoinCounterComponent::update() {
    if (!_coinText) return;
    // A loss gives a negative difference, so spending is written at once and never bounces.
    if (Player::coins - _coin > BOUNCE_GAIN) bounce();
    else if (Player::coins != _coin) _coinText->setText(std::to_string(Player::coins));
    _coin = Player::coins;
    if (Player::seed != _seed) _seedText->setText(std::to_string(Player::seed));
    _seed = Player::seed;
}

// Counts up from what the player sees, not from the last figure: a second
// gain during a count carries on from the text on screen.
void CoinCounterComponent::bounce() {
    Stage& stage = *Root::STAGE;
    if (_coinCounter->parent() == &stage) stage.setChildIndex(_coinCounter, stage.numChildren() - 1);
    // Two counts running together would both write the text, so the older one is ended first.
    Tween::killTweensOf(_coinText);
    Tween::to(_coinCounter, GROW_SECONDS,
              TweenVars().set("scaleX", BOUNCE_SCALE).set("scaleY", BOUNCE_SCALE).ease(Ease::sineIn));
    // The delay runs from the same moment as the growth: full size is reached at 0.2 s, held until
    // 0.3 s and back to 1 at 0.6 s, shortly before the count ends at 0.7 s.
    Tween::to(_coinCounter, SHRINK_SECONDS,
              TweenVars().set("scaleX", 1).set("scaleY", 1).delay(SHRINK_DELAY).ease(Ease::sineOut));
    Tween::to(_coinText, COUNT_SECONDS, TweenVars().set("text", Player::coins).ease(Ease::linear));
}

void CoinCounterComponent::show() { fade(1); }
void CoinCounterComponent::hide() { fade(0); }

void CoinCounterComponent::fade(double alpha) {
    if (!_coinCounter) return;
    for (const auto& counter : {_coinCounter, _seedCounter})
        Tween::to(counter, FADE_SECONDS, TweenVars().set("alpha", alpha).ease(Ease::linear));
}

void CoinCounterComponent::goUp() { move("+"); }
void CoinCounterComponent::goDown() { move("-"); }

void CoinCounterComponent::move(std::string_view sign) {
    if (!_coinCounter) return;
    // The change is passed as signed text, plus for goUp() and minus for goDown(), rather than as
    // a target y.
    const std::string change = std::string(sign) + std::to_string(Root::HEIGHT);
    for (const auto& counter : {_coinCounter, _seedCounter})
        Tween::to(counter, MOVE_SECONDS, TweenVars().set("y", change).ease(Ease::sineOut));
}

}  // namespace tivela
