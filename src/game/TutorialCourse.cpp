/*
 * Turns the tutorial layout into three lists sorted by x (things to put in the world, trigger
 * zones, waypoints) and plays them back as the hero advances. `init` builds the lists, `reset`
 * rewinds them for a run that starts at `_dist`, and `update` fires a zone, moves the texts and
 * releases the next element. Cubes and rocks go back to the caller of `update`; texts are shown
 * and faded here. `init` leaves the cursor `_index` as it was, so `reset` must follow it.
 */
#include "game/TutorialCourse.hpp"

#include <algorithm>

#include "display/TextField.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Plant.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/NoomManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/RunParam.hpp"
#include "tools/Ease.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr std::string_view COIN_MARKER = "TutoCoin";
constexpr std::string_view ZONE_MARKER = "TutorialPoint";
constexpr std::string_view NOOM_MARKER = "NoomPoint";

// A zone's callbacks; any other (or "none") shows the zone's hint.
struct ZoneCallback {
    std::string_view name;
    void (*call)();
};
void putOneEgg() { ChestManager::instance().putTutorialEgg(); }
void putOneBenny() { Benny::instance().show(); }
void putOnePlant() { Plant::putTutoPlant(TutorialCourse::dist()); }
constexpr ZoneCallback CALLBACKS[] = {
    {"putOneEgg", &putOneEgg},
    {"putOneBenny", &putOneBenny},
    {"putOnePlant", &putOnePlant},
};

bool flag(const MovieClip& marker, std::string_view key) {
    const std::string* value = marker.instanceProperty(key);
    return value && (*value == "1" || *value == "true");
}

// The position in `ROCK_LIST` becomes `Element::num`; -1 makes `init` drop the child.
int rockKind(std::string_view className) {
    const auto& kinds = RockManager::ROCK_LIST;
    const auto found = std::find(kinds.begin(), kinds.end(), className);
    return found == kinds.end() ? -1 : static_cast<int>(found - kinds.begin());
}

}  // namespace

void TutorialCourse::init(const std::shared_ptr<MovieClip>& layout) {
    _elements.clear();
    _zones.clear();
    _points.clear();
    _usedPoints.clear();
    clear();
    if (!layout) return;
    const double s = Root::SCALE;
    std::vector<std::shared_ptr<DisplayObject>> children(layout->children().begin(), layout->children().end());
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const std::shared_ptr<DisplayObject>& c = *child;
        const double x = c->x(), y = c->y();
        if (std::dynamic_pointer_cast<TextField>(c)) {
            _elements.push_back({Element::Type::TEXT, Root::convertToBmp(c), x * s, y * s, 0});
            continue;
        }
        const auto* marker = dynamic_cast<const MovieClip*>(c.get());
        if (!marker) continue;
        const std::string& kind = marker->className();
        if (kind == COIN_MARKER) {
            _elements.push_back({Element::Type::COIN, nullptr, x * s, y * s, 0});
        } else if (kind == ZONE_MARKER) {
            const std::string* callback = marker->instanceProperty("callback");
            // Zones stay in design units, unlike elements and waypoints, so `fireZone` applies the
            // scale. At a scale of 0.5 a rock at 2000 is stored as 1000, a zone at 2000 as 2000.
            _zones.push_back({x, y, marker->name(), flag(*marker, "noom"), flag(*marker, "no-ok"),
                              flag(*marker, "top"), callback ? *callback : std::string(), true});
        } else if (kind == NOOM_MARKER) {
            _points.push_back({x * s, y * s + RockManager::BASE_Y});
        } else if (const int num = rockKind(kind); num >= 0) {
            _elements.push_back({Element::Type::ROCK, nullptr, x * s, y * s, num});
        }
    }
    const auto byX = [](const auto& a, const auto& b) { return a.x < b.x; };
    // Stable, so entries with the same x keep the order of the loop above. `update` and
    // `getNextNoomPoint` read front to back and rely on this sort.
    std::stable_sort(_elements.begin(), _elements.end(), byX);
    std::stable_sort(_zones.begin(), _zones.end(), byX);
    std::stable_sort(_points.begin(), _points.end(), byX);
    Root::deleteObject(layout);
}

void TutorialCourse::reset(int dist) {
    _dist = dist;
    _index = Tutorial::activated() ? 0 : _elements.size();
    for (Zone& zone : _zones) zone.enabled = true;
    // Points were used from the front, so putting them back in front restores the sort: with A and
    // B used and C left, the list is A, B, C again.
    _points.insert(_points.begin(), _usedPoints.begin(), _usedPoints.end());
    _usedPoints.clear();
}

void TutorialCourse::skip() {
    _index = _elements.size();
    for (Zone& zone : _zones) zone.enabled = false;
}

// Releases at most one element per call. Null also comes back when a text was released, so it does
// not mean the end of the course: `hasEnded` tells that. The pointer leads into `_elements` and
// holds until the next `init`.
const TutorialCourse::Element* TutorialCourse::update() {
    if (!Tutorial::activated()) return nullptr;
    fireZone();
    moveTexts();
    if (_index >= _elements.size()) return nullptr;
    const Element& next = _elements[_index];
    // With a screen width of 800, the camera at 1000 and `_dist` 0, an element is released once
    // its x is below 2600.
    if (_dist + next.x >= GameCamera::instance().x() + RELEASE_AHEAD * Root::WIDTH) return nullptr;
    ++_index;
    if (next.type != Element::Type::TEXT) return &next;
    // The same bitmap serves run after run, and an earlier fade may have left it at alpha 0.
    next.bitmap->setAlpha(1);
    _texts.push_back({next.bitmap, next.x, next.y, false});
    Root::addChild(next.bitmap);
    return nullptr;
}

// Once the hero has reached its start: a long tick or a fast swing may carry him past a narrow window.
void TutorialCourse::fireZone() {
    const double heroX = Hero::instance().x();
    for (Zone& zone : _zones) {
        if (!zone.enabled || heroX < _dist + zone.x * Root::SCALE) continue;
        // Cleared first, so the zone fires once until `reset`. Returning after one zone leaves
        // others already passed to the next calls, in order of x.
        zone.enabled = false;
        runZone(zone);
        return;
    }
}

void TutorialCourse::runZone(const Zone& zone) {
    for (const ZoneCallback& c : CALLBACKS) {
        if (zone.callback == c.name) {
            c.call();
            return;
        }
    }
    const bool shown = Tutorial::showHint(zone.id, false, zone.top, zone.noOK, zone.noom);
    if (!shown && Tutorial::isValid("trust")) NoomManager::nextPoint();
}

void TutorialCourse::moveTexts() {
    const GameCamera& camera = GameCamera::instance();
    const double heroX = Hero::instance().x();
    for (ShownText& text : _texts) {
        text.bitmap->setX(_dist + text.x - camera.x());
        text.bitmap->setY(RockManager::BASE_Y + text.y - camera.y());
        if (text.fading || heroX <= _dist + text.x) continue;
        // Keeps later ticks from starting a second fade; the text still follows the camera while
        // it fades.
        text.fading = true;
        Tween::to(text.bitmap, TEXT_FADE_SECONDS,
                  TweenVars().set("alpha", 0.0).ease(Ease::linear).onComplete(
                      Callback::of<&TutorialCourse::removeText>(), {text.bitmap}));
    }
}

void TutorialCourse::removeText(const std::shared_ptr<Bitmap>& bitmap) {
    Root::removeChildSafe(bitmap);
    std::erase_if(_texts, [&bitmap](const ShownText& t) { return t.bitmap == bitmap; });
}

bool TutorialCourse::hasEnded() { return _index >= _elements.size() || !Tutorial::activated(); }

// True while exactly one element is left to release. The check for an empty list keeps the
// unsigned `size() - 1` from wrapping.
bool TutorialCourse::willEnd() { return !_elements.empty() && _index == _elements.size() - 1; }

void TutorialCourse::clear() {
    for (const ShownText& text : _texts) {
        // A tween left running would end in `removeText`, which could take the bitmap off after a
        // later run has shown it again.
        Tween::killTweensOf(text.bitmap);
        Root::removeChildSafe(text.bitmap);
    }
    _texts.clear();
}

Point TutorialCourse::getNextNoomPoint() {
    if (_points.empty()) return {};
    const Point p = _points.front();
    _points.erase(_points.begin());
    _usedPoints.push_back(p);
    // Waypoints are stored from the course start, so the run's start is added on the way out; y
    // already includes the ground line.
    return {p.x + _dist, p.y};
}

bool TutorialCourse::hasNextPoint() { return !_points.empty(); }

}  // namespace tivela
