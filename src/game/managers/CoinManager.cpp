#include "game/managers/CoinManager.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/MovieClip.hpp"
#include "game/Coin.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"

namespace tivela {

namespace {

// The spin, the burst and the seed's star are played frame by frame.
const AssetRegistry::Declaration coinArt[] = {
    {"CoinAsset", {}, {{"", 2, {}}}},  {"CoinExplosionAsset", {}, {{"", 2, {}}}},
    {"RotatedStarAsset", {}, {{"", 2, {}}}}, {"SeedAsset"}, {"Merkaba0Asset"}, {"Merkaba1Asset"},
};

// Curved rows, design units unless said otherwise.
constexpr double ROW_REACH = 0.8;  // of the screen height: rows only for rocks this near the hero's height
constexpr int MAX_ROW_SKIP = 5;  // the countdown's spread early in a run
constexpr double EVERY_ROCK_FROM = 3000;  // metres: from here on every rock near the hero gets a row
constexpr double HIGH_ROCK = 300;  // rocks higher than this carry their row below
constexpr double LOW_ROCK = 800;  // above the lower border: rocks this low never do
constexpr double BELOW_ROCK = 200;
constexpr double ABOVE_ROCK = 100, ABOVE_SPREAD = 50;
constexpr double STEP = 70;
constexpr int MIN_ROW = 4, ROW_SPREAD = 4;

// Straight rows over the sky temple's rocks.
constexpr double SKY_ROW_REACH = 0.5;  // of the screen height
constexpr double SKY_ABOVE = 125, SKY_ABOVE_SPREAD = 25;
constexpr int MAX_SKY_ROW = 10;

// The frames of an editor clip, each drawn into a `size` x `size` bitmap at SCALE.
Coin::Frames framesOf(std::string_view className, double size) {
    auto clip = AssetLibrary::instance().createAs<MovieClip>(className);
    if (!clip) return {};
    return Root::createBmpSequence(clip, size, size);
}

// A picture drawn once at SCALE, as a one-frame list.
Coin::Frames pictureOf(std::string_view className) {
    std::shared_ptr<DisplayObject> art = AssetLibrary::instance().create(className);
    if (!art) return {};
    return {Root::convertToBmp(art)->bitmapData()};
}

}  // namespace

CoinManager& CoinManager::instance() {
    static CoinManager manager;
    return manager;
}

void CoinManager::drawArt() {
    Coin::MAIN_SEQ = framesOf("CoinAsset", Coin::SIZE);
    Coin::EXPLOSION_SEQ = framesOf("CoinExplosionAsset", Coin::EXPLOSION_SIZE);
    Coin::STAR_SEQ = framesOf("RotatedStarAsset", Coin::STAR_SIZE);
    Coin::SEED = framesOf("SeedAsset", Coin::SIZE);
    Coin::SEED.resize(std::min<std::size_t>(Coin::SEED.size(), 1));
    Coin::MERKABA_0 = pictureOf("Merkaba0Asset");
    Coin::MERKABA_1 = pictureOf("Merkaba1Asset");
}

void CoinManager::init() {
    clear();
    drawArt();
    _allCoins.reserve(POOL_SIZE);
    for (std::size_t i = 0; i < POOL_SIZE; ++i) _allCoins.push_back(std::make_shared<Coin>());
    // Above the rocks and beneath the world; each seed's star above every cube.
    for (const auto& coin : _allCoins) Root::addChild(coin);
    for (const auto& coin : _allCoins) Root::addChild(coin->star());
    std::size_t next = 0;
    _pool.add(POOL_SIZE, [&] { return _allCoins[next++]; });
    Coin::runSeed = 0;
    Coin::todaySeed = 0;
}

// Forgets the cubes of an earlier `init` (a new game in the same process).
void CoinManager::clear() {
    for (const auto& coin : _allCoins) {
        coin->erase();
        if (coin->parent()) coin->parent()->removeChild(coin.get());
        if (coin->star()->parent()) coin->star()->parent()->removeChild(coin->star().get());
    }
    _allCoins.clear();
    _pool = Pool<Coin>{};
}

void CoinManager::reset() {
    for (const auto& coin : _pool.buffer()) coin->erase();
    _pool.pushList(_pool.buffer());
    _countdown = 0;
    Coin::init();
    Coin::magnetRadius = Upgrades::magnetRadius();
    if (MissionManager::instance().hasMission(MissionList::C_SEED)) Coin::seedMax = Coin::SEED_MAX_WITH_MISSION;
}

void CoinManager::addCoins(double x, double y, double w) {
    const double s = Root::SCALE;
    if (!_activated || std::abs(y - Hero::instance().y()) > ROW_REACH * Root::HEIGHT) return;
    if (--_countdown > 0) return;
    // Early in a run rows skip a few rocks; the further, the fewer.
    const int spread = RunParam::distance > 0
                           ? static_cast<int>(std::min<double>(MAX_ROW_SKIP, EVERY_ROCK_FROM / RunParam::distance))
                           : MAX_ROW_SKIP;
    _countdown = static_cast<int>(MathUtils::random() * spread);

    // High rocks, and at random any but the lowest, carry their row below: a swing's dip.
    const int side = static_cast<int>(MathUtils::random() * 2);
    const bool below = y < HIGH_ROCK * s || (side == 1 && y < RockManager::BOUND - LOW_ROCK * s);
    int rowY = below ? static_cast<int>(y + BELOW_ROCK * s)
                     : static_cast<int>(y - (ABOVE_ROCK + MathUtils::random() * ABOVE_SPREAD) * s);
    const int step = static_cast<int>(STEP * s);
    const int count = MIN_ROW + static_cast<int>(MathUtils::random() * ROW_SPREAD);
    // Faster runs stretch the row, so that one jump still gathers it.
    const double gap = static_cast<int>(RunParam::speed) / (2 * s);
    x += static_cast<int>((MathUtils::random() * 2 * w - count * step) / 2);
    for (int i = 0; i < count; ++i) {
        if (!addOneCoin(x + i * (step + gap), rowY)) return;
        const int dy = static_cast<int>(std::cos(MathUtils::PI * (i + 1) / count) * step);
        rowY += below ? dy : -dy;
    }
}

void CoinManager::addSkyCoins(double x, double y, double w) {
    const double s = Root::SCALE;
    if (!_activated || std::abs(y - Hero::instance().y()) > SKY_ROW_REACH * Root::HEIGHT) return;
    y -= (SKY_ABOVE + MathUtils::random() * SKY_ABOVE_SPREAD) * s;
    const int step = static_cast<int>(STEP * s);
    const int count = std::min(MAX_SKY_ROW, static_cast<int>(w / step));
    x += (w - count * step) / 2;
    for (int i = 0; i < count; ++i) {
        if (!addOneCoin(x + i * step, y)) return;
    }
}

Coin* CoinManager::addOneCoin(double x, double y) {
    const std::shared_ptr<Coin> coin = _pool.pop();
    if (!coin) return nullptr;
    coin->init(x, y);
    return coin.get();
}

void CoinManager::update() {
    Coin::bennyOrNot = _magnet && _magnet->magnetOn() ? &_magnet->magnetRect() : nullptr;
    const std::vector<std::shared_ptr<Coin>>& live = _pool.buffer();
    for (std::size_t i = live.size(); i-- > 0;) {
        if (!live[i]->update()) _pool.push(live[i]);
    }
}

}  // namespace tivela
