/*
 * Replays a recorded drawing on a Cairo context. The command list is cut into runs at each
 * beginFill and endFill; a run's outlines are first filled as one path, then traced again and
 * stroked. The pen and line style pass from run to run, and the pen must stay in step with Cairo's
 * current point, because curves are computed from it and closed shapes return to it.
 */
#include "display/GraphicsPainter.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace tivela {

namespace {

constexpr double PI = std::numbers::pi;

// Lets one std::visit call take a separate lambda per command type, with a generic one for the
// rest.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// A quarter (or any part) of the ellipse of radii rx, ry around (cx, cy).
void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to) {
    // The restore brings back the transform but keeps the path, so the arc stays an ellipse while
    // a later stroke is not stretched with it. Both radii must be non-zero, since Cairo rejects a
    // scale of 0.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
}

// Adds a command's outline to the path; shapes are closed sub-paths that
// leave the pen where it was.
void addOutline(cairo_t* cr, const Graphics::Command& command, Point& pen) {
    std::visit(Overload{
                   [&](const Graphics::MoveTo& m) {
                       cairo_move_to(cr, m.x, m.y);
                       pen = {m.x, m.y};
                   },
                   [&](const Graphics::LineTo& l) {
                       cairo_line_to(cr, l.x, l.y);
                       pen = {l.x, l.y};
                   },
                   [&](const Graphics::CurveTo& q) {
                       // The quadratic through the control point as a cubic: controls 2/3 of the way to it.
                       const double k = 2.0 / 3.0;
                       // On one axis, a curve from 0 through control 30 to 60 gets the cubic
                       // controls 20 and 40.
                       cairo_curve_to(cr, pen.x + k * (q.controlX - pen.x), pen.y + k * (q.controlY - pen.y),
                                      q.x + k * (q.controlX - q.x), q.y + k * (q.controlY - q.y), q.x, q.y);
                       pen = {q.x, q.y};
                   },
                   [&](const Graphics::DrawRect& r) {
                       if (r.width == 0 || r.height == 0) return;
                       cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                       // The rectangle moved Cairo's current point; without going back, a
                       // following lineTo would start at its corner.
                       cairo_move_to(cr, pen.x, pen.y);
                   },
                   [&](const Graphics::DrawRoundRect& r) {
                       if (r.width == 0 || r.height == 0) return;
                       // Negative sizes are turned round: x = 10 with width -4 becomes x = 6 with
                       // width 4.
                       const double x = std::min(r.x, r.x + r.width), y = std::min(r.y, r.y + r.height);
                       const double w = std::abs(r.width), h = std::abs(r.height);
                       // The ellipse is capped at the rectangle: an ellipse width of 20 on a width
                       // of 10 gives a radius of 5, so the corners meet in the middle.
                       const double rx = std::min(r.ellipseWidth, w) / 2, ry = std::min(r.ellipseHeight, h) / 2;
                       if (rx <= 0 || ry <= 0) {
                           cairo_rectangle(cr, x, y, w, h);
                       } else {
                           // Starts afresh, or the first arc would be joined to the pen by a line.
                           // Between the arcs such joining lines are wanted: they form the
                           // straight sides.
                           cairo_new_sub_path(cr);
                           ellipseArc(cr, x + w - rx, y + ry, rx, ry, -PI / 2, 0);
                           ellipseArc(cr, x + w - rx, y + h - ry, rx, ry, 0, PI / 2);
                           ellipseArc(cr, x + rx, y + h - ry, rx, ry, PI / 2, PI);
                           ellipseArc(cr, x + rx, y + ry, rx, ry, PI, 3 * PI / 2);
                           cairo_close_path(cr);
                       }
                       cairo_move_to(cr, pen.x, pen.y);
                   },
                   [&](const Graphics::DrawCircle& c) {
                       if (c.radius <= 0) return;
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, c.x, c.y, c.radius, 0, 2 * PI);
                       cairo_close_path(cr);
                       cairo_move_to(cr, pen.x, pen.y);
                   },
                   [&](const Graphics::DrawEllipse& e) {
                       if (e.width == 0 || e.height == 0) return;
                       cairo_new_sub_path(cr);
                       // The centre comes out right for negative sizes as well; only the radii
                       // need the absolute value.
                       ellipseArc(cr, e.x + e.width / 2, e.y + e.height / 2, std::abs(e.width) / 2,
                                  std::abs(e.height) / 2, 0, 2 * PI);
                       cairo_close_path(cr);
                       cairo_move_to(cr, pen.x, pen.y);
                   },
                   [](const auto&) {},
               },
               command);
}

void stroke(cairo_t* cr, const Graphics::LineStyle& line) {
    // The path is dropped even when nothing is drawn, so that it is not stroked later with the
    // next style.
    if (line.thickness < 0 || line.alpha <= 0) {
        cairo_new_path(cr);
        return;
    }
    setColor(cr, line.color, line.alpha);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (line.thickness > 0) {
        cairo_set_line_width(cr, line.thickness);
        cairo_stroke(cr);
        return;
    }
    // The path is already in pixels: a hairline is one pixel whatever the scale.
    cairo_save(cr);
    // Cairo keeps the path in device space, so resetting the transform changes the pen's width but
    // not the path.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

using Commands = std::vector<Graphics::Command>;

// One fill's run of commands [begin, end): the fill first, then its lines.
// The pen and the line style carry on into the next run.
void paintRun(cairo_t* cr, const Commands& commands, std::size_t begin, std::size_t end,
              const Graphics::BeginFill* fill, Point& pen, Graphics::LineStyle& line) {
    if (fill && fill->alpha > 0) {
        // The fill moves a copy of the pen, because the line pass below must start from the same
        // place.
        Point fillPen = pen;
        cairo_new_path(cr);
        cairo_move_to(cr, pen.x, pen.y);
        for (std::size_t i = begin; i < end; ++i) addOutline(cr, commands[i], fillPen);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, fill->color, fill->alpha);
        // Cairo closes open sub-paths when filling; the line pass traces the path anew, so no
        // closing edge is stroked.
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, pen.x, pen.y);
    for (std::size_t i = begin; i < end; ++i) {
        if (const auto* style = std::get_if<Graphics::LineStyle>(&commands[i])) {
            // Cairo strokes a whole path in one style, so what was traced so far is drawn in the
            // old style first. That empties the path, hence the move back to the pen.
            stroke(cr, line);
            line = *style;
            cairo_move_to(cr, pen.x, pen.y);
        } else {
            addOutline(cr, commands[i], pen);
        }
    }
    stroke(cr, line);
}

}  // namespace

void GraphicsPainter::paint(cairo_t* cr, const Graphics& graphics) {
    const Commands& commands = graphics.commands();
    const Graphics::BeginFill* fill = nullptr;  // the fill of the current run, in `commands`
    Graphics::LineStyle line{Graphics::NO_LINE, 0, 1};
    Point pen;
    std::size_t begin = 0;
    // Goes one step past the end to paint the last run. For beginFill, drawRect, endFill, lineTo
    // the runs are [0, 0), [1, 2) with the fill, and [3, 4) without one.
    for (std::size_t i = 0; i <= commands.size(); ++i) {
        const bool last = i == commands.size();
        if (!last && !std::holds_alternative<Graphics::BeginFill>(commands[i]) &&
            !std::holds_alternative<Graphics::EndFill>(commands[i]))
            continue;
        paintRun(cr, commands, begin, i, fill, pen, line);
        if (last) break;
        // Null for an endFill, so the next run is only stroked. The pointer refers into the
        // command list, which must not change during painting.
        fill = std::get_if<Graphics::BeginFill>(&commands[i]);
        begin = i + 1;
    }
    // Leaves the context without a path, since the last run ends by setting none that later
    // drawing should inherit.
    cairo_new_path(cr);
}

}  // namespace tivela
