/*
 * Remembers the anchor of a text field and shrinks later texts evenly around it, so of() has to
 * run before the first write().
 */
#include "components/FittedText.hpp"

#include <algorithm>

#include "display/DisplayObject.hpp"
#include "display/TextField.hpp"

namespace tivela {

FittedText FittedText::of(const TextField& field) {
    FittedText place;
    place.centred = field.autoSize() == "center";
    const double w = field.boxWidth() * field.scaleX();
    place.x = place.centred ? field.x() + w / 2 : field.x();
    place.middleY = field.y() + field.boxHeight() * field.scaleY() / 2;
    return place;
}

void FittedText::write(TextField& field, std::string_view text, double room) const {
    // Back to full size first, so that an earlier shrink does not distort the measured width.
    field.setScaleX(1);
    field.setScaleY(1);
    field.setText(text);
    const double width = field.boxWidth();
    const double fit = room > 0 && width > room ? room / width : 1;
    field.setScaleX(fit);
    field.setScaleY(fit);
    const double w = width * fit;
    field.setX(centred ? x - w / 2 : x);
    field.setY(middleY - field.boxHeight() * fit / 2);
}

double FittedText::roomIn(const DisplayObject& parent, double margin) const {
    const Rectangle box = parent.getBounds(&parent);
    const double right = box.right() - margin;
    // A centred text grows both ways, so the nearer edge counts twice: x 100 in a box from 0 to
    // 300 with margin 10 leaves 180.
    return centred ? 2 * std::min(x - box.x - margin, right - x) : right - x;
}

}  // namespace tivela
