#pragma once

#include <functional>
#include <memory>

#include "app/CommandLine.hpp"
#include "platform/Renderer.hpp"

namespace tivela {

// Runs the real game on the headless platform, as the command line asks, and
// answers the exit status (2 for a bad folder or file).
class HeadlessRunner {
public:
    // Makes the renderer that draws screenshots with no window (the desktop
    // platform supplies it; null when none can be made).
    using OffscreenRendererFactory = std::function<std::unique_ptr<Renderer>(int width, int height)>;

    static int run(const CommandLine& options, const OffscreenRendererFactory& makeRenderer = {});
};

}  // namespace tivela
