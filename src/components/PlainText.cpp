/*
 * Makes a self-sizing text field with one fixed look, leaving its position and parent to the
 * caller.
 */
#include "components/PlainText.hpp"

#include "display/TextFormat.hpp"
#include "tools/Root.hpp"

namespace tivela {

std::shared_ptr<TextField> PlainText::make(std::string_view text, double size, std::uint32_t colour) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    // Design units become screen pixels here: at a scale of 0.5, size 34 gives 17.
    format.size = size * Root::SCALE;
    format.color = colour;
    format.bold = true;
    format.align = "center";
    field->setDefaultTextFormat(format);
    field->setAutoSize("center");
    field->setText(text);
    field->disableMouse();
    return field;
}

}  // namespace tivela
