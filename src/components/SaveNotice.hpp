#pragma once

#include <memory>
#include <string_view>

#include "display/TextField.hpp"

namespace tivela {

// The small notice that the player's progress could not be saved: a line at
// the foot of the screen at the first failed save of a streak, fading after a
// few seconds while the game plays on. The next good save ends the streak.
class SaveNotice {
public:
    static constexpr std::string_view TEXT = "progress could not be saved";
    static constexpr std::string_view NAME = "saveNotice";

    // After every save of the profile.
    static void saved(bool ok);
    static const std::shared_ptr<TextField>& field() { return _field; }

private:
    static void show();

    static inline bool _failing = false;
    static inline std::shared_ptr<TextField> _field;
};

}  // namespace tivela
