#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "display/Bitmap.hpp"
#include "display/Point.hpp"
#include "game/Rock.hpp"
#include "game/Tutorial.hpp"

namespace tivela {

// The terrain of a run: rock platforms in three horizontal lanes (zones),
// each with its own frontier, generated ahead of the hero and retired behind
// him. Their spread and gaps follow the difficulty and the run speed; every
// 40 to 70 seconds a dangerous stretch squeezes the outer lanes onto the
// middle one, and the sky temple lifts two lanes into the clouds. It also
// lays the opening ground, clears the way for a rescue and finds the grip's
// anchor point. One instance, made on first use.
class RockManager : public Object {
public:
    static constexpr int BOUND_DESIGN = 3000;
    static constexpr int ZONES = 3;
    static constexpr int ROCKS_PER_KIND = 6;
    static constexpr int SOLID_KINDS = 4;  // kinds 0 to 3 carry the hero; the others are grip anchors
    static constexpr std::array<std::string_view, 6> ROCK_LIST{"Rock0copy", "Rock1copy", "Rock2copy",
                                                               "Rock3copy", "Rock4",     "Rock5"};
    static constexpr std::array<std::string_view, 4> SKY_ROCK_LIST{"CloudRock0Asset", "CloudRock1Asset",
                                                                   "CloudRock2Asset", "CloudRock3Asset"};
    static constexpr double SKY_TEMPLE_SECONDS = 28;
    static constexpr int SKY_MUSIC_CHANNEL = 8;

    // The world's lower border (the hero is lost below it), pixels.
    static inline int BOUND = BOUND_DESIGN;
    // The ground line of the opening, the tutorial course and a run's first metres.
    static inline double BASE_Y = 0;

    // A lane: the world y range of its rocks' top lines and the free lists it draws from.
    struct Zone {
        int up = 0;
        int down = 0;
        std::vector<Rock::FreeList>* poolList = nullptr;
    };

    static RockManager& instance();
    // BOUND from the screen's scale, once the screen is measured.
    static void scaleBound();

    // Once at start-up: every rock drawn and made, the warning sign, the normal biome.
    void init();
    // Every rock back to its list, the frontiers at 0, a new dangerous stretch.
    void reset();
    // The opening ground of a run, at the right edge of the screen.
    void initMenu();
    // The run's tick.
    void update();
    // The menu's tick: rocks move and retire, none is made.
    void updateMenu();
    void changeBiom(std::string_view name);
    const std::string& biom() const { return _biom; }
    // The grip's anchor point, in screen coordinates, for the hero at screen
    // (heroX, heroY); none when nothing is in reach.
    std::optional<Point> getBestPoint(double heroX, double heroY) const;
    // After a continue: clears the rocks and lays two under the hero.
    void setRescueZone();
    void hideWarning();
    // After a purchase that greens the planet: the terrain reset and the
    // normal kinds drawn again with the grass level.
    void changeBitmap();
    // Scripted placement: a free rock of that kind from the current lists,
    // its top line at world (x, y); the zone's frontier moves to its right
    // end. Null when the kind has no free rock.
    Rock* placeRock(int kind, double x, double y, int zone = 2);

    // The rocks in the world, oldest first.
    const std::vector<Rock*>& rocks() const { return _rockList; }
    int frontier(int zone) const { return _dist[zone]; }
    const Zone& zone(int z) const { return _boundList[z]; }
    // Time to the next dangerous stretch (below 0 while it lasts) and its remaining length, ms.
    int dangerousBegin() const { return _dangerousBegin; }
    int dangerousLength() const { return _dangerous; }
    const std::shared_ptr<Bitmap>& warning() const { return _warning; }
    // Since `init`: rocks put in the world and taken out of it, and the rocks
    // free in the normal lists now.
    long long placedCount() const { return _placed; }
    long long retiredCount() const { return _retired; }
    int freeCount() const;

private:
    RockManager() = default;

    void makeKinds(const std::string_view* names, std::size_t count, bool grass,
                   std::vector<Rock::FreeList>& lists);
    static Rock::Drawing drawKind(std::string_view name, bool grass);
    void createRock(int z);
    Rock* lend(Rock::FreeList& list, double x, double y);
    void destroyRock(std::size_t index);
    void destroyAll();
    void drawDangerous();
    void showWarning();
    void setZones(bool sky);
    void updateRocks();
    // While the course runs: its cube or rock, and the lanes behind its frontier.
    void placeCourseElement(const Tutorial::Element* element);

    std::array<int, ZONES> _dist{};
    std::array<Zone, ZONES> _boundList{};
    std::vector<Rock*> _rockList;
    std::vector<Rock::FreeList> _normalRockPoolList;
    std::vector<Rock::FreeList> _skyRockPoolList;
    std::vector<Rock::FreeList>* _rockPoolList = &_normalRockPoolList;
    std::vector<std::shared_ptr<Rock>> _allRocks;
    std::string _biom;
    int _dangerousBegin = 0;
    int _dangerous = 0;
    std::shared_ptr<Bitmap> _warning;
    long long _placed = 0;
    long long _retired = 0;
};

}  // namespace tivela
