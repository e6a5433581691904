#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "collision/CollisionObject.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"

namespace tivela {

// The boost fruits of the shop's three boost plants: while Benny is with the
// hero, one fruit at a time floats in from one screen ahead, and the hero who
// runs into it gives Benny its form (shield, magnet or surf). A plant at level
// 0 bears nothing; a higher level makes its fruit likelier (its kind is drawn
// by the square of the level) and sooner. The fruit lives in the camera's
// world; it bursts into bubbles when eaten or when Benny is lost. One
// instance, made on first use.
class BoostManager : public Object, public CollisionObject::Owner {
public:
    // The plants, by fruit kind.
    static constexpr std::array<std::string_view, 3> PLANT_LIST{"dleish", "magnot", "sorfit"};
    static constexpr int SHIELD = 0;
    static constexpr int MAGNET = 1;
    static constexpr int SURF = 2;
    static constexpr int NO_FRUIT = -1;
    // The countdown when no plant bears anything, ms.
    static constexpr double NEVER = 2147483647;
    static constexpr int BUBBLES = 10;  // of each picture in a burst

    static BoostManager& instance();

    // Once at start-up, once the camera's world exists: the pictures, the
    // hidden fruit, no weights yet, the collision box.
    void init();
    // At every run start, when the menu opens and when Benny is caught: the
    // fruit bursts and goes, the next one is drawn from the weights of the
    // previous reset, and the weights are taken again from the shop's levels.
    void reset();
    // When the run closes: a fruit on its way goes without a burst; the countdown stands.
    void putAway();
    // Once per tick of the run, after Noom and before the eggs.
    void update();
    // The hero runs into the fruit: Benny takes its form.
    void collide(Object& other) override;

    // A fruit is on its way (else the countdown runs).
    bool moving() const { return _moving; }
    // The kind that comes next, or floats now; NO_FRUIT when no plant bears.
    int nextKind() const { return _next; }
    // Ms until the next fruit comes, once Benny is caught.
    double countdown() const { return _countdown; }
    const std::shared_ptr<Bitmap>& fruit() const { return _fruit; }
    const CollisionObject& collision() const { return *_cObject; }

private:
    BoostManager() = default;

    // Every kind as many times as the square of its plant's level.
    void buildWeights();
    // The next kind and its wait; the fruit hidden.
    void initNext();
    void updateWait();
    void updateMove();

    std::array<std::shared_ptr<BitmapData>, PLANT_LIST.size()> _pictures;
    std::shared_ptr<BitmapData> _bubble;
    std::shared_ptr<BitmapData> _bubbles;
    std::shared_ptr<Bitmap> _fruit;
    std::vector<int> _randList;
    int _next = NO_FRUIT;
    double _countdown = NEVER;
    bool _moving = false;
    std::unique_ptr<CollisionObject> _cObject;
};

}  // namespace tivela
