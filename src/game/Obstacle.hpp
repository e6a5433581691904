#pragma once

#include <memory>

#include "collision/CollisionObject.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

// One flying rock: a bitmap on the display root, placed one screen ahead of
// the hero at a random height about his, drifting right slower than he runs
// and bobbing. Touching it knocks the hero into a tumble, unless Benny wears
// his shield: then it breaks and pays sparkles. Rocks are made once by
// `ObstacleManager` and lent out again and again.
class Obstacle : public Bitmap, public CollisionObject::Owner {
public:
    static constexpr double SHOWN_SCALE = 0.6;

    // Set by the manager every frame: Benny's box while his shield is on, else
    // null; the drift, pixels per base step (negative from 10000 m on).
    static inline const Rectangle* bennyOrNot = nullptr;
    static inline double obstacleSpeed = 0;
    // The break-up's particles, taken by the manager from the shared pictures.
    static inline std::shared_ptr<BitmapData> debris;
    static inline std::shared_ptr<BitmapData> smoke;

    // Parked, sharing the rock's pixels with every other obstacle.
    explicit Obstacle(std::shared_ptr<BitmapData> picture);

    // Placed one screen right of the hero.
    void init();
    // One step of the drift; false once the rock has left the screen to the
    // left or was broken, and goes back to the pool.
    bool update();
    // Touched by the hero, or by Benny's shield through `other`: breaks once.
    void collide(Object& other) override;
    // The break-up: debris and smoke where the rock is shown, then parked.
    void kill();
    // Out of the world and of the collision pass, without a trace.
    void park();

    // World position, pixels.
    double worldX() const { return _x; }
    double worldY() const { return _y; }
    // The size shown, pixels (the picture at 0.6).
    double shownWidth() const { return _width; }
    double shownHeight() const { return _height; }
    bool onScreen() const { return _onScreen; }
    bool hit() const { return _hit; }
    const CollisionObject& collision() const { return *_cObject; }

private:
    double _x = 0;
    double _y = 0;
    double _count = 0;  // the bob's phase, one a step
    double _width = 0;
    double _height = 0;
    bool _onScreen = false;
    bool _hit = false;
    std::unique_ptr<CollisionObject> _cObject;
};

}  // namespace tivela
