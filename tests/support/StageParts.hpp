#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display/DisplayObject.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"

namespace tivela::test {

// The movie clip of that name among the children of `parent`; null when there is none.
inline std::shared_ptr<MovieClip> clipIn(const DisplayObject* parent, std::string_view name) {
    const auto* container = parent ? parent->asContainer() : nullptr;
    return container ? std::dynamic_pointer_cast<MovieClip>(container->getChildByName(name)) : nullptr;
}

// The text of the field of that name among the children of `parent`; "(none)" when there is none.
inline std::string textIn(const DisplayObject* parent, std::string_view name) {
    const auto* container = parent ? parent->asContainer() : nullptr;
    const auto field = container ? std::dynamic_pointer_cast<TextField>(container->getChildByName(name)) : nullptr;
    return field ? field->text() : "(none)";
}

}  // namespace tivela::test
