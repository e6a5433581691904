#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/Point.hpp"

namespace tivela {

// The workings of the tutorial's course, read once from its editor-made
// layout (`TutorialAsset`): texts drawn in the world, cubes and rocks handed
// to the terrain as the hero nears them, trigger zones that show a lesson's
// hint or call up the egg, Benny or the plant, and Noom's waypoints. Each run
// of a new player replays it from `reset`. Class-wide; `Tutorial` fronts it.
class TutorialCourse {
public:
    // Something the course puts in the world. x and y are pixels from the
    // course start and from the ground line.
    struct Element {
        enum class Type { TEXT, COIN, ROCK };
        Type type = Type::TEXT;
        std::shared_ptr<Bitmap> bitmap;  // a text's drawing
        double x = 0;
        double y = 0;
        int num = 0;  // a rock's kind
    };
    // A trigger zone; x and y in design units from the course start.
    struct Zone {
        double x = 0;
        double y = 0;
        std::string id;
        bool noom = false;
        bool noOK = false;
        bool top = false;
        std::string callback;
        bool enabled = true;
    };

    static constexpr std::string_view LAYOUT = "TutorialAsset";
    static constexpr double TEXT_FADE_SECONDS = 0.5;
    static constexpr double RELEASE_AHEAD = 2;  // screen widths right of the view's left edge

    // Reads the layout: its children last to first, each list sorted by x.
    static void init(const std::shared_ptr<MovieClip>& layout);
    static void reset(int dist);
    // This world runs no course: nothing handed out, no zone fires.
    static void skip();
    static const Element* update();
    static bool hasEnded();
    static bool willEnd();
    static void clear();
    static Point getNextNoomPoint();
    static bool hasNextPoint();

    static int dist() { return _dist; }
    static const std::vector<Element>& elements() { return _elements; }
    static const std::vector<Zone>& zones() { return _zones; }
    static const std::vector<Point>& waypoints() { return _points; }
    static std::size_t index() { return _index; }
    // The course texts on the screen now.
    static std::size_t textsShown() { return _texts.size(); }

private:
    struct ShownText {
        std::shared_ptr<Bitmap> bitmap;
        double x;
        double y;
        bool fading;
    };

    static void fireZone();
    static void runZone(const Zone& zone);
    static void moveTexts();
    static void removeText(const std::shared_ptr<Bitmap>& bitmap);

    static inline int _dist = 0;
    static inline std::size_t _index = 0;
    static inline std::vector<Element> _elements;
    static inline std::vector<Zone> _zones;
    static inline std::vector<Point> _points;      // still ahead, by x
    static inline std::vector<Point> _usedPoints;  // taken in this run, in order
    static inline std::vector<ShownText> _texts;
};

}  // namespace tivela
