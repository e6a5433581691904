#pragma once

#include <array>
#include <memory>

#include "base/Object.hpp"
#include "collision/CollisionObject.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"

namespace tivela {

// The way into the sky temple: while the hero is high in the air one cloud
// at a time comes in from the right, carrying a counter of the clouds still
// needed; hitting eight in a row, none let by, switches the terrain to the
// sky temple, starts the sky items and plays the sky music. Down at ground
// level the chain starts again at eight. One instance, made on first use.
class CloudManager : public Object, public CollisionObject::Owner {
public:
    static constexpr int COUNT_TOTAL = 8;
    static constexpr double NEXT_CLOUD = 10;  // base steps between a cloud and the next

    static CloudManager& instance();

    // Once at start-up: the cloud and the counter's eight pictures drawn, both hidden, waiting.
    void init();
    // Every frame of the run, after the eggs.
    void update();
    // The hero met the cloud: it bursts once, while it is shown.
    void collide(Object& other) override;
    // The run is left: the cloud hidden, out of the pass, waiting for the next.
    void park();

    int count() const { return _count; }
    bool moving() const { return _moving; }
    double countdown() const { return _countdown; }
    double worldX() const { return _x; }
    double worldY() const { return _y; }
    const std::shared_ptr<Bitmap>& cloud() const { return _cloud; }
    const std::shared_ptr<Bitmap>& counter() const { return _counter; }
    const CollisionObject& collision() const { return *_cObject; }

private:
    CloudManager();

    void clear();
    void drawCountdown();
    void wait();
    void move();
    void place();
    void hide();

    std::shared_ptr<Bitmap> _cloud;
    std::shared_ptr<Bitmap> _counter;
    std::array<std::shared_ptr<BitmapData>, COUNT_TOTAL> _counterPictures;
    std::shared_ptr<BitmapData> _smoke;
    std::unique_ptr<CollisionObject> _cObject;
    int _count = COUNT_TOTAL;
    double _countdown = NEXT_CLOUD;
    bool _moving = false;
    double _x = 0;
    double _y = 0;
};

}  // namespace tivela
