#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "display/TextField.hpp"

namespace tivela {

// A line of bold, centred text for the stand-in screens, which have no art
// of their own: sized in design units, not touchable.
struct PlainText {
    static std::shared_ptr<TextField> make(std::string_view text, double size, std::uint32_t colour);
};

}  // namespace tivela
