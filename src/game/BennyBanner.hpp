#pragma once

#include <memory>

#include "base/Object.hpp"
#include "display/Bitmap.hpp"

namespace tivela {

// The banner that greets every catch of Benny: it slides in from the right
// at 70 % of the screen height, rests, and slides out to the left, fading in
// and out. It lives on the display root, hidden between catches.
class BennyBanner : public Object {
public:
    static constexpr double SLIDE_SECONDS = 0.4;
    static constexpr double SHOWN_SECONDS = 2;  // from the catch until it leaves
    static constexpr double SCREEN_Y = 0.7;     // of the screen height

    // Draws the art and puts the hidden banner on the display root.
    void init();
    // On top of the display root again, so that nothing of a new run covers it.
    void bringToFront();
    // Slides in and, after a while, out again; a catch during the show starts it over.
    void show();
    // Gone at once, wherever its show was (the run is over).
    void putAway();

    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }

private:
    void hide();

    std::shared_ptr<Bitmap> _bitmap = std::make_shared<Bitmap>();
};

}  // namespace tivela
