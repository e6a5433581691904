#pragma once

#include <string>

#include "base/Object.hpp"

namespace tivela {

// A registered sound: the sound class it was made from. The mixer adds its
// samples; until then a sound has a name and nothing to play.
class Sound : public Object {
public:
    explicit Sound(std::string className) : _className(std::move(className)) {}
    const std::string& className() const { return _className; }

private:
    std::string _className;
};

}  // namespace tivela
