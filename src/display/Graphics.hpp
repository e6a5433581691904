#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "display/Point.hpp"
#include "display/Rectangle.hpp"

namespace tivela {

// Vector drawing as a list of plain commands, in the order they were given;
// the rasteriser replays them. Colours are RGB with a separate alpha. Fills
// are even-odd, so a shape drawn inside another in the same fill cuts a hole.
class Graphics {
public:
    static constexpr double NO_LINE = -1;

    struct BeginFill {
        std::uint32_t color = 0;
        double alpha = 1;
    };
    // A thickness below 0 (NO_LINE) ends stroking; 0 is a hairline.
    struct LineStyle {
        double thickness;
        std::uint32_t color;
        double alpha;
    };
    struct MoveTo {
        double x, y;
    };
    struct LineTo {
        double x, y;
    };
    struct CurveTo {  // a quadratic curve through the control point
        double controlX, controlY, x, y;
    };
    struct DrawRect {
        double x, y, width, height;
    };
    struct DrawRoundRect {  // corners are ellipses of that width and height
        double x, y, width, height, ellipseWidth, ellipseHeight;
    };
    struct DrawCircle {
        double x, y, radius;
    };
    struct DrawEllipse {  // inside the rectangle
        double x, y, width, height;
    };
    struct EndFill {};
    using Command = std::variant<BeginFill, LineStyle, MoveTo, LineTo, CurveTo, DrawRect, DrawRoundRect, DrawCircle,
                                 DrawEllipse, EndFill>;

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1) { push(BeginFill{rgb, alpha}); }
    void lineStyle(double thickness = NO_LINE, std::uint32_t rgb = 0, double alpha = 1) {
        push(LineStyle{thickness, rgb, alpha});
    }
    void moveTo(double x, double y) { push(MoveTo{x, y}); }
    void lineTo(double x, double y) { push(LineTo{x, y}); }
    void curveTo(double controlX, double controlY, double x, double y) { push(CurveTo{controlX, controlY, x, y}); }
    void drawRect(double x, double y, double w, double h) { push(DrawRect{x, y, w, h}); }
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight) {
        push(DrawRoundRect{x, y, w, h, ellipseWidth, ellipseHeight});
    }
    void drawCircle(double x, double y, double radius) { push(DrawCircle{x, y, radius}); }
    void drawEllipse(double x, double y, double w, double h) { push(DrawEllipse{x, y, w, h}); }
    void endFill() { push(EndFill{}); }

    const std::vector<Command>& commands() const { return _commands; }
    bool empty() const { return _commands.empty(); }
    // Bumped by every command and by clear: the rasteriser redraws when it changes.
    std::uint64_t version() const { return _version; }
    // What the commands cover, strokes included (half the line on each side).
    Rectangle bounds() const;
    bool hits(Point local) const { return !empty() && bounds().contains(local.x, local.y); }

private:
    void push(Command c);

    std::vector<Command> _commands;
    std::uint64_t _version = 0;
    mutable Rectangle _bounds;
    mutable bool _boundsValid = true;
};

}  // namespace tivela
