#pragma once

#include <string>
#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

// An outside rewards service with a button of its own in the menu.
class RewardsService {
public:
    // The status that hides the button; any other is the name of its frame.
    static constexpr std::string_view INVISIBLE = "ButtonInvisible";

    virtual ~RewardsService() = default;
    // `onStatusChanged` is called whenever the button's status changes.
    virtual void create(Callback onStatusChanged) = 0;
    virtual std::string status() const = 0;
    virtual void setActive(bool active) = 0;
    virtual void clicked() = 0;
    virtual void missionCompleted() = 0;
};

}  // namespace tivela
