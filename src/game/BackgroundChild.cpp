/*
 * Scrolls a background layer endlessly by moving two copies of one picture and wrapping their
 * shared x.
 */
#include "game/BackgroundChild.hpp"

#include "tools/Root.hpp"

namespace tivela {

BackgroundChild::BackgroundChild(std::shared_ptr<BitmapData> picture, double y, bool isStatic)
    : saveY(y), _picture(std::move(picture)), _static(isStatic) {
    disableMouse();
    auto first = std::make_shared<Bitmap>(_picture, true);
    auto second = std::make_shared<Bitmap>(_picture, true);
    // One pixel of overlap: a picture 512 wide puts the second copy at 511.
    second->setX(_picture->width() - 1);
    addChild(std::move(first));
    addChild(std::move(second));
    setY(saveY);
    if (!_static) setX(-static_cast<double>(Root::WIDTH) / 2);
}

void BackgroundChild::update(double speed) {
    const double width = layerWidth();
    double x = this->x() - speed;
    // Both ways: swinging back on the grip scrolls the layers right.
    if (width > 0) {
        while (x <= -width) x += width;
        while (x > 0) x -= width;
    }
    // With a layer width of 500, 3 has become -497 and -500 has become 0.
    setX(x);
    setVisible(y() < Root::HEIGHT);
}

}  // namespace tivela
