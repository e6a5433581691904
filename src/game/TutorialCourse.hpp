#pragma once

#include <string_view>

namespace tivela {

// The tutorial's course: the scripted texts, cubes and rocks laid out at the
// start of a new player's runs, and its hints. Until the course is built it
// is empty: it has always ended, hands out nothing and shows no hint.
class TutorialCourse {
public:
    // Anchors the course at world x `dist` for a new run.
    static void reset(int dist);
    // Once per tick of the run, from the terrain.
    static void update();
    static bool hasEnded();
    // True if the hint was shown.
    static bool showHint(std::string_view id, bool always = false, bool top = false, bool noOkBtn = false,
                         bool noom = false);
};

}  // namespace tivela
