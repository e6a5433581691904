#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "display/Point.hpp"
#include "game/TutorialCourse.hpp"

namespace tivela {

// The tutorial and its hints. It lays out the scripted course of a new
// player's runs (texts in the world, cubes, rocks, trigger zones and Noom's
// waypoints, from one editor-made layout) and shows hints: a speech bubble
// with a portrait of Benny or Noom over a dimmed screen with a hole around
// what the hint is about. Every hint is shown once in the player's life
// unless forced: the set of hints (and menu guidance steps) already seen
// lives in the profile. Class-wide.
class Tutorial {
public:
    // Seen hint or guidance key -> 1.
    using Dico = std::map<std::string, int, std::less<>>;
    using Element = TutorialCourse::Element;

    // Carried from the profile to the next save; nothing else reads it.
    static inline bool needDream = true;

    // Once at start-up, after the sparkles: the layout read, the highlights and callbacks.
    static void init();
    // Anchors the course at world x `dist` for a new run.
    static void reset(int dist);
    // No course in this world (the terrain's playground): no cube, rock or hint of it.
    static void skip();
    // Once per tick of the run, from the terrain: a cube or rock for it to
    // build, or null.
    static const Element* update();
    // The course has handed out its last element, or the tutorial does not apply.
    static bool hasEnded();
    // World x of the course start in this run.
    static int dist() { return TutorialCourse::dist(); }
    // The course is at its last element.
    static bool willEnd();
    // Whether runs are still tutorial runs.
    static bool activated();
    // The course texts on the screen are removed (the run is over).
    static void clear();

    // Shows a hint; true if it was shown.
    static bool showHint(std::string_view id, bool always = false, bool top = false, bool noOkBtn = false,
                         bool noom = false);
    // The offer wall paid: "You earned <value> cubes!" (type 0) or seeds.
    static void showEarned(int value, int type);
    // A hint panel is open.
    static bool hintDisplayed();
    // The open hint's OK button has faded in: a touch anywhere closes it.
    static bool hintClosable();
    // Closes the open hint if a touch could close it now; true if it did.
    static bool closeHint();

    // Noom's next waypoint (world), kept for the next run; `hasNextPoint` first.
    static Point getNextNoomPoint();
    static bool hasNextPoint();

    static const Dico& dico() { return _hintDico; }
    // The hint has not been seen yet.
    static bool isValid(std::string_view id);
    // Marks it seen.
    static void invalidate(std::string_view id);

    // Takes the saved state from the profile entry (its `tutorial`); an absent
    // record leaves nothing seen. False when something in it had to be ignored.
    static bool load(const nlohmann::ordered_json& entry);
    // Adds `tutorial` to the profile entry.
    static void save(nlohmann::ordered_json& entry);

private:
    static inline Dico _hintDico;
};

}  // namespace tivela
