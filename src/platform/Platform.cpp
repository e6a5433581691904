/*
 * Keeps one process-wide platform pointer, which `install` replaces without taking ownership and
 * `current` needs set before it is called.
 */
#include "platform/Platform.hpp"

#include <cassert>

namespace tivela {

namespace {
Platform* installedPlatform = nullptr;
}

Platform& Platform::current() {
    assert(installedPlatform && "a platform must be installed before the game starts");
    return *installedPlatform;
}

bool Platform::installed() { return installedPlatform != nullptr; }

void Platform::install(Platform* platform) { installedPlatform = platform; }

}  // namespace tivela
