#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Pcm.hpp"

namespace tivela {

// Our own synthesiser: a sound file's layers (or its tune) into PCM, through
// an echo and a small room, with the sound's tail trimmed to silence or, for
// a loop, folded into its start so that the seam cannot be heard. The same
// file gives the same samples every time: its noise is seeded by `seed`.
class Synthesiser {
public:
    // Raised with the number when the synthesis changes, so that stored PCM is made anew.
    static constexpr int VERSION = 2;

    // Throws std::runtime_error naming the field at fault.
    static Pcm render(const nlohmann::json& sound, std::uint32_t seed);
    // A seed from a sound's class name.
    static std::uint32_t seedOf(std::string_view className);
};

}  // namespace tivela
