/*
 * Builds a sample distance label under its own root, setting the global Root::SCALE, which keeps
 * that value after the constructor returns.
 */
#include "CounterField.hpp"

#include "display/FontLibrary.hpp"
#include "tools/Root.hpp"

namespace tivela::bench {

CounterField::CounterField() {
    FontLibrary::install();
    Root::SCALE = 0.72;
    TextFormat format;
    format.size = 48;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.align = "center";
    field->setName("label");
    field->setDefaultTextFormat(format);
    field->setAutoSize("center");
    field->setText("1234 m");
    // Size 48 thus shows at 48 x 0.72 = 34.56.
    field->setScaleX(Root::SCALE);
    field->setScaleY(Root::SCALE);
    screen->addChild(field);
}

}  // namespace tivela::bench
