#pragma once

#include <string_view>

#include "base/Object.hpp"

namespace tivela {

// The numeric properties a tween may write. A tween resolves each goal's name
// to a slot once, when it is made, and then only reads and writes slots.
// Display objects answer the standard names; clips add "frame", texts "text";
// any object may add slots of its own past `FIRST_CUSTOM`.
class Tweenable : public virtual Object {
public:
    enum Slot : int {
        NONE = -1,
        X,
        Y,
        SCALE_X,
        SCALE_Y,
        ROTATION,
        ALPHA,
        WIDTH,
        HEIGHT,
        FRAME,
        TEXT,
        FIRST_CUSTOM = 32,
    };

    // The slot of a property name, or NONE when this object has no such property.
    virtual int propertySlot(std::string_view name) const = 0;
    virtual double getProperty(int slot) const = 0;
    virtual void setProperty(int slot, double value) = 0;

    // The standard slot of a name, or NONE: the shared table behind propertySlot.
    static int standardSlot(std::string_view name);
};

}  // namespace tivela
