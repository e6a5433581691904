/*
 * Lays the rocks of a run ahead of the hero in three lanes and takes them back when they are done.
 * `init` draws each kind once and makes its rocks in advance; placing one borrows it from its
 * kind's free list and puts it in `_rockList`, oldest first. `_dist` holds, per lane, the world x
 * where the next rock may start: `initMenu` sets it behind the opening ground, the tutorial course
 * carries it along, and `createRock` then moves it on by a rock and a gap. The biome picks the
 * lanes' heights and free lists, and a recurring dangerous stretch closes the outer lanes in on
 * the middle one. `scaleBound` has to come before `init`, and `initMenu` before the first `update`
 * of a run.
 */
#include "game/managers/RockManager.hpp"

#include <algorithm>
#include <cmath>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/MovieClip.hpp"
#include "enums/EBiom.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Plant.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "game/animals/Animal.hpp"
#include "game/managers/CoinManager.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Recorded.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

// Normal rocks show the planet's grass level on their `grass` clip, one frame a level.
const AssetRegistry::Declaration rockArt[] = {
    {"Rock0copy", {"grass"}, {{"grass", 6, {}}}}, {"Rock1copy", {"grass"}, {{"grass", 6, {}}}},
    {"Rock2copy", {"grass"}, {{"grass", 6, {}}}}, {"Rock3copy", {"grass"}, {{"grass", 6, {}}}},
    {"Rock4", {"grass"}, {{"grass", 6, {}}}},     {"Rock5", {"grass"}, {{"grass", 6, {}}}},
    {"CloudRock0Asset"}, {"CloudRock1Asset"}, {"CloudRock2Asset"}, {"CloudRock3Asset"},
};
const AssetRegistry::Declaration warningArt{"WarningAsset"};

// The lanes' top-line ranges, design units: normal, then the sky temple.
struct ZoneRange {
    int up;
    int down;
    bool sky;  // draws from the cloud kinds
};
constexpr std::array<ZoneRange, RockManager::ZONES> NORMAL_ZONES{{{0, 900, false}, {1100, 1900, false},
                                                                  {2000, 2750, false}}};
// The first lane is the same as in the normal table, so ordinary rocks still come there during a
// temple. y grows downwards, so the negative ranges lie above the normal lanes.
constexpr std::array<ZoneRange, RockManager::ZONES> SKY_ZONES{{{0, 900, false}, {-2400, -1500, true},
                                                               {-3400, -2500, true}}};

constexpr int KIND_DRAWS = 10;  // tries at a kind with a free rock before giving up for the tick
constexpr double WILD_BAND = 0.5;  // of the screen height: the band of a rock past the threshold
constexpr double FLOATING_BELOW = 200;  // top lines higher than this (pixels) float: kinds 4 and 5
constexpr int FIRST_FLOATING = 4;
constexpr double FULL_REACH_METRES = 12000;  // the reach grows by a screen width over this
constexpr double MAX_REACH = 1.5;  // screen widths
constexpr double LANES_OPEN_AT = 2;  // screen widths of the lower lane before the others start
constexpr double TUTORIAL_SLOWDOWN = 3;  // design units off the run speed while the tutorial applies
constexpr int SECOND_ROW_FROM = 800;  // metres: past this a wide gap in any lane gets a row of its own

constexpr int SQUEEZE_MS = 6000;  // the outer lanes close in on the middle one over this
constexpr int BLINK_MS = 4000;
constexpr double STRETCH_SECONDS = 15, STRETCH_SPREAD = 10;
constexpr double BEFORE_STRETCH_SECONDS = 40, BEFORE_STRETCH_SPREAD = 30;
constexpr double WARNING_MARGIN = 10;  // design units from the right edge

constexpr double SKY_LEFT_BELOW = -500;  // design units: coming down past this ends the sky temple
constexpr double SKY_RETURN_BEHIND = 100;

// The opening ground.
constexpr double ANCHOR_STEP = 1.6;  // screen widths: the second floating anchor
constexpr double ANCHOR_ABOVE = 200;
constexpr double STEP_UP = 60;
constexpr double NO_TUTORIAL_GAP = 50;
constexpr double COURSE_END_GAP = 50;  // the middle lane starts a little after the course's last rock

// The rescue.
constexpr double RESCUE_CLEAR_BELOW = 500;
constexpr double RESCUE_UNDER_HERO = 100;
constexpr double RESCUE_BEHIND = 100;
constexpr double RESCUE_GAP = 100;
constexpr int RESCUE_KIND = 3;

// The grip's aim.
constexpr double AIM_LIFT = 100, AIM_LIFT_TILT = 300, AIM_AHEAD_TILT = 100;
constexpr double AIM_AHEAD = 1.0 / 8;  // of the width
constexpr double AIM_HEIGHT = 0.1;     // of the height
// Negative: a rock's middle may be up to a quarter of a screen above the top edge and still be
// gripped.
constexpr double HIGHEST_MIDDLE = -0.25;  // of the height
constexpr double ANCHOR_INSET = 10;
constexpr double MAX_ANCHOR_DISTANCE = 10000;

// A solid rock gets its plants along its top line.
void plant(const Rock& rock) {
    Plant::addPlants(rock.worldX(), rock.topLine(), rock.rockWidth(), rock.rockHeight());
}

}  // namespace

RockManager& RockManager::instance() {
    static RockManager manager;
    return manager;
}

// Works from the design value, not from `BOUND` itself, so calling it again doesn't scale twice.
// `init` reads the result for `BASE_Y`.
void RockManager::scaleBound() { BOUND = static_cast<int>(BOUND_DESIGN * Root::SCALE); }

void RockManager::init() {
    BASE_Y = 2.0 * BOUND / 3 + Root::HEIGHT * 50 / 100.0;
    // Before `_allRocks` is cleared: `_rockList` holds plain pointers to rocks which that vector
    // owns.
    destroyAll();
    for (const auto& rock : _allRocks)
        if (rock->parent()) rock->parent()->removeChild(rock.get());
    _allRocks.clear();
    _rockList.reserve((ROCK_LIST.size() + SKY_ROCK_LIST.size()) * ROCKS_PER_KIND);
    makeKinds(ROCK_LIST.data(), ROCK_LIST.size(), true, _normalRockPoolList);
    makeKinds(SKY_ROCK_LIST.data(), SKY_ROCK_LIST.size(), false, _skyRockPoolList);
    _rockPoolList = &_normalRockPoolList;
    _placed = _retired = 0;

    Root::removeChildSafe(_warning);
    _warning.reset();
    if (auto art = AssetLibrary::instance().create("WarningAsset")) {
        const Rock::Drawing drawing = Root::drawOptimum(art);
        _warning = std::make_shared<Bitmap>(drawing.bmp, true);
        _warning->setScaleX(drawing.scaleX);
        _warning->setScaleY(drawing.scaleY);
        _warning->disableMouse();
        _warning->setX(Root::WIDTH - WARNING_MARGIN * Root::SCALE - _warning->width());
        _warning->setY((Root::HEIGHT - _warning->height()) / 2);
        _warning->setAlpha(0);
    }

    // With no current biome, `changeBiom` can't take its early exit for an unchanged name, so the
    // zones are certain to be filled from the normal table.
    _biom.clear();
    changeBiom(EBiom::NORMAL);
}

Rock::Drawing RockManager::drawKind(std::string_view name, bool grass) {
    auto art = AssetLibrary::instance().createAs<MovieClip>(name);
    if (!art) return {};
    art->gotoAndStop(1);
    if (grass) {
        // Frames count from 1 and levels from 0: level 0 shows frame 1, level 5 the last of the
        // six. Art without a `grass` clip is drawn as it is.
        if (auto* clip = dynamic_cast<MovieClip*>(art->getChildByName("grass").get()))
            clip->gotoAndStop(Upgrades::getRealLevelOf("grass") + 1);
    }
    return Root::drawOptimum(art);
}

void RockManager::makeKinds(const std::string_view* names, std::size_t count, bool grass,
                            std::vector<Rock::FreeList>& lists) {
    // Sized once: every rock keeps a pointer to its kind's list.
    lists.assign(count, {});
    for (std::size_t kind = 0; kind < count; ++kind) {
        lists[kind].reserve(ROCKS_PER_KIND);
        const Rock::Drawing drawing = drawKind(names[kind], grass);
        // The kind keeps its place with an empty list, so the numbers of the kinds after it don't
        // shift; `lend` then gives null for it.
        if (!drawing.bmp) continue;  // art that is missing makes no rocks
        const bool solid = static_cast<int>(kind) < SOLID_KINDS;
        for (int i = 0; i < ROCKS_PER_KIND; ++i) {
            auto rock = std::make_shared<Rock>(drawing, static_cast<int>(kind), solid, lists[kind]);
            Root::addChild(rock);
            lists[kind].push_back(rock.get());
            _allRocks.push_back(std::move(rock));
        }
    }
}

// Leaves all lanes at x 0 and the biome as it was; `initMenu` sets both for the new run.
void RockManager::reset() {
    destroyAll();
    _dist.fill(0);
    drawDangerous();
}

// The rocks behind `index` move down by one, so a loop that destroys while it walks has to go from
// the back.
void RockManager::destroyRock(std::size_t index) {
    _rockList[index]->reset();
    _rockList.erase(_rockList.begin() + static_cast<std::ptrdiff_t>(index));
    ++_retired;
}

void RockManager::destroyAll() {
    while (!_rockList.empty()) destroyRock(_rockList.size() - 1);
}

// Draws the next dangerous stretch: 15 to 25 s long, after a wait of 40 to 70 s plus the player's
// extra. A draw of 0.5 for both gives 20000 ms and 55000 ms before that extra.
void RockManager::drawDangerous() {
    _dangerous = static_cast<int>((STRETCH_SECONDS + MathUtils::random() * STRETCH_SPREAD) * 1000);
    const double before = BEFORE_STRETCH_SECONDS + MathUtils::random() * BEFORE_STRETCH_SPREAD;
    _dangerousBegin = static_cast<int>(before * 1000);
    _dangerousBegin += Player::dangerousAdd();
    if (_warning) _warning->setAlpha(0);
}

void RockManager::setZones(bool sky) {
    const auto& table = sky ? SKY_ZONES : NORMAL_ZONES;
    for (int z = 0; z < ZONES; ++z) {
        _boundList[z].up = static_cast<int>(table[z].up * Root::SCALE);
        _boundList[z].down = static_cast<int>(table[z].down * Root::SCALE);
        // The list is chosen per lane, unlike `_rockPoolList`, which serves `placeRock` and is one
        // for the whole biome.
        _boundList[z].poolList = table[z].sky ? &_skyRockPoolList : &_normalRockPoolList;
    }
}

void RockManager::changeBiom(std::string_view name) {
    // Asking for the temple while it is on changes nothing, so its time isn't extended. Unknown
    // names are ignored.
    if (name == _biom || (name != EBiom::NORMAL && name != EBiom::SKY_TEMPLE)) return;
    _biom = name;
    const Callback back = Callback::of<&RockManager::changeBiom>(this);
    // The temple may end early, by a fall or a new run. Its pending call would otherwise cut short
    // a temple begun later.
    Tween::killTweensOf(back);
    if (name == EBiom::SKY_TEMPLE) {
        setZones(true);
        _rockPoolList = &_skyRockPoolList;
        Tween::delayedCall(SKY_TEMPLE_SECONDS, back, {EBiom::NORMAL});
        MissionManager::instance().updateType("collide", "temple", -1);
        return;
    }
    SoundManager::instance().stopSound(SKY_MUSIC_CHANNEL);
    setZones(false);
    _rockPoolList = &_normalRockPoolList;
}

// Null when all rocks of the kind are out; nothing has changed then, and the caller may try again
// later.
Rock* RockManager::lend(Rock::FreeList& list, double x, double y) {
    if (list.empty()) return nullptr;
    Rock* rock = list.back();
    list.pop_back();
    rock->init(x, y);
    _rockList.push_back(rock);
    ++_placed;
    return rock;
}

// Places a rock of the current biome at a given spot, for the opening, the course and the rescue.
// On success the lane's `_dist` becomes the rock's right end, with no gap; on failure it stays, so
// check the result before relying on it.
Rock* RockManager::placeRock(int kind, double x, double y, int zone) {
    if (kind < 0 || kind >= static_cast<int>(_rockPoolList->size())) return nullptr;
    Rock* rock = lend((*_rockPoolList)[kind], x, y);
    if (!rock) return nullptr;
    _dist[zone] = rock->worldX() + rock->rockWidth();
    if (rock->solid()) {
        plant(*rock);
        Animal::addAnimal(*rock);
    }
    return rock;
}

void RockManager::initMenu() {
    // A run can start while a sky temple of the last one is still on: the
    // opening needs the normal kinds.
    changeBiom(EBiom::NORMAL);
    const GameCamera& camera = GameCamera::instance();
    const double s = Root::SCALE;
    const Rock* first = placeRock(2, camera.x() + Root::WIDTH, BASE_Y);
    if (first) Recorded::setRockPosX(first->worldX());
    // Kept because the two floating anchors placed next also write `_dist[2]`; the ground has to
    // go on from the first rock's end, not from theirs.
    const int firstEnd = _dist[2];
    placeRock(5, camera.x() + Root::WIDTH, camera.y());
    placeRock(5, camera.x() + ANCHOR_STEP * Root::WIDTH, camera.y() - ANCHOR_ABOVE * s);
    placeRock(3, firstEnd, BASE_Y);
    placeRock(3, _dist[2], BASE_Y);
    placeRock(2, _dist[2], BASE_Y - STEP_UP * s);
    if (Player::tutorial() && Tutorial::isValid("trust")) {
        for (int kind : {3, 2, 1}) placeRock(kind, _dist[2], BASE_Y);
    }
    if (!Player::tutorial()) _dist[2] += static_cast<int>(NO_TUTORIAL_GAP * s);
    // All lanes start level where the opening ground ends, and the tutorial course counts its x
    // positions from the same point.
    _dist[0] = _dist[1] = _dist[2];
    Tutorial::reset(_dist[2]);
    if (_warning) Root::addChild(_warning);
}

void RockManager::updateRocks() {
    // From the back, as destroying a rock shifts those after it.
    for (std::size_t i = _rockList.size(); i-- > 0;) {
        if (!_rockList[i]->update()) destroyRock(i);
    }
}

void RockManager::updateMenu() { updateRocks(); }

void RockManager::update() {
    const Hero& hero = Hero::instance();
    // y grows downwards, so this is the hero dropping below 500 units above the origin before the
    // temple's time is up.
    if (_biom == EBiom::SKY_TEMPLE && hero.y() > SKY_LEFT_BELOW * Root::SCALE) {
        changeBiom(EBiom::NORMAL);
        // Both lanes ran on during the temple. Set back behind the hero, they count as too short,
        // and `createRock` starts filling them again at once.
        _dist[0] = _dist[1] = static_cast<int>(hero.x() - SKY_RETURN_BEHIND * Root::SCALE);
    }
    updateRocks();
    const Tutorial::Element* element = Tutorial::update();
    // While the course runs it places its own rocks and cubes; its last one too, handed out as it ends.
    const bool course = !Tutorial::hasEnded();
    if (course || element) placeCourseElement(element);
    if (course) return;
    // A call adds at most one rock to its lane, so a tick can bring two per lane and a lane that
    // has fallen behind catches up.
    for (int round = 0; round < 2; ++round) {
        for (int z = 0; z < ZONES; ++z) createRock(z);
    }
    // Runs on below 0 during the stretch, where its negative is the time since the stretch began;
    // the warning and the squeeze both read it so. A temple holds it still.
    if (_biom == EBiom::NORMAL) _dangerousBegin -= Root::TIMELAP;
    if (_dangerousBegin > 0) return;
    showWarning();
    _dangerous -= Root::TIMELAP;
    // Ends the stretch and draws the next one, which makes `_dangerousBegin` positive again.
    if (_dangerous < 0) drawDangerous();
}

// Called with null as well on ticks of the course that bring nothing, to keep the lanes level with
// the course's rocks. Those go into `_dist[2]`, so free placing later starts where the course
// stopped.
void RockManager::placeCourseElement(const Tutorial::Element* element) {
    if (element) {
        const double x = Tutorial::dist() + element->x, y = BASE_Y + element->y;
        if (element->type == Tutorial::Element::Type::COIN) CoinManager::instance().addOneCoin(x, y);
        else placeRock(element->num, x, y);
    }
    _dist[0] = _dist[1] = _dist[2];
    // Doesn't add up over the ticks, since the line above sets `_dist[1]` afresh each time.
    if (Tutorial::willEnd() || Tutorial::hasEnded()) _dist[1] += static_cast<int>(COURSE_END_GAP * Root::SCALE);
}

// The sign blinks once a second for the first four seconds of the stretch.
void RockManager::showWarning() {
    if (!_warning) return;
    if (_dangerousBegin <= -BLINK_MS) {
        _warning->setVisible(false);
        return;
    }
    _warning->setVisible(true);
    // One full wave a second: 1 at the start, 0 after 250 ms, 1 again after 1000 ms.
    _warning->setAlpha(std::cos(_dangerousBegin / 1000.0 * 2 * MathUtils::PI));
}

// Adds at most one rock to lane `z`, when its end is near enough. Each early return but the
// squeeze's leaves `_dist[z]` alone, so the same spot is tried again on the next call.
void RockManager::createRock(int z) {
    const Hero& hero = Hero::instance();
    const Zone& zone = _boundList[z];
    const double s = Root::SCALE;
    const int ahead = static_cast<int>(_dist[z] - hero.x());
    // One screen width at the start, growing to the limit of 1.5 at 6000 m.
    const int reach = static_cast<int>(
        std::min(Root::WIDTH * (1 + RunParam::distance / FULL_REACH_METRES), Root::WIDTH * MAX_REACH));
    if (ahead > reach) return;
    if (z < 2 && _dist[2] < LANES_OPEN_AT * Root::WIDTH) return;

    std::vector<Rock::FreeList>& lists = *zone.poolList;
    int kind = -1;
    for (int draw = 0; draw < KIND_DRAWS && kind < 0; ++draw) {
        // The further down the lane, the more kinds: 0 and 1 in the first, 0 to 2 in the second, 0
        // to 3 in the third.
        const int k = static_cast<int>(MathUtils::random() * (2 + z));
        if (k < static_cast<int>(lists.size()) && !lists[k].empty()) kind = k;
    }
    if (kind < 0) return;

    // The band of top lines: the whole lane, or past the difficulty's
    // threshold half a screen, centred in the lane.
    const int span = zone.down - zone.up;
    int band = span;
    // With a `rockRand` of 70, about three rocks in ten get this band.
    if (MathUtils::random() * 100 > Player::rockRand()) band = static_cast<int>(Root::HEIGHT * WILD_BAND);
    if (z == 2 && kind != 0) band = static_cast<int>(band * Player::rockMagnitude());
    // At scale 1 on a screen 600 high, the first lane (0 to 900) with a band of 300 gives tops
    // from 300 to 600.
    const double bandTop = zone.up + (span - band) / 2.0;
    // Kind 0 stays in the upper part of the band: with a magnitude of 1, roughly its upper half.
    // The magnitude is applied here, which is why the line for the third lane leaves kind 0 out.
    int y = kind == 0
                ? static_cast<int>(MathUtils::random() * (0.5 + Player::rockMagnitude() * band / 2) + bandTop)
                : static_cast<int>(MathUtils::random() * band + bandTop);

    if (_dangerousBegin < 0 && _dangerous > 0) {
        const int elapsed = -_dangerousBegin;
        if (elapsed > SQUEEZE_MS && z != 1) {
            // Once closed, the outer lanes get no rocks but keep pace with the middle one, so they
            // resume beside it and not far behind the hero.
            _dist[z] = _dist[1];
            return;
        }
        const double squeezed = span * (static_cast<double>(elapsed) / SQUEEZE_MS);
        // The random height gives way to a steady slope. Halfway, at 3000 ms and scale 1, the
        // first lane is at 450 and the third at 2750 - 375 = 2375.
        if (z == 0) y = static_cast<int>(zone.up + squeezed);
        if (z == 2) y = static_cast<int>(zone.down - squeezed);
    }

    int speed = static_cast<int>(RunParam::speed);
    if (hero.onSurf()) speed /= 2;
    if (Player::tutorial()) speed = static_cast<int>(speed - TUTORIAL_SLOWDOWN * s);
    // Gaps grow with the square of the speed, so half speed on the surf means a quarter of the
    // gap. At scale 1 and speed 20, the first lane's gaps run from 360 to 1560 and the third's
    // from 200 to 1080.
    speed *= speed;
    int gap = static_cast<int>(MathUtils::random() * (speed * (30 - 4 * z)) + speed * (9 - 2 * z));
    gap = static_cast<int>(gap / (10 * s));
    if (_biom == EBiom::SKY_TEMPLE) gap /= 2;

    // Replaces the kind drawn above without looking for a free rock; if there is none, `lend`
    // gives null and the lane waits.
    if (_biom == EBiom::NORMAL && y < FLOATING_BELOW)
        kind = FIRST_FLOATING + (MathUtils::random() < 0.5 ? 0 : 1);
    if (kind >= static_cast<int>(lists.size())) return;
    // A band taller than its lane starts above the lane's top; this brings such a rock back down
    // to it.
    y = std::max(y, zone.up);
    Rock* rock = lend(lists[kind], _dist[z], y);
    if (!rock) return;
    CoinManager& coins = CoinManager::instance();
    if (_biom == EBiom::SKY_TEMPLE) {
        coins.addSkyCoins(_dist[z], y, rock->rockWidth());
    } else {
        coins.addCoins(_dist[z], y, rock->rockWidth());
        // A gap wider than the screen gets a second row halfway across.
        if (gap > static_cast<int>(Root::WIDTH) && (z == 0 || RunParam::distance > SECOND_ROW_FROM))
            coins.addCoins(_dist[z] + gap / 2.0, y, rock->rockWidth());
    }
    if (_biom == EBiom::NORMAL && rock->solid()) {
        plant(*rock);
        Animal::addAnimal(*rock);
    }
    // Last, because the coins above are laid from the rock's left edge.
    _dist[z] += rock->rockWidth() + gap;
}

// Finds where the hero's grip should hold: of all rocks within the limits, the point nearest to an
// aim ahead of him. Rocks are measured by their place on the screen, so `heroX` and `heroY` must
// be screen positions too. Empty when no rock qualifies.
std::optional<Point> RockManager::getBestPoint(double heroX, double heroY) const {
    const double s = Root::SCALE;
    const double tilt = std::sin(MathUtils::degreeToRad(Hero::instance().rotation()));
    // A tilt of 30 degrees gives 100 + 150 = 250 units, one of -90 degrees gives -200. During the
    // tutorial the tilt moves the aim only sideways.
    const double lift = Tutorial::hasEnded() ? (AIM_LIFT + tilt * AIM_LIFT_TILT) * s : 0;
    const Point aim{heroX + Root::WIDTH * AIM_AHEAD + std::abs(tilt) * AIM_AHEAD_TILT * s,
                    Root::HEIGHT * AIM_HEIGHT + lift};
    std::optional<Point> best;
    double bestDistance = MAX_ANCHOR_DISTANCE * s;
    for (auto it = _rockList.rbegin(); it != _rockList.rend(); ++it) {
        const Rock& rock = **it;
        const double left = rock.x();
        const double right = left + rock.rockWidth();
        const double middle = rock.y() + rock.rockHeight() / 2.0;
        const bool behind = right < heroX;
        // The rock's underside has to be above the hero, give or take the lift.
        const bool tooLow = rock.y() + rock.rockHeight() > heroY + lift;
        if (behind || tooLow || middle < Root::HEIGHT * HIGHEST_MIDDLE) continue;
        Point candidate{0, middle};
        // The nearest x on the rock, kept 10 units inside an end. For a rock from 100 to 300 at
        // scale 1, an aim at 350 gives 290, at 200 gives 200 and at 50 gives 110.
        if (right < aim.x) candidate.x = right - ANCHOR_INSET * s;
        else if (left <= aim.x) candidate.x = aim.x;
        else candidate.x = left + ANCHOR_INSET * s;
        const double distance = MathUtils::getDistance(candidate, aim);
        // Strictly nearer, and the walk starts with the newest rock, so of two equally near the
        // one placed later wins.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void RockManager::setRescueZone() {
    const Hero& hero = Hero::instance();
    const double s = Root::SCALE;
    for (std::size_t i = _rockList.size(); i-- > 0;) {
        if (_rockList[i]->y() < hero.y() + RESCUE_CLEAR_BELOW * s) destroyRock(i);
    }
    const double top = hero.y() + RESCUE_UNDER_HERO * s;
    // Goes into the first lane, so the second rock can start 100 units after this one's end, read
    // from `_dist[0]`, and the lane's later rocks follow behind both.
    placeRock(RESCUE_KIND, hero.x() - RESCUE_BEHIND * s, top, 0);
    placeRock(RESCUE_KIND, _dist[0] + RESCUE_GAP * s, top, 0);
}

void RockManager::hideWarning() { Root::removeChildSafe(_warning); }

void RockManager::changeBitmap() {
    // First, because the loop below reaches only the rocks in the free lists; one still out in the
    // world would keep its old picture.
    reset();
    // Always the normal kinds' lists: the sky temple's are the current ones during a temple.
    for (std::size_t kind = 0; kind < ROCK_LIST.size(); ++kind) {
        const Rock::Drawing drawing = drawKind(ROCK_LIST[kind], true);
        // Art that can't be drawn leaves the kind with the picture it has.
        if (!drawing.bmp) continue;
        for (Rock* rock : _normalRockPoolList[kind]) rock->setData(drawing);
    }
}

// Counts the normal kinds only; the sky temple's free rocks are left out.
int RockManager::freeCount() const {
    int free = 0;
    for (const Rock::FreeList& list : _normalRockPoolList) free += static_cast<int>(list.size());
    return free;
}

}  // namespace tivela
