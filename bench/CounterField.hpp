#pragma once

#include <memory>

#include "display/Sprite.hpp"
#include "display/TextField.hpp"

namespace tivela::bench {

// The run's distance counter as the editor makes it (white, bold, 48 high,
// centred), shown at the 720-line screen's scale in a screen of its own.
struct CounterField {
    CounterField();
    std::shared_ptr<Sprite> screen = std::make_shared<Sprite>();
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
};

}  // namespace tivela::bench
