#pragma once

#include <optional>
#include <string_view>

#include "display/Matrix.hpp"
#include "display/MovieClip.hpp"

namespace tivela {

// The art files place their parts with SVG transform lists; the display tree
// places objects by x, y, scale and rotation. This turns one into the other.
struct SvgTransform {
    // A transform attribute ("translate(10,4) rotate(30) scale(2)", matrix,
    // skewX/skewY) as one matrix; empty text is the identity, bad text none.
    static std::optional<Matrix> parse(std::string_view text);
    // The placement of the matrix (skew, which the art does not use, is
    // dropped). A mirrored matrix becomes a negative scaleY.
    static MovieClip::Pose pose(const Matrix& m);
    static void place(DisplayObject& object, const Matrix& m);
};

}  // namespace tivela
