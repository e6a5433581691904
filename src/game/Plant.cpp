#include "game/Plant.hpp"

#include <algorithm>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "game/managers/RockManager.hpp"
#include "models/ShopInfo.hpp"
#include "platform/Platform.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Pool.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

// The shop's plant pictures ("grass" is drawn by the rocks' own grass clips).
const AssetRegistry::Declaration plantArt[] = {
    {"Plant0Asset"},       {"Plant1Asset"},       {"Plant2Asset"},       {"Plant3Asset"}, {"Plant4Asset"},
    {"Plant5Asset"},       {"Plant6Asset"},       {"Plant7Asset"},       {"Plant8Asset"}, {"Plant9Asset"},
    {"BottomPlant0Asset"}, {"BottomPlant1Asset"}, {"BottomPlant2Asset"}, {"Tree0Asset"},  {"Tree1Asset"},
    {"Tree2Asset"},        {"Tree3Asset"},        {"Tree4Asset"},        {"Tree5Asset"},  {"ShieldPlantAsset"},
    {"SurfPlantAsset"},    {"MagnetPlantAsset"},
};

constexpr std::string_view GRASS = "grass";
constexpr std::string_view UNTURNED = "elaguis";  // the one hanging plant that hangs straight

// Along a rock, design units unless said otherwise.
constexpr int MAX_STEPS = 20;
constexpr double DENSEST = 1.05;  // the step is up to (this − percentage) of the rock's width
constexpr double HANGING_INSET = 20;  // hanging plants keep this far from both ends
constexpr double HANG_BELOW = 1 / 2.5, HANG_SPREAD = 1 / 4.0;  // of the rock's height
constexpr double HANG_TILT = 10;  // degrees
constexpr double PARKED = -100;

// Over a background layer, in the layer's units.
constexpr double BG_STEP = 150, BG_MIN_STEP = 100;
constexpr double BG_ROW = 20, BG_MIN_ROW = 20;
constexpr double BG_SCALE_ADD = 0.25;
constexpr double BG_ALPHA = 0.9;
constexpr double BG_TILT = 10;  // degrees either way

// The tutorial's plant and its highlight.
constexpr double TUTORIAL_AHEAD = 3600, TUTORIAL_BELOW = 126;
constexpr double HOLE_LEFT = 10, HOLE_TOP = 5, HOLE_GROW = 10;

bool isHanging(std::string_view name) {
    return std::find(Plant::SUB.begin(), Plant::SUB.end(), name) != Plant::SUB.end();
}

// What the class keeps for all plants.
struct Garden {
    std::vector<Plant::Entry> entries;  // built once; the lists point into it
    std::vector<const Plant::Entry*> renderList;
    std::vector<const Plant::Entry*> hangingList;
    std::vector<std::shared_ptr<Plant>> all;
    Pool<Plant> pool;
    double percent = 0;
    int levelTotal = 0;
    int hangingTotal = 0;
    int o2Max = 0;
    Plant* tutorial = nullptr;
};

Garden& garden() {
    static Garden g;
    return g;
}

// A weighted draw: `r` is taken off the weights in order, and from the first
// entry that brings it to 0 or below the first usable entry is sought,
// cyclically over the whole list. None when the weights never reach `r` or
// nothing is usable (the walk would meet the same entries again).
template <class Usable>
const Plant::Entry* drawEntry(const std::vector<const Plant::Entry*>& list, double r, Usable usable) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        r -= list[i]->percent;
        if (r > 0) continue;
        for (std::size_t k = 0; k < n; ++k) {
            const Plant::Entry* candidate = list[(i + k) % n];
            if (usable(*candidate)) return candidate;
        }
        return nullptr;
    }
    return nullptr;
}

Plant* place(double x, double y, const Plant::Entry& entry, bool mirrored = false) {
    const std::shared_ptr<Plant> plant = garden().pool.pop();
    if (!plant) return nullptr;
    plant->init(x, y, entry, mirrored);
    return plant.get();
}

// Forgets the plants of an earlier start-up (a new game in the same process).
void clear() {
    Garden& g = garden();
    for (const auto& plant : g.all) {
        plant->erase();
        if (plant->parent()) plant->parent()->removeChild(plant.get());
    }
    g = Garden{};
}

}  // namespace

void Plant::init() {
    clear();
    Garden& g = garden();
    const AssetLibrary& library = AssetLibrary::instance();
    g.entries.reserve(ShopInfo::PLANT.size());
    for (const ShopInfo::Art& art : ShopInfo::PLANT) {
        if (art.key == GRASS || !library.has(art.className)) continue;
        const Root::OptimumBmp drawing = Root::drawOptimum(library.create(art.className));
        Entry entry;
        entry.name = art.key;
        entry.bmp = drawing.bmp;
        entry.scaleX = drawing.scaleX;
        entry.scaleY = drawing.scaleY;
        entry.offsetY = drawing.offsetY;
        entry.width = drawing.bmp->width() * drawing.scaleX;
        entry.height = drawing.bmp->height() * drawing.scaleY;
        entry.hanging = isHanging(art.key);
        g.entries.push_back(entry);
    }
    for (const Entry& entry : g.entries) {
        g.renderList.push_back(&entry);
        if (entry.hanging) g.hangingList.push_back(&entry);
    }
    calculPercent();
}

void Plant::createPlants() {
    Garden& g = garden();
    g.all.reserve(g.all.size() + POOL_SIZE);
    std::size_t next = g.all.size();
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        auto plant = std::make_shared<Plant>();
        Root::addChild(plant);
        g.all.push_back(std::move(plant));
    }
    g.pool.add(POOL_SIZE, [&] { return g.all[next++]; });
}

void Plant::calculPercent() {
    Garden& g = garden();
    for (Entry& entry : g.entries) {
        const ShopItem* item = ShopInfo::DATA.item(entry.name);
        entry.percent = item ? item->level.value_or(0) : 0;
    }
    int o2 = 0;
    g.o2Max = 0;
    g.levelTotal = 0;
    for (const ShopInfo::Art& art : ShopInfo::PLANT) {
        const ShopItem* item = ShopInfo::DATA.item(art.key);
        if (!item) continue;
        const int level = item->level.value_or(0);
        o2 += level * item->o2.value_or(0);
        g.o2Max += item->levelMax.value_or(0) * item->o2.value_or(0);
        g.levelTotal += level;
    }
    g.hangingTotal = 0;
    for (const Entry* entry : g.hangingList) g.hangingTotal += entry->percent;
    g.percent = g.o2Max > 0 ? static_cast<double>(o2) / g.o2Max : 0;
    resetAll();
}

double Plant::percent() { return garden().percent; }

void Plant::addPlants(double x, double y, double width, double height) {
    Garden& g = garden();
    const double s = Root::SCALE;
    const double step = width * (DENSEST - g.percent);
    int o = 0;
    const Entry* previous = nullptr;
    for (int i = 0; i < MAX_STEPS && g.pool.length() > 0; ++i) {
        o += static_cast<int>(MathUtils::random() * step);
        if (o > width) return;
        const bool fromHanging = MathUtils::random() < 0.5;
        const double r = MathUtils::random() * (fromHanging ? g.hangingTotal : g.levelTotal);
        const Entry* entry = drawEntry(fromHanging ? g.hangingList : g.renderList, r, [&](const Entry& e) {
            return e.width <= width - o && e.percent > 0 && &e != previous;
        });
        if (!entry) continue;
        if (!entry->hanging) {
            place(x + o, y, *entry);
            previous = entry;
            o += static_cast<int>(entry->width);
            continue;
        }
        // Hanging plants side by side on one stretch of the face; they take no room on the top line.
        const double px = x + o + (previous && previous->hanging ? previous->width : 0);
        if (px + entry->width > x + width || o < HANGING_INSET * s || o > width - HANGING_INSET * s) continue;
        // Only a plant that grows is the previous one: no plant follows itself.
        previous = entry;
        const double py = y + height * HANG_BELOW + MathUtils::random() * height * HANG_SPREAD;
        Plant* plant = place(px, py, *entry, px > x + width / 2);
        if (plant && entry->name != UNTURNED) plant->setRotation(MathUtils::random() * HANG_TILT);
    }
}

void Plant::addPlantToBg(DisplayObjectContainer& clip, double scale,
                         std::span<const std::string_view> excludes) {
    Garden& g = garden();
    const auto usable = [&](const Entry& e) {
        return e.percent > 0 && std::find(excludes.begin(), excludes.end(), e.name) == excludes.end();
    };
    // Nothing usable stays so for the whole layer: without this the cursor of
    // a full-grown planet, which moves only by the pictures, would never move.
    const auto usableEntry = [&](const Entry* e) { return usable(*e); };
    if (std::none_of(g.renderList.begin(), g.renderList.end(), usableEntry)) return;

    const std::shared_ptr<DisplayObject> holder = clip.getChildByName("holder");
    Rectangle area;
    int index = clip.numChildren();
    if (holder) {
        area = {holder->x(), holder->y(), holder->width(), holder->height()};
        index = clip.getChildIndex(holder);
        clip.removeChild(holder);
    } else {
        const Rectangle bounds = clip.getBounds(&clip);
        area = {0, 0, bounds.width, bounds.height};
    }

    const double bare = 1 - g.percent;
    const double spread = scale + BG_SCALE_ADD;
    double cx = area.x;
    double cy = area.y;
    const Entry* previous = nullptr;
    const auto addPicture = [&](const Entry& entry, double px, double py, double rotation) {
        auto picture = std::make_shared<Bitmap>(entry.bmp, true);
        picture->setScaleX(entry.scaleX * scale);
        picture->setScaleY(entry.scaleY * scale);
        picture->setAlpha(BG_ALPHA);
        picture->setX(px);
        picture->setY(py);
        picture->setRotation(rotation);
        clip.addChildAt(std::move(picture), index++);
    };
    while (true) {
        cx += (bare * BG_STEP * MathUtils::random() + BG_MIN_STEP * bare) * spread;
        if (cx > area.right()) {
            cy += (bare * BG_ROW + BG_MIN_ROW) * spread;
            cx = area.x;
        }
        if (cy > area.bottom()) return;
        const Entry* entry = drawEntry(g.renderList, MathUtils::random() * g.levelTotal, usable);
        if (!entry) continue;
        double py = cy;
        if (previous && previous->height > entry->height) py += (previous->height - entry->height) * scale;
        if (holder) py -= entry->height * scale;
        py = std::max(py, 0.0);
        const double rotation = holder ? 0 : MathUtils::random() * 2 * BG_TILT - BG_TILT;
        addPicture(*entry, cx, py, rotation);
        // The layer tiles: what sticks out on the right shows again on the left.
        if (cx + entry->width * scale > area.right()) addPicture(*entry, cx - area.width, py, rotation);
        cx += entry->width * scale;
        previous = entry;
    }
}

void Plant::updateAll() {
    Garden& g = garden();
    const std::vector<std::shared_ptr<Plant>>& live = g.pool.buffer();
    for (std::size_t i = live.size(); i-- > 0;) {
        if (!live[i]->update()) g.pool.push(live[i]);
    }
}

void Plant::resetAll() { garden().pool.reset(); }

// The rescue clears every rock in reach, which with the camera at its lowest
// is all of them; plants do not know their rocks, so all of them go too. The
// rescue's own rocks get theirs right after.
void Plant::resetForRescue() { resetAll(); }

void Plant::putTutoPlant(double courseStart) {
    const Entry* galish = entry(TUTORIAL_PLANT);
    if (!galish) return;
    const double s = Root::SCALE;
    garden().tutorial =
        place(courseStart + TUTORIAL_AHEAD * s, RockManager::BASE_Y + TUTORIAL_BELOW * s, *galish);
}

void Plant::highlight() {
    const Plant* plant = garden().tutorial;
    if (!plant) return;
    const double s = Root::SCALE;
    Root::showBlackScreenWithHole(plant->x() - HOLE_LEFT * s, plant->y() - HOLE_TOP * s,
                                  plant->_width + HOLE_GROW * s, plant->_height + HOLE_GROW * s);
}

const std::vector<const Plant::Entry*>& Plant::renderList() { return garden().renderList; }
const std::vector<const Plant::Entry*>& Plant::hangingList() { return garden().hangingList; }

const Plant::Entry* Plant::entry(std::string_view name) {
    for (const Entry& e : garden().entries)
        if (e.name == name) return &e;
    return nullptr;
}

int Plant::levelTotal() { return garden().levelTotal; }
int Plant::hangingTotal() { return garden().hangingTotal; }
int Plant::o2Max() { return garden().o2Max; }
const std::vector<std::shared_ptr<Plant>>& Plant::plants() { return garden().pool.buffer(); }
std::size_t Plant::freeCount() { return garden().pool.length(); }
const Plant* Plant::tutorialPlant() { return garden().tutorial; }

Plant::Plant() : Bitmap(nullptr, true) {
    disableMouse();
    erase();
}

void Plant::init(double x, double y, const Entry& entry, bool mirrored) {
    _entry = &entry;
    _x = x;
    _y = y - FOOT * Root::SCALE + entry.offsetY;
    setBitmapData(entry.bmp);
    setScaleX(entry.scaleX);
    setScaleY(entry.scaleY);
    setRotation(0);
    _width = entry.width;
    _height = entry.height;
    _mirroredWidth = 0;
    if (mirrored) {
        _x += _width;
        setScaleX(-entry.scaleX);
        _mirroredWidth = _width;
        _width = 0;
    }
    _onScreen = false;
    setVisible(false);
}

bool Plant::update() {
    const GameCamera& camera = GameCamera::instance();
    const int sx = static_cast<int>(_x - camera.x());
    const int sy = static_cast<int>(_y - camera.y());
    if (sx < -_width) {
        erase();
        return false;
    }
    const bool on =
        sy + _height > 0 && sy < static_cast<int>(Root::HEIGHT) && sx - _mirroredWidth < Root::WIDTH;
    if (on != _onScreen) {
        _onScreen = on;
        setVisible(on);
    }
    if (on) {
        setX(sx);
        setY(sy);
    }
    return true;
}

void Plant::erase() {
    setVisible(false);
    setX(PARKED);
    setY(PARKED);
    setBitmapData(nullptr);
    _entry = nullptr;
    _onScreen = false;
    Garden& g = garden();
    if (g.tutorial == this) g.tutorial = nullptr;
}

}  // namespace tivela
