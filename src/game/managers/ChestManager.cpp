/*
 * Runs the eggs as a two-state cycle: a countdown ends in an egg ahead of the hero, the egg moves
 * until it is caught or left behind, and either way a new countdown is drawn. The egg's place is
 * kept in world pixels and turned into screen pixels by the camera while it moves. A catch adds a
 * content to the run's list, whose length stretches later waits and whose plants are not given
 * twice by the plain, silver and golden draws. Nothing in the list reaches the player until
 * openAll() runs. init() has to come before an egg can be shown.
 */
#include "game/managers/ChestManager.hpp"

#include <algorithm>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "collision/CollisionManager.hpp"
#include "display/MovieClip.hpp"
#include "enums/EBiom.hpp"
#include "enums/ESound.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "models/ShopInfo.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

// One egg picture a rarity (the egg opener also shows frame 5, the video egg); the burst is played through.
const AssetRegistry::Declaration chestArt[] = {
    {"ChestAsset", {}, {{"", ChestManager::RARITIES, {}}}},
    {"ChestExplosionAsset", {}, {{"", 2, {}}}},
};

constexpr double EGG_SCALE = 1.2;
constexpr double BURST_WIDTH = 156, BURST_HEIGHT = 216;  // design units
constexpr double PARKED = -200;
constexpr int SOUND_CHANNEL = 5;

// The countdown: 9 s to 13 s, and 3 s (plus up to 1.5 s of spread) more for every egg caught.
constexpr double FIRST_WAIT = 9, WAIT_SPREAD = 4, WAIT_PER_EGG = 3;

// The rarity: the golden weight grows with the distance over (190 − 4 × level)
// metres, the silver one over (70 − 2 × level) metres of what golden leaves.
constexpr double GOLDEN_METRES = 190, GOLDEN_PER_LEVEL = 4;
constexpr double SILVER_METRES = 70, SILVER_PER_LEVEL = 2;
constexpr double ALL = 100;
constexpr double LEGENDARY_WEIGHT = 150;  // in the sky temple only

constexpr double EGG_SPEED = 1.0 / 3;  // of the run speed, to the right: it drifts back on the screen
constexpr double HERO_AT_WIDTH = 1.0 / 7;  // the hero's place on the screen, of the width
constexpr double REACH_RIGHT_OF_HERO = 100;  // design units
constexpr double TUTORIAL_EGG_ABOVE = 100;
constexpr double HOLE_LEFT = 5, HOLE_TOP = 10, HOLE_GROW = 10;

// The contents, by the weighted draw of silver, golden and legendary eggs: cubes, seeds, a plant.
constexpr std::array<int, 3> CONTENT_WEIGHTS{65, 10, 25};
// One row a rarity, indexed by the rarity itself, so the rows must keep the order of the enum.
struct RareContent {
    int cubes;
    int seeds;
    int cubesForPlant;  // when the plant drawn is found already
    int mission;
};
// The legendary row's 0 cubes for a plant is not read: drawContent() hands out that egg's plant
// directly.
constexpr std::array<RareContent, ChestManager::RARITIES> RARE{{
    {0, 0, 0, 0},  // plain eggs draw their own way
    {100, 1, 150, MissionList::C_U_CHEST},
    {200, 2, 300, MissionList::C_R_CHEST},
    {600, 3, 0, MissionList::C_L_CHEST},
}};
constexpr int PLAIN_CUBES = 50;
constexpr std::string_view LEGENDARY_PLANT = "kirmahen";

constexpr std::array<int, 3> VIDEO_WEIGHTS{70, 25, 5};
constexpr int VIDEO_CUBES = 500, VIDEO_SEEDS = 3;
constexpr std::string_view VIDEO_PLANT = "elaguis";

// A plant the shop does not know, or one whose flag is unset, counts as not found.
bool found(std::string_view plant) {
    const ShopItem* item = ShopInfo::DATA.item(plant);
    return item && item->found.value_or(false);
}

ChestManager::Content cubes(int rarity, int amount) { return {rarity, ChestManager::COIN, amount, {}, false}; }
ChestManager::Content seeds(int rarity, int amount) { return {rarity, ChestManager::SEED, amount, {}, false}; }
ChestManager::Content plant(int rarity, std::string_view name) {
    return {rarity, ChestManager::PLANT, 0, std::string(name), false};
}

}  // namespace

ChestManager& ChestManager::instance() {
    static ChestManager manager;
    return manager;
}

std::array<double, ChestManager::RARITIES> ChestManager::rarityWeights(double distance, int level,
                                                                      bool skyTemple) {
    // Bounded: far into a run the raw weights outgrow 100, and past 11 to 19 km
    // the plain weight (100 − silver − golden) would come back and take over.
    const double golden = std::clamp(distance / (GOLDEN_METRES - GOLDEN_PER_LEVEL * level), 0.0, ALL);
    // At 850 metres and level 5, golden is 850 / 170 = 5, silver 850 / 60 × 0.95 = about 13.5, and
    // plain keeps the other 81.5.
    const double silverRaw = distance / (SILVER_METRES - SILVER_PER_LEVEL * level) * (ALL - golden) / ALL;
    const double silver = std::clamp(silverRaw, 0.0, ALL - golden);
    return {ALL - silver - golden, silver, golden, skyTemple ? LEGENDARY_WEIGHT : 0};
}

// Takes the old egg and burst off the display first, so a second call leaves no stale pictures
// behind.
void ChestManager::init() {
    Root::removeChildSafe(_egg);
    Root::removeChildSafe(_burst);
    const AssetLibrary& library = AssetLibrary::instance();
    for (int r = 0; r < RARITIES; ++r) {
        _pictures[r].reset();
        auto clip = library.createAs<MovieClip>("ChestAsset");
        if (!clip) continue;
        // Frames count from 1 and rarities from 0: plain is frame 1, legendary frame 4.
        clip->gotoAndStop(r + 1);
        clip->setScaleX(EGG_SCALE * Root::SCALE);
        clip->setScaleY(EGG_SCALE * Root::SCALE);
        _pictures[r] = Root::convertToBmp(clip, false)->bitmapData();
    }
    _egg = std::make_shared<Bitmap>(_pictures[PLAIN], true);
    _egg->disableMouse();
    Root::addChild(_egg);

    Sequence::Frames frames;
    if (auto clip = library.createAs<MovieClip>("ChestExplosionAsset"))
        frames = Root::createBmpSequence(clip, BURST_WIDTH, BURST_HEIGHT);
    _burst = std::make_shared<Sequence>(std::move(frames), 1);
    _burst->disableMouse();
    Root::addChild(_burst);

    // The box is sized from the plain picture and keeps that size for the other rarities; showAt()
    // changes the picture alone.
    const double w = _egg->bitmapData() ? _egg->bitmapData()->width() : 0;
    const double h = _egg->bitmapData() ? _egg->bitmapData()->height() : 0;
    _cObject = CollisionManager::instance().create(w, h);
    _cObject->data = this;
    _list.clear();
    _list.reserve(64);
    hide();
    // No countdown is drawn here; reset() does that before a run.
    _state = WAIT;
}

void ChestManager::reset() {
    hide();
    if (_burst) _burst->stop();
    _state = WAIT;
    // Emptied before initNext(), which reads its length: the first wait is back to 9 to 13 s.
    _list.clear();
    initNext();
}

void ChestManager::initNext() {
    // With two eggs in the list this is 6, so the wait is 15 s plus up to 7 s more, held in
    // milliseconds.
    const double e = WAIT_PER_EGG * static_cast<double>(_list.size());
    _countdown = (FIRST_WAIT + e + MathUtils::random() * (WAIT_SPREAD + e / 2)) * 1000;
    // The box leaves the pass until move() brings a new egg near the hero. It does not exist yet
    // when reset() comes before init().
    if (_cObject) _cObject->setActive(false);
}

void ChestManager::hide() {
    _x = _y = PARKED;
    if (!_egg) return;
    _egg->setVisible(false);
    _egg->setX(PARKED);
    _egg->setY(PARKED);
}

void ChestManager::update() {
    if (!_egg) return;
    if (_state == WAIT) wait();
    else move();
}

void ChestManager::wait() {
    // The countdown stands still during the tutorial, whose egg comes from putTutorialEgg()
    // instead.
    if (!Tutorial::hasEnded()) return;
    _countdown -= Root::TIMELAP;
    const Hero& hero = Hero::instance();
    // While the hero is dead the countdown runs on below 0, but no egg appears.
    if (_countdown >= 0 || hero.isDead()) return;
    showAt(chooseRarity(), hero.x() + Root::WIDTH, hero.y());
}

int ChestManager::chooseRarity() const {
    const bool sky = RockManager::instance().biom() == EBiom::SKY_TEMPLE;
    const std::array<double, RARITIES> weights = rarityWeights(RunParam::distance, Player::level, sky);
    // The draw is used up weight by weight. With weights 81.5, 13.5 and 5, a draw of 90 leaves 8.5
    // after plain and goes below 0 on silver. In the sky temple a draw of 200 is still 100 after
    // golden, so it is legendary.
    double r = MathUtils::random() * (sky ? ALL + LEGENDARY_WEIGHT : ALL);
    for (int rarity = 0; rarity < RARITIES; ++rarity) {
        r -= weights[rarity];
        if (r <= 0) return rarity;
    }
    // Reached when rounding leaves a sliver above 0 after the last weight.
    return PLAIN;
}

// Sets the world place and the state only; the picture stays at its parked screen place until the
// next move(). The content is not drawn before the catch.
void ChestManager::showAt(int rarity, double x, double y) {
    _rarity = rarity;
    _x = x;
    _y = y;
    _egg->setBitmapData(_pictures[rarity]);
    _egg->setVisible(true);
    _state = MOVE;
}

void ChestManager::move() {
    // The box gets the place from before this tick's step, together with the speed that carries it
    // on.
    _cObject->x = _x;
    _cObject->y = _y;
    _cObject->speed = {RunParam::speed * EGG_SPEED, 0};
    _x += Root::TIMELAP_SCALE * RunParam::speed * EGG_SPEED;
    const GameCamera& camera = GameCamera::instance();
    const double sx = _x - camera.x();
    _egg->setX(sx);
    _egg->setY(_y - camera.y());
    if (sx < Root::WIDTH * HERO_AT_WIDTH + REACH_RIGHT_OF_HERO * Root::SCALE) _cObject->setActive(true);
    if (sx < -_egg->width()) {
        // Missed: it does not count towards the next wait.
        hide();
        initNext();
        _state = WAIT;
    }
}

void ChestManager::collide(Object& other) {
    // Visibility stands for an egg being out: hide() below clears it, so a second touch in the
    // same pass gives nothing.
    if (&other != &Hero::instance() || !_egg->visible()) return;
    SoundManager::instance().playFX(ESound::CHEST, SOUND_CHANNEL);
    Content content = drawContent(_rarity);
    MissionManager& missions = MissionManager::instance();
    // Plain eggs have no mission of their own, only the general one for chests below.
    if (_rarity != PLAIN) missions.update(RARE[_rarity].mission);
    missions.updateType("collide", "chest");

    const Bitmap& egg = *_egg;
    // Centred on the egg, and done before hide() sends the egg to its parked place.
    _burst->setX(egg.x() + (egg.width() - BURST_WIDTH * Root::SCALE) / 2);
    _burst->setY(egg.y() + (egg.height() - BURST_HEIGHT * Root::SCALE) / 2);
    _burst->start();
    hide();
    _state = WAIT;
    // The next wait is drawn before this egg is counted.
    initNext();
    _list.push_back(std::move(content));
    ++RunStats::current.eggs;
}

ChestManager::Content ChestManager::drawContent(int rarity) const {
    if (rarity == PLAIN) {
        // The cast gives 0 or 1, so half the plain eggs are cubes at once and the other half try
        // for a plant first.
        if (static_cast<int>(MathUtils::random() * 2) == 0) return cubes(PLAIN, PLAIN_CUBES);
        return plantOrCubes(PLAIN, PLAIN_CUBES);
    }
    const RareContent& rare = RARE[rarity];
    switch (MathUtils::getRandInList(CONTENT_WEIGHTS)) {
    case 0: return cubes(rarity, rare.cubes);
    case 1: return seeds(rarity, rare.seeds);
    default:
        if (rarity == LEGENDARY) return plant(rarity, LEGENDARY_PLANT);
        return plantOrCubes(rarity, rare.cubesForPlant);
    }
}

ChestManager::Content ChestManager::plantOrCubes(int rarity, int amount) const {
    const std::string_view name = Upgrades::findPlant(rarity);
    // The found flag is set by openAll(), after the catch, so a plant caught earlier in this run
    // still looks unfound; inList() covers that gap. A second silver egg drawing the same plant
    // gives 150 cubes instead.
    if (!name.empty() && !found(name) && !inList(name)) return plant(rarity, name);
    return cubes(rarity, amount);
}

bool ChestManager::inList(std::string_view name) const {
    return std::any_of(_list.begin(), _list.end(),
                       [&](const Content& c) { return c.type == PLANT && c.plant == name; });
}

void ChestManager::openAll() {
    for (Content& content : _list) {
        // Contents already open are passed over, so calling this again pays nothing twice.
        if (content.open) continue;
        content.open = true;
        if (content.type == COIN) {
            Player::coins += content.value;
        } else if (content.type == SEED) {
            // Seeds are added to the player's stock at once; a plant, below, only has its shop
            // entry marked, and a name the shop lacks changes nothing.
            Player::seed += content.value;
        } else if (ShopItem* item = ShopInfo::DATA.item(content.plant)) {
            item->found = true;
        }
    }
}

ChestManager::Content ChestManager::getVideoEgg() {
    switch (MathUtils::getRandInList(VIDEO_WEIGHTS)) {
    case 1: return seeds(SILVER, VIDEO_SEEDS);
    case 2:
        // Once the plant is found its share of 5 falls through to the cubes, making them 75 in
        // 100.
        if (!found(VIDEO_PLANT)) return plant(SILVER, VIDEO_PLANT);
        [[fallthrough]];
    default: return cubes(SILVER, VIDEO_CUBES);
    }
}

void ChestManager::showEgg() const {
    const double s = Root::SCALE;
    // The hole is 5 design units wider than the egg on each side and 10 taller at the top, ending
    // level with its bottom. It follows the picture's screen place, so move() must have placed the
    // egg first.
    Root::showBlackScreenWithHole(_egg->x() - HOLE_LEFT * s, _egg->y() - HOLE_TOP * s,
                                  _egg->width() + HOLE_GROW * s, _egg->height() + HOLE_GROW * s);
}

void ChestManager::putTutorialEgg() {
    const Hero& hero = Hero::instance();
    // Goes straight to the moving state, past the countdown and the tutorial check in wait().
    // Heights grow downwards, so the egg flies 100 design units above the hero.
    showAt(PLAIN, hero.x() + Root::WIDTH, hero.y() - TUTORIAL_EGG_ABOVE * Root::SCALE);
}

}  // namespace tivela
