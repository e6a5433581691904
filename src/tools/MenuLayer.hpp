#pragma once

#include <memory>

namespace tivela {

class DisplayObject;
class Sprite;

// The one container of the menu's screens, on the stage: the main screen, and
// one screen height above it the upper screen (the shop, the leaderboard, the
// level view, Noom's gauge). Going up or down slides the world camera and the
// layer together by one screen height, with touch input locked meanwhile.
class MenuLayer {
public:
    static constexpr double MOVE_SECONDS = 0.4;
    static constexpr double RELEASE_SECONDS = 0.5;  // after going down, the upper screen's contents go
    static constexpr double FADE_SECONDS = 0.4;
    static constexpr double FADE_DELAY = 0.2;

    // Adds to the layer (made on the stage if there is none). While the upper
    // screen is shown the object goes one screen height higher in the layer,
    // so that it is seen where it was placed.
    static void addChild(std::shared_ptr<DisplayObject> object);
    // Onto the upper screen: one screen height above its y, whatever is shown.
    static void addChildUp(std::shared_ptr<DisplayObject> object);
    static void goUp();
    // Back to the main screen; what stood on the upper screen is released.
    static void goDown();
    // The whole layer fades in.
    static void fadeIn();
    static void removeChild(const std::shared_ptr<DisplayObject>& object);
    // Releases the layer and its contents; the mark of the upper screen stays.
    static void destroy();

    // Null until the first object is added, and after `destroy`.
    static const std::shared_ptr<Sprite>& clip() { return _menuLayer; }
    // Whether the upper screen is shown.
    static bool up() { return _up; }

private:
    static Sprite& layer();
    static void unlock();
    // Every child of the layer above its top edge, last to first, then the input.
    static void releaseUpper(std::shared_ptr<Sprite> layer);

    static inline std::shared_ptr<Sprite> _menuLayer;
    static inline bool _up = false;
};

}  // namespace tivela
