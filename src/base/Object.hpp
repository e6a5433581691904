#pragma once

namespace tivela {

// The common root of everything that can travel as a callback argument or be a
// tween target by identity (display objects, game modules). Only a virtual
// destructor: it exists so that shared and raw pointers can be handed through
// `Arg` and cast back safely with dynamic_cast.
class Object {
public:
    virtual ~Object() = default;
};

}  // namespace tivela
