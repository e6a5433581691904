#pragma once

#include <memory>
#include <string_view>

#include "base/Callback.hpp"
#include "base/Object.hpp"
#include "display/DisplayObject.hpp"
#include "display/Point.hpp"
#include "display/Rectangle.hpp"
#include "display/Sprite.hpp"

namespace tivela {

// The camera and the world in one: the world container (added to the display
// root at start-up) holds the hero and the other world objects in world
// coordinates, and moving the camera moves it the other way. The camera
// follows a target: locked so that the target stays at a seventh of the
// screen width from the left, easing vertically towards keeping it at
// mid-height, and never showing the last 100 design units above the
// bounding rectangle's bottom edge. Objects outside the container (rocks,
// the grip's line) place themselves with `xG`, `yG` or the conversions.
class GameCamera : public Object {
public:
    // The container's display offset: screen position = world position + (xG, yG).
    static inline int xG = 0;
    static inline int yG = 0;

    static constexpr double SNAP_DISTANCE = 200;  // a gap beyond this is closed at once, design units
    static constexpr double BOTTOM_MARGIN = 100;  // kept above the bound's bottom edge, design units
    static constexpr double GO_TO_SECONDS = 0.4;

    static GameCamera& instance();

    // The camera position: the world point at the screen's top-left corner.
    double x() const { return -_world->x(); }
    double y() const { return -_world->y(); }
    // Camera at the world origin.
    void reset();

    const std::shared_ptr<DisplayObject>& target() const { return _target; }
    void setTarget(std::shared_ptr<DisplayObject> target) { _target = std::move(target); }
    // The hero's figure moves itself: as the target it is never moved by a step.
    void setHeroFigure(const DisplayObject* figure) { _heroFigure = figure; }
    // Follows a new plain object at (x, y); x -1 puts it at x 0.
    void setPos(double x, double y);
    // Slides the target's y to `y` over 0.4 s (the given duration is not
    // used); a text such as "+720" moves it relatively.
    void goTo(double y, double seconds = GO_TO_SECONDS);
    void goTo(std::string_view change, double seconds = GO_TO_SECONDS);

    // Once per tick; a target other than the hero's figure first moves right by `step`.
    void update(double step = 0);
    // The horizontal scroll the background was given in the last update: the
    // camera's movement since the update before, or minus its x after a jump
    // back of more than a screen.
    double scrolled() const { return _scrolled; }
    // Told `scrolled()` at the end of every update: the background, which the toolkit may not name.
    void setScrollListener(Callback listener) { _onScroll = listener; }

    // Screen to world, in place.
    void screenToWorld(Point& p) const;
    Point getWorldToScreen(Point p) const;
    // The same into one shared point, valid until the next call.
    const Point& getWorldToScreenFast(Point p);
    // Whether the object's box at its world position overlaps the screen.
    bool isInScreen(const DisplayObject& o) const;
    // The world y of the screen's middle.
    int centerY() const;

    // Only its bottom edge is used: the lowest world y shown, plus 100 design units.
    void setBoundRect(const Rectangle& rect) { _boundRect = rect; }
    const Rectangle& boundRect() const { return _boundRect; }
    // Where on the screen the target is held.
    Point offset() const;

    const std::shared_ptr<Sprite>& world() const { return _world; }
    void addChild(std::shared_ptr<DisplayObject> object);

private:
    GameCamera();
    void setCameraY(double y);

    std::shared_ptr<Sprite> _world;
    std::shared_ptr<DisplayObject> _target;
    const DisplayObject* _heroFigure = nullptr;  // compared, never reached through
    Rectangle _boundRect;
    Point _screenPos;
    double _lastX = 0;  // the camera x at the last update
    double _scrolled = 0;
    Callback _onScroll;
};

}  // namespace tivela
