#pragma once

#include "base/Object.hpp"

namespace tivela {

// A game state: entered with `init`, ticked with `update` while current, left
// with `close`; `activate` tells it the application went to the background
// (false) or came back (true).
class IState : public virtual Object {
public:
    virtual void init() = 0;
    virtual void update() = 0;
    virtual void close() = 0;
    virtual void activate(bool active) = 0;
};

}  // namespace tivela
