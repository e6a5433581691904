#pragma once

#include <memory>
#include <string_view>

#include "display/DisplayObject.hpp"
#include "display/Rectangle.hpp"
#include "display/Tweenable.hpp"

namespace tivela {

// Lets a tween move a display object's visible rectangle: x, y, width and
// height read and write a copy taken at construction (empty at 0, 0 when the
// object has none), and `update` writes the copy back to the object.
class ScrollRectTween : public Tweenable {
public:
    explicit ScrollRectTween(std::shared_ptr<DisplayObject> target);

    double x() const { return _rect.x; }
    void setX(double v) { _rect.x = v; }
    double y() const { return _rect.y; }
    void setY(double v) { _rect.y = v; }
    double width() const { return _rect.width; }
    void setWidth(double v) { _rect.width = v; }
    double height() const { return _rect.height; }
    void setHeight(double v) { _rect.height = v; }

    // The copy takes effect only here.
    void update();

    int propertySlot(std::string_view name) const override;
    double getProperty(int slot) const override;
    void setProperty(int slot, double value) override;

private:
    std::shared_ptr<DisplayObject> _target;
    Rectangle _rect;
};

}  // namespace tivela
