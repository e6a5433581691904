#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"

namespace tivela {

class DisplayObjectContainer;

// The planet's plants, which show how far the player has restored its
// ecosystem. Class-wide, `Plant` keeps the pictures of the shop's plants
// (each weighted by its level), the O2 percentage that sets how densely they
// grow, and a pool of 100 drawn plants that the terrain scatters along its
// rocks (hanging plants below a rock's top edge) and that retire when they
// scroll off the left edge. One `Plant` is one of those drawn plants: a
// bitmap on the display root that places itself on the screen from its
// world position.
class Plant : public Bitmap {
public:
    static constexpr std::size_t POOL_SIZE = 100;
    // Hanging plants, which grow below a rock's top edge.
    static constexpr std::array<std::string_view, 3> SUB{"falliria", "stimeria", "elaguis"};
    // Plants left out of the background layers.
    static constexpr std::array<std::string_view, 12> NO_TREES{"largia", "elaguis", "tentakesh", "magnot",
                                                               "falliria", "stimeria", "kepot", "apalak",
                                                               "kabana", "kirmahen", "standek", "upak"};
    static constexpr std::string_view TUTORIAL_PLANT = "galish";
    // A picture's origin lies this far above the plant's foot, design units.
    static constexpr double FOOT = 20;

    // One shop plant's picture, drawn once at the screen's scale.
    struct Entry {
        std::string_view name;
        std::shared_ptr<BitmapData> bmp;  // power-of-two sides
        double scaleX = 1;                // back to the true size
        double scaleY = 1;
        double offsetY = 0;  // the picture's top from its origin, pixels
        double width = 0;    // true size, pixels
        double height = 0;
        int percent = 0;  // the weight for drawing it: its level
        bool hanging = false;
    };

    // Once at start-up: the pictures, an empty pool, the totals.
    static void init();
    // Once at start-up, after the rocks: the 100 plants, on the display root.
    static void createPlants();
    // After purchases: weights and totals from the shop's levels; every drawn
    // plant leaves the rocks (new rocks get the new look).
    static void calculPercent();
    // The O2 percentage: the plants' levels × O2 over their highest, 0 to 1.
    static double percent();
    // Plants along one rock whose walkable top line starts at world (x, y).
    static void addPlants(double x, double y, double width, double height);
    // Scatters plant pictures over a background layer, in its `holder` area if it has one.
    static void addPlantToBg(DisplayObjectContainer& clip, double scale,
                             std::span<const std::string_view> excludes);
    // Once a frame, in every state.
    static void updateAll();
    // Every drawn plant back to the pool.
    static void resetAll();
    // At a rescue after a continue, when the terrain clears its rocks.
    static void resetForRescue();
    // The tutorial's plant, 3600 design units into the course that starts at world x `courseStart`.
    static void putTutoPlant(double courseStart);
    // The black screen with a hole around the tutorial's plant.
    static void highlight();

    // The pictures, in shop order, and those of the hanging plants.
    static const std::vector<const Entry*>& renderList();
    static const std::vector<const Entry*>& hangingList();
    static const Entry* entry(std::string_view name);
    // Sums of every shop plant's level, of the hanging plants' levels, and of levelMax × O2.
    static int levelTotal();
    static int hangingTotal();
    static int o2Max();
    // The drawn plants, oldest first, and the free ones.
    static const std::vector<std::shared_ptr<Plant>>& plants();
    static std::size_t freeCount();
    static const Plant* tutorialPlant();

    // Pooled: hidden, parked off screen.
    Plant();

    // At world (x, y) with the picture's origin `FOOT` above y; a mirrored one faces left.
    void init(double x, double y, const Entry& entry, bool mirrored = false);
    // The frame's placement; false once it has left the screen on the left and is erased.
    bool update();
    // Hidden, parked, no picture.
    void erase();
    void destroy() { erase(); }

    const Entry* plantEntry() const { return _entry; }
    double worldX() const { return _x; }
    double worldY() const { return _y; }
    // 0 when mirrored (then the width is the mirrored width).
    double plantWidth() const { return _width; }
    double mirroredWidth() const { return _mirroredWidth; }
    double plantHeight() const { return _height; }
    bool onScreen() const { return _onScreen; }

private:
    const Entry* _entry = nullptr;
    double _x = 0;
    double _y = 0;
    double _width = 0;
    double _mirroredWidth = 0;
    double _height = 0;
    bool _onScreen = false;
};

}  // namespace tivela
